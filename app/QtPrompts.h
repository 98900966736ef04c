#pragma once

#include "core/Prompts.h"

#include <QPointer>

class QWidget;

// The desktop's answers to what the model asks: message boxes, questions and the small dialogs
// of app/dialogs, modal to the parent given.
namespace vesk {

class TAutoSaveForm;
class TCSVImportForm;
class TGetPasswordForm;
class TInputTextForm;
class TNoteAddForm;
class TSetPasswordForm;
class TTextExportForm;
class TTextImportForm;

class QtPrompts final : public IPrompts {
public:
    // Dialogs open over parent, which may be nullptr (then they are centred on the screen).
    explicit QtPrompts(QWidget* parent);
    ~QtPrompts() override;
    QtPrompts(const QtPrompts&) = delete;
    QtPrompts& operator=(const QtPrompts&) = delete;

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
    TextImportEntries textImport(const TextImportEntries& shown) override;
    TextExportEntries textExport(const TextExportEntries& shown) override;
    CSVImportEntries csvImport(const CSVImportEntries& shown) override;

private:
    // The dialog, made on first use and kept for the next. It goes with the parent window, or
    // with these prompts when they go first.
    template <class Dialog> Dialog& kept(QPointer<Dialog>& dialog);

    QPointer<QWidget> parent_;
    QPointer<TAutoSaveForm> autoSave_;
    QPointer<TGetPasswordForm> getPassword_;
    QPointer<TSetPasswordForm> setPassword_;
    QPointer<TNoteAddForm> noteAdd_;
    QPointer<TInputTextForm> inputText_;
    QPointer<TTextImportForm> textImport_;
    QPointer<TTextExportForm> textExport_;
    QPointer<TCSVImportForm> csvImport_;
};

} // namespace vesk
