/*
 * Answers the model's prompts on the desktop. Messages, questions and file choices go straight to
 * free functions with the parent. Every other request goes to a dialog made by kept on first use
 * and reused afterwards, so a dialog can show its last entries again. The destructor deletes the
 * dialogs that still exist.
 */
#include "app/QtPrompts.h"

#include "app/dialogs/AutoSaveForm.h"
#include "app/dialogs/CSVImportForm.h"
#include "app/dialogs/FileDialog.h"
#include "app/dialogs/GetPasswordForm.h"
#include "app/dialogs/InputTextForm.h"
#include "app/dialogs/MessageBoxes.h"
#include "app/dialogs/NoteAddForm.h"
#include "app/dialogs/SetPasswordForm.h"
#include "app/dialogs/TextExportForm.h"
#include "app/dialogs/TextImportForm.h"

namespace vesk {

QtPrompts::QtPrompts(QWidget* parent)
    : parent_(parent)
{
}

QtPrompts::~QtPrompts()
{
    // A QPointer is null when the parent window has already deleted its dialog, and deleting null
    // does nothing, so each dialog is deleted at most once.
    delete autoSave_.data();
    delete getPassword_.data();
    delete setPassword_.data();
    delete noteAdd_.data();
    delete inputText_.data();
    delete textImport_.data();
    delete textExport_.data();
    delete csvImport_.data();
}

template <class Dialog> Dialog& QtPrompts::kept(QPointer<Dialog>& dialog)
{
    // Null both before first use and after the parent deleted the dialog, so a fresh one is made
    // in either case.
    if (!dialog)
        dialog = new Dialog(parent_);
    return *dialog;
}

void QtPrompts::message(MessageKind kind, const std::string& text, const std::string& caption)
{
    ShowMessage(parent_, kind, text, caption);
}

Answer QtPrompts::ask(const std::string& text, const std::string& caption, bool withCancel)
{
    return AskQuestion(parent_, text, caption, withCancel);
}

Answer QtPrompts::askDefaultNo(const std::string& text, const std::string& caption)
{
    // The same question without a Cancel button; the extra argument is passed through to
    // AskQuestion.
    return AskQuestion(parent_, text, caption, false, true);
}

AutoSaveAnswer QtPrompts::askAutoSave(const std::string& text, const std::string& caption)
{
    return kept(autoSave_).Ask(text, caption);
}

std::optional<FileChoice> QtPrompts::chooseFile(const FileRequest& request)
{
    return FileDialog::Ask(parent_, request);
}

std::optional<std::string> QtPrompts::password(const std::string& fileName)
{
    return kept(getPassword_).Ask(fileName);
}

std::optional<PasswordEntries> QtPrompts::assignPassword(const PasswordEntries& shown)
{
    return kept(setPassword_).Ask(shown);
}

std::optional<NoteAddEntries> QtPrompts::noteAdd(const NoteAddEntries& shown)
{
    return kept(noteAdd_).Ask(shown);
}

std::optional<std::string> QtPrompts::inputText(
    const std::string& caption, const std::string& prompt, const std::string& initial)
{
    return kept(inputText_).Ask(caption, prompt, initial);
}

TextImportEntries QtPrompts::textImport(const TextImportEntries& shown)
{
    return kept(textImport_).Ask(shown);
}

TextExportEntries QtPrompts::textExport(const TextExportEntries& shown)
{
    return kept(textExport_).Ask(shown);
}

CSVImportEntries QtPrompts::csvImport(const CSVImportEntries& shown)
{
    return kept(csvImport_).Ask(shown);
}

} // namespace vesk
