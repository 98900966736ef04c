#pragma once

#include "cli/CSVDialogAnswers.h"
#include "cli/TextDialogAnswers.h"
#include "core/Prompts.h"

#include <optional>
#include <string>
#include <utility>

// The answers vesk-cli gives to what the model asks. The password comes from the password file,
// else from VESK_PASSWORD, else from the terminal; with none of them the prompt is cancelled.
// The file dialog of a save or an export is answered with the output file the command line named;
// every other question is answered as the silent prompts answer it, changing and losing nothing.
namespace vesk::cli {

class CliPrompts final : public SilentPrompts {
public:
    // passwordFile: a native file name, or nothing.
    explicit CliPrompts(std::optional<std::string> passwordFile);

    // The next file dialog offering a filter with this description and pattern is answered with
    // the file name and that filter, once. Any other dialog is cancelled.
    void AnswerNextFileDialog(std::string fileName, std::string description, std::string pattern);

    // The text option dialogs are answered with these from then on.
    void AnswerTextDialogs(TextDialogAnswers answers) { textAnswers_ = std::move(answers); }
    // The CSV option dialog is answered with these from then on.
    void AnswerCSVDialog(CSVDialogAnswers answers) { csvAnswers_ = answers; }

    void message(MessageKind kind, const std::string& text, const std::string& caption) override;
    std::optional<FileChoice> chooseFile(const FileRequest& request) override;
    std::optional<std::string> password(const std::string& fileName) override;
    std::optional<TextImportEntries> textImport(const TextImportEntries& shown) override;
    std::optional<TextExportEntries> textExport(const TextExportEntries& shown) override;
    std::optional<CSVImportEntries> csvImport(const CSVImportEntries& shown) override;

private:
    struct FileAnswer {
        std::string fileName;
        std::string description;
        std::string pattern;
    };

    std::optional<std::string> passwordFile_;
    std::optional<FileAnswer> fileAnswer_;
    TextDialogAnswers textAnswers_;
    CSVDialogAnswers csvAnswers_;
};

// A converted file's new password, as UTF-8 text: from the file, else from VESK_NEW_PASSWORD;
// nothing when neither is given.
std::optional<std::string> NewPassword(const std::optional<std::string>& passwordFile);

} // namespace vesk::cli
