#pragma once

#include "core/Prompts.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Prompts answered from a script instead of a person: the tests use it, and so can any front end
// that knows its answers beforehand. Every question is recorded, answered or not.
namespace vesk {

enum class PromptKind {
    Message,
    Ask,
    AutoSave,
    File,
    Password,
    AssignPassword,
    NoteAdd,
    Input,
    TextImport,
    TextExport,
    CSVImport,
};

struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    std::string caption;
    // The message, the question, the label or the input prompt.
    std::string text;
    // What a dialog showed pre-filled: the file name (of the file dialog and the password
    // prompt), the title of "Note Add", the input text.
    std::string initial;
    MessageKind messageKind = MessageKind::Plain;
    bool withCancel = false;
    // A question whose default answer is No.
    bool defaultNo = false;
    FileRequest file;
    // What the "Assign Password" dialog or an option dialog showed.
    PasswordEntries assignPassword;
    TextImportEntries textImport;
    TextExportEntries textExport;
    CSVImportEntries csvImport;
};

class ScriptedPrompts final : public SilentPrompts {
public:
    // Each kind of question takes its answers from its own queue, first pushed first used. A
    // question whose queue is empty is answered as the silent prompts answer it, which changes
    // nothing. An empty optional scripts a cancelled dialog.
    void pushAnswer(Answer answer) { answers_.push_back(answer); }
    void pushAutoSave(AutoSaveAnswer answer) { autoSaves_.push_back(answer); }
    // The file name as the user types it: the dialog's default extension is added as the real
    // dialog adds it.
    void pushFile(std::optional<FileChoice> choice) { files_.push_back(std::move(choice)); }
    void pushPassword(std::optional<std::string> password) { passwords_.push_back(std::move(password)); }
    void pushAssignPassword(std::optional<PasswordEntries> entries)
    {
        assigns_.push_back(std::move(entries));
    }
    void pushNoteAdd(std::optional<NoteAddEntries> entries) { noteAdds_.push_back(std::move(entries)); }
    void pushInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
    // With no scripted entries an option dialog is confirmed as shown; std::nullopt scripts a
    // cancelled one.
    void pushTextImport(TextImportEntries entries) { textImports_.push_back(std::move(entries)); }
    void pushTextImport(std::nullopt_t) { textImports_.push_back(std::nullopt); }
    void pushTextExport(TextExportEntries entries) { textExports_.push_back(std::move(entries)); }
    void pushTextExport(std::nullopt_t) { textExports_.push_back(std::nullopt); }
    void pushCSVImport(CSVImportEntries entries) { csvImports_.push_back(entries); }
    void pushCSVImport(std::nullopt_t) { csvImports_.push_back(std::nullopt); }

    const std::vector<PromptRecord>& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }

    // Scripted answers not used yet.
    std::size_t unused() const;

    void message(MessageKind kind, const std::string& text, const std::string& caption) override;
    Answer ask(const std::string& text, const std::string& caption, bool withCancel) override;
    Answer askDefaultNo(const std::string& text, const std::string& caption) override;
    AutoSaveAnswer askAutoSave(const std::string& text, const std::string& caption) override;
    std::optional<FileChoice> chooseFile(const FileRequest& request) override;
    std::optional<std::string> password(const std::string& fileName) override;
    std::optional<PasswordEntries> assignPassword(const PasswordEntries& shown) override;
    std::optional<NoteAddEntries> noteAdd(const NoteAddEntries& shown) override;
    std::optional<std::string> inputText(
        const std::string& caption, const std::string& prompt, const std::string& initial) override;
    std::optional<TextImportEntries> textImport(const TextImportEntries& shown) override;
    std::optional<TextExportEntries> textExport(const TextExportEntries& shown) override;
    std::optional<CSVImportEntries> csvImport(const CSVImportEntries& shown) override;

private:
    PromptRecord& record(PromptKind kind, const std::string& caption, const std::string& text);

    std::deque<Answer> answers_;
    std::deque<AutoSaveAnswer> autoSaves_;
    std::deque<std::optional<FileChoice>> files_;
    std::deque<std::optional<std::string>> passwords_;
    std::deque<std::optional<PasswordEntries>> assigns_;
    std::deque<std::optional<NoteAddEntries>> noteAdds_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<std::optional<TextImportEntries>> textImports_;
    std::deque<std::optional<TextExportEntries>> textExports_;
    std::deque<std::optional<CSVImportEntries>> csvImports_;
    std::vector<PromptRecord> transcript_;
};

// Installs prompts for the lifetime of the scope and puts the previous ones back afterwards.
class PromptsScope {
public:
    explicit PromptsScope(IPrompts& installed)
        : previous_(&prompts())
    {
        setPrompts(&installed);
    }
    ~PromptsScope() { setPrompts(previous_); }
    PromptsScope(const PromptsScope&) = delete;
    PromptsScope& operator=(const PromptsScope&) = delete;

private:
    IPrompts* previous_;
};

} // namespace vesk
