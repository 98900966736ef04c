#include "core/ScriptedPrompts.h"

namespace vesk {

namespace {

template <typename T> T takeOr(std::deque<T>& queue, const T& otherwise)
{
    if (queue.empty())
        return otherwise;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

template <typename T> std::optional<T> take(std::deque<std::optional<T>>& queue)
{
    if (queue.empty())
        return std::nullopt;
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

PromptRecord& ScriptedPrompts::record(PromptKind kind, const std::string& caption, const std::string& text)
{
    PromptRecord& added = transcript_.emplace_back();
    added.kind = kind;
    added.caption = caption;
    added.text = text;
    return added;
}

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
    if (answers_.empty())
        return withCancel ? Answer::Cancel : Answer::No;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

AutoSaveAnswer ScriptedPrompts::askAutoSave(const std::string& text, const std::string& caption)
{
    record(PromptKind::AutoSave, caption, text);
    if (autoSaves_.empty())
        return AutoSaveAnswer::No;
    const AutoSaveAnswer answer = autoSaves_.front();
    autoSaves_.pop_front();
    return answer;
}

std::optional<FileChoice> ScriptedPrompts::chooseFile(const FileRequest& request)
{
    PromptRecord& asked = record(PromptKind::File, request.caption, "");
    asked.initial = request.fileName;
    asked.file = request;
    auto choice = take(files_);
    if (choice)
        choice->fileName = dialogFileName(choice->fileName, request.defaultExt);
    return choice;
}

std::optional<std::string> ScriptedPrompts::password()
{
    record(PromptKind::Password, kPasswordCaption, kPasswordLabel);
    return take(passwords_);
}

std::optional<PasswordEntries> ScriptedPrompts::assignPassword(const PasswordEntries& shown)
{
    record(PromptKind::AssignPassword, kAssignPasswordCaption, kAssignPasswordLabel).initial = shown.password;
    return take(assigns_);
}

std::optional<NoteAddEntries> ScriptedPrompts::noteAdd(const NoteAddEntries& shown)
{
    record(PromptKind::NoteAdd, kNoteAddCaption, kNoteAddLabel).initial = shown.title;
    return take(noteAdds_);
}

std::optional<std::string> ScriptedPrompts::inputText(
    const std::string& caption, const std::string& prompt, const std::string& initial)
{
    record(PromptKind::Input, caption, prompt).initial = initial;
    return take(inputs_);
}

TextImportEntries ScriptedPrompts::textImport(const TextImportEntries& shown)
{
    record(PromptKind::TextImport, kTextImportCaption, kNoteSeparatorLabel).textImport = shown;
    return takeOr(textImports_, shown);
}

TextExportEntries ScriptedPrompts::textExport(const TextExportEntries& shown)
{
    record(PromptKind::TextExport, kTextExportCaption, kNoteSeparatorLabel).textExport = shown;
    return takeOr(textExports_, shown);
}

CSVImportEntries ScriptedPrompts::csvImport(const CSVImportEntries& shown)
{
    record(PromptKind::CSVImport, kCSVImportCaption, kFieldSeparatorLabel).csvImport = shown;
    return takeOr(csvImports_, shown);
}

} // namespace vesk
