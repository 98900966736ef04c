/*
 * Registers the Tools menu commands and runs them against the main window and the notes pane.
 * Options opens a modal dialog whose signals are wired to the window and pane, so display, tree
 * font and text font changes take effect as soon as the dialog emits them. The marked-notes list
 * likewise gets callbacks that unmark or delete notes in the document. The two glossary expansion
 * commands are registered with a placeholder handler.
 */
#include "app/ToolsCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/Main.h"
#include "app/NoteTreeModel.h"
#include "app/NotesPane.h"
#include "app/PrintCommands.h"
#include "app/dialogs/GlossaryEditor.h"
#include "app/dialogs/NoteListForm.h"
#include "app/dialogs/HelpContext.h"
#include "app/dialogs/OptionsForm.h"
#include "config/FontChoice.h"
#include "core/DocView.h"
#include "core/Prompts.h"
#include "core/VUtility.h"

#include <QPrinter>

namespace vesk {

TToolsCommands::TToolsCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::ToolsOptions, [this] { OnToolsOptions(); });
    registry.Add(C::ToolsViewMarks, [this] { OnToolsViewMarks(); });
    registry.Add(C::ToolsClearMarks, [this] { OnToolsClearMarks(); });
    // The password change is left entirely to the document; this group keeps no state for it.
    registry.Add(C::ToolsPassword, [this] { pane_.Document()->ChangePassword(); });
    // Glossary entries are not expanded yet; the editor window opens, but keeps nothing.
    registry.Add(C::ToolsGlossaryExpand, NotYetImplemented);
    registry.Add(C::ToolsGlossaryExpand2, NotYetImplemented);
    // The glossary editor is built on the stack and shown modally each time.
    registry.Add(C::ToolsGlossaryModify, [this] { TGlossaryEditor(&window_).exec(); });
}

void TToolsCommands::OnToolsOptions()
{
    TOptionsForm options(window_.Settings(), window_.ShownDisplay(), pane_.Document(), &window_);
    QObject::connect(&options, &TOptionsForm::displayChanged, &window_, &TMainForm::ApplyDisplay);
    QObject::connect(&options, &TOptionsForm::treeFontChanged, &pane_,
        [this](const TVFont& font) { pane_.TitlesModel()->SetTreeFont(ToQFont(font)); });
    // The editor takes the document's text font when a note is loaded into it.
    QObject::connect(&options, &TOptionsForm::textFontChanged, &pane_, [this] { pane_.ReloadNote(); });
    // The dialog is the context object, so this connection ends when the dialog is destroyed.
    QObject::connect(&options, &TOptionsForm::helpRequested, &options, &ShowHelpContext);
    options.exec();
}

void TToolsCommands::OnToolsViewMarks()
{
    TVeskDocument* document = pane_.Document();
    // With nothing marked the list would be empty, so a warning is shown instead.
    if (document->Marked().empty()) {
        prompts().message(MessageKind::Warning, "No notes marked", "");
        return;
    }
    // Pending edits are stored first, so the list and any printing work on notes that hold their
    // current text.
    document->StoreAllEdits();
    // The first callback unmarks a note; the second removes it, but the root is only unmarked,
    // never deleted.
    TNoteListForm list(
        &window_, document->Marked(), [document](TNote* note) { document->MarkNote(note, false); },
        [document](TNote* note) {
            if (note == &document->Root())
                document->MarkNote(note, false);
            else
                document->DeleteNote(note, false);
        });
    // Accepted with a chosen note jumps to that note; the custom PrintResult code prints the
    // marked notes; any other result does nothing.
    const int result = list.exec();
    if (result == QDialog::Accepted && list.Chosen())
        pane_.ShowNote(list.Chosen());
    else if (result == TNoteListForm::PrintResult)
        PrintMarkedNotes();
}

void TToolsCommands::PrintMarkedNotes()
{
    // The printer is high-resolution and the scope is the marked notes; every other print option
    // keeps its default.
    QPrinter printer(QPrinter::HighResolution);
    TPrintOptions options;
    options.Scope = psMarkedNotes;
    PrintDocument(window_, pane_, printer, options);
}

void TToolsCommands::OnToolsClearMarks()
{
    TVeskDocument* document = pane_.Document();
    // Edits are stored first, as in View Marks, before the marks are cleared.
    document->StoreAllEdits();
    document->MarkNote(nullptr, false);
}

} // namespace vesk
