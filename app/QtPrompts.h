#pragma once

#include "core/Prompts.h"
#include "widgets/ModelText.h"

#include <QPointer>
#include <QString>

class QWidget;

// The desktop's answers to what the model asks: message boxes, questions and the small dialogs,
// built with Qt Widgets and modal to the parent given.
namespace vesk {

// The caption of a message box whose caption is empty.
inline constexpr const char* kApplicationTitle = "Vesk+";

// A modal message box of the kind, captioned "Vesk+" when the caption is empty.
void ShowMessage(QWidget* parent, MessageKind kind, const std::string& text, const std::string& caption);

class QtPrompts final : public IPrompts {
public:
    // Dialogs open over parent, which may be nullptr (then they are centred on the screen).
    explicit QtPrompts(QWidget* parent);

    void message(MessageKind kind, const std::string& text, const std::string& caption) override;
    Answer ask(const std::string& text, const std::string& caption, bool withCancel) override;
    AutoSaveAnswer askAutoSave(const std::string& text, const std::string& caption) override;
    // A non-native file dialog, so that the Open kind can carry its read-only check box. A Save
    // dialog whose default extension is not one of a filter completes a name typed without an
    // extension with the chosen filter's own extension instead, so that the overwrite question
    // is about the file that will really be written.
    std::optional<FileChoice> chooseFile(const FileRequest& request) override;
    std::optional<std::string> password() override;
    std::optional<PasswordEntries> assignPassword(const PasswordEntries& shown) override;
    // Refuses a title that is empty once trimmed with the message "Empty note titles are not
    // permitted" and stays open, so the model never receives such a title from this dialog.
    std::optional<NoteAddEntries> noteAdd(const NoteAddEntries& shown) override;
    std::optional<std::string> inputText(
        const std::string& caption, const std::string& prompt, const std::string& initial) override;
    TextImportEntries textImport(const TextImportEntries& shown) override;
    TextExportEntries textExport(const TextExportEntries& shown) override;
    CSVImportEntries csvImport(const CSVImportEntries& shown) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace vesk
