/*
 * Registers Find, Replace, Query and Go To. Find and Replace open dialogs without blocking the
 * window; each is made once with the window as parent, and held in a QPointer so it is made again
 * if it was deleted. Every button of theirs goes through RunAction, which brackets one
 * search-engine call between the editor's BeginAction and EndAction. Query is a modal dialog, and
 * the marks view opens when it finds something.
 */
#include "app/SearchCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "app/WindowSearchEditor.h"
#include "app/dialogs/QueryForm.h"
#include "app/dialogs/ReplaceForm.h"
#include "app/dialogs/SearchForm.h"
#include "search/SearchEngine.h"

namespace vesk {

namespace {

// Shows a kept dialog again, or for the first time, in front.
void Present(QWidget& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace

// editor_ is declared before engine_, so it is built first; the engine is built with a reference
// to it.
TSearchCommands::TSearchCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
    , editor_(std::make_unique<TWindowSearchEditor>(pane, *window.StatusPanel(2)))
    , engine_(std::make_unique<TSearchEngine>(*editor_))
{
    using C = CommandId;
    registry.Add(C::EditFind, [this] { OnEditFind(); });
    // The third argument is the command's enabling test.
    registry.Add(C::EditReplace, [this] { OnEditReplace(); }, CanEdit);
    registry.Add(C::EditQuery, [this] { OnEditQuery(); });
    registry.Add(C::EditGoto, [this] { OnEditGoto(); }, HasNotes);
}

TSearchCommands::~TSearchCommands() = default;

void TSearchCommands::OnEditFind()
{
    if (!find_) {
        find_ = new TSearchForm(window_.Settings(), &window_);
        find_->setObjectName(QStringLiteral("TSearchForm"));
        // find_ is read when the button is clicked, so the call uses the dialog's current options
        // and text.
        find_->SetFindNextAction(
            [this] { RunAction([this] { engine_->FindNext(find_->Options(), find_->SearchText()); }); });
    }
    Present(*find_);
}

void TSearchCommands::OnEditReplace()
{
    if (!replace_) {
        replace_ = new TReplaceForm(window_.Settings(), &window_);
        replace_->setObjectName(QStringLiteral("TReplaceForm"));
        // The lambdas hold the form pointer itself; the form is their own dialog, so it exists
        // whenever one of its buttons is clicked.
        TReplaceForm* form = replace_;
        replace_->SetFindNextAction([this, form] {
            RunAction([this, form] { engine_->ReplaceFindNext(form->Options(), form->SearchText()); });
        });
        replace_->SetReplaceAction([this, form] {
            RunAction(
                [this, form] { engine_->Replace(form->Options(), form->SearchText(), form->ReplaceText()); });
        });
        replace_->SetReplaceAllAction([this, form] {
            RunAction([this, form] {
                engine_->ReplaceAll(form->Options(), form->SearchText(), form->ReplaceText());
            });
        });
    }
    Present(*replace_);
}

void TSearchCommands::OnEditGoto()
{
    engine_->GoTo();
}

void TSearchCommands::OnEditQuery()
{
    TQueryForm form(window_.Settings(), &window_);
    if (form.exec() != QDialog::Accepted)
        return;
    // The marks view opens only when Query reports at least one hit.
    if (engine_->Query(form.Options(), form.SearchText()) > 0)
        window_.Run(CommandId::ToolsViewMarks);
}

void TSearchCommands::RunAction(const std::function<void()>& action)
{
    // Every action is bracketed by BeginAction and EndAction on the same editor.
    editor_->BeginAction();
    RunReportingErrors(action);
    editor_->EndAction();
}

} // namespace vesk
