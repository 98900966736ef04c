/*
 * Each override first appends a PromptRecord to the transcript with the caption, text and whatever
 * the dialog showed. It then takes the oldest answer from that question's own queue, or the
 * SilentPrompts answer when the queue is empty. Because the record is written before an answer is
 * taken, the transcript lists every question, scripted or not. A scripted file name passes through
 * dialogFileName, so it gains the default extension as a real dialog would. unused adds up the
 * answers left in the queues, so a test can check that all of them were consumed.
 */
#include "core/ScriptedPrompts.h"

namespace vesk {

namespace {

// Removes and returns the front answer. On an empty queue it returns otherwise, which callers
// build from the SilentPrompts reply before the call, so that reply is computed either way.
template <typename T> T takeOr(std::deque<T>& queue, T otherwise)
{
    if (queue.empty())
        return otherwise;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

// Returns a reference into transcript_ so the caller can set the fields for its kind. The next
// emplace_back may reallocate the vector, so the reference is used at once and never kept.
PromptRecord& ScriptedPrompts::record(PromptKind kind, const std::string& caption, const std::string& text)
{
    PromptRecord& added = transcript_.emplace_back();
    added.kind = kind;
    added.caption = caption;
    added.text = text;
    return added;
}

// Counts only what is left in the ten answer queues; the transcript is not included.
std::size_t ScriptedPrompts::unused() const
{
    return answers_.size() + autoSaves_.size() + files_.size() + passwords_.size() + assigns_.size()
        + noteAdds_.size() + inputs_.size() + textImports_.size() + textExports_.size() + csvImports_.size();
}

void ScriptedPrompts::message(MessageKind kind, const std::string& text, const std::string& caption)
{
    record(PromptKind::Message, caption, text).messageKind = kind;
}

Answer ScriptedPrompts::ask(const std::string& text, const std::string& caption, bool withCancel)
{
    record(PromptKind::Ask, caption, text).withCancel = withCancel;
    // The qualified call reaches the base class's answer, not this override. That answer is Cancel
    // with withCancel, otherwise No.
    return takeOr(answers_, SilentPrompts::ask(text, caption, withCancel));
}

Answer ScriptedPrompts::askDefaultNo(const std::string& text, const std::string& caption)
{
    // Recorded as an Ask and told apart only by defaultNo. It draws from the same answers_ queue
    // as ask, so scripted answers must follow the order of both kinds of call together.
    record(PromptKind::Ask, caption, text).defaultNo = true;
    return takeOr(answers_, SilentPrompts::askDefaultNo(text, caption));
}

AutoSaveAnswer ScriptedPrompts::askAutoSave(const std::string& text, const std::string& caption)
{
    record(PromptKind::AutoSave, caption, text);
    return takeOr(autoSaves_, SilentPrompts::askAutoSave(text, caption));
}

std::optional<FileChoice> ScriptedPrompts::chooseFile(const FileRequest& request)
{
    // A file dialog has no label, so the text stays empty. initial holds the proposed name and
    // file holds the whole request.
    PromptRecord& asked = record(PromptKind::File, request.caption, "");
    asked.initial = request.fileName;
    asked.file = request;
    auto choice = takeOr(files_, SilentPrompts::chooseFile(request));
    // Only a chosen file gets the extension; a cancel (nullopt) passes through unchanged. For
    // example, "notes" with defaultExt "vesk" comes back as "notes.vesk".
    if (choice)
        choice->fileName = dialogFileName(choice->fileName, request.defaultExt);
    return choice;
}

std::optional<std::string> ScriptedPrompts::password(const std::string& fileName)
{
    // The caption and label are fixed, and the file name goes into initial.
    record(PromptKind::Password, kPasswordCaption, kPasswordLabel).initial = fileName;
    return takeOr(passwords_, SilentPrompts::password(fileName));
}

std::optional<PasswordEntries> ScriptedPrompts::assignPassword(const PasswordEntries& shown)
{
    PromptRecord& shownRecord
        = record(PromptKind::AssignPassword, kAssignPasswordCaption, kAssignPasswordLabel);
    // The shown password is kept as initial, and the whole set of entries, check box included, is
    // stored as well.
    shownRecord.initial = shown.password;
    shownRecord.assignPassword = shown;
    return takeOr(assigns_, SilentPrompts::assignPassword(shown));
}

std::optional<NoteAddEntries> ScriptedPrompts::noteAdd(const NoteAddEntries& shown)
{
    record(PromptKind::NoteAdd, kNoteAddCaption, kNoteAddLabel).initial = shown.title;
    return takeOr(noteAdds_, SilentPrompts::noteAdd(shown));
}

std::optional<std::string> ScriptedPrompts::inputText(
    const std::string& caption, const std::string& prompt, const std::string& initial)
{
    record(PromptKind::Input, caption, prompt).initial = initial;
    return takeOr(inputs_, SilentPrompts::inputText(caption, prompt, initial));
}

std::optional<TextImportEntries> ScriptedPrompts::textImport(const TextImportEntries& shown)
{
    // With an empty queue the silent answer confirms the entries as shown. Both text dialogs
    // record the note separator label as their text.
    record(PromptKind::TextImport, kTextImportCaption, kNoteSeparatorLabel).textImport = shown;
    return takeOr(textImports_, SilentPrompts::textImport(shown));
}

std::optional<TextExportEntries> ScriptedPrompts::textExport(const TextExportEntries& shown)
{
    record(PromptKind::TextExport, kTextExportCaption, kNoteSeparatorLabel).textExport = shown;
    return takeOr(textExports_, SilentPrompts::textExport(shown));
}

std::optional<CSVImportEntries> ScriptedPrompts::csvImport(const CSVImportEntries& shown)
{
    record(PromptKind::CSVImport, kCSVImportCaption, kFieldSeparatorLabel).csvImport = shown;
    return takeOr(csvImports_, SilentPrompts::csvImport(shown));
}

} // namespace vesk
