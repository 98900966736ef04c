/*
 * Registers the note commands and carries them out on the notes pane and its document. The
 * constructor binds each command id to a handler in the registry and routes the outline's cut,
 * copy, paste and delete keys through that registry, so a key and its menu command share one
 * handler; drops on the outline go to DropNote with their errors reported. Handlers take the
 * selected or current note from the pane and leave the change to the document, committing the
 * editor first where the note's content is copied, moved or removed. Cut and delete refuse the
 * root, locked notes and read-only documents.
 */
#include "app/NoteCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/KTreeView.h"
#include "app/Main.h"
#include "app/NoteClipboard.h"
#include "app/NoteTreeModel.h"
#include "app/NotesPane.h"
#include "app/dialogs/NotePropertyForm.h"
#include "core/DocView.h"
#include "core/VUtility.h"

#include <QApplication>
#include <QStatusTipEvent>

namespace vesk {

namespace {

// The root and locked notes are never cut or deleted from the tree.
bool Removable(const TVeskDocument& document, const TNote* note)
{
    return note && note != &document.Root() && !note->HasFlag(nfLocked);
}

} // namespace

TNoteCommands::TNoteCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    // Only New and Rename are given a condition as a third argument; the others register just
    // their handler.
    registry.Add(C::NoteNew, [this] { OnNoteNew(); }, DocumentWritable);
    registry.Add(C::NoteRename, [this] { OnNoteRename(); }, CanEdit);
    registry.Add(C::NoteMark, [this] { OnNoteMark(); });
    registry.Add(C::NoteProperties, [this] { OnNoteProperties(); });
    registry.Add(C::NoteMoveUp, [this] { OnNoteMove(true); });
    registry.Add(C::NoteMoveDown, [this] { OnNoteMove(false); });
    registry.Add(C::NotePromote, NotYetImplemented);
    registry.Add(C::NoteDemote, NotYetImplemented);
    registry.Add(C::NoteBack, [this] { OnNoteBack(); });
    registry.Add(C::NoteCut, [this] { OnNoteCut(); });
    registry.Add(C::NoteCopy, [this] { OnNoteCopy(); });
    registry.Add(C::NotePaste, [this] { OnNotePaste(); });
    registry.Add(C::NoteDelete, [this] { OnNoteDelete(); });

    TKTreeView* titles = pane.Titles();
    // The lambdas keep this pointer, so the registry must outlive the pane, which ends the
    // connections.
    const TCommandRegistry* commands = &registry;
    QObject::connect(titles, &TKTreeView::OnCut, &pane, [commands] { commands->Run(CommandId::NoteCut); });
    QObject::connect(titles, &TKTreeView::OnCopy, &pane, [commands] { commands->Run(CommandId::NoteCopy); });
    QObject::connect(titles, &TKTreeView::OnPaste, &pane, [commands] { commands->Run(CommandId::NotePaste); });
    QObject::connect(titles, &TKTreeView::OnDelete, &pane, [commands] { commands->Run(CommandId::NoteDelete); });
    QObject::connect(titles, &TKTreeView::NoteDropped, &pane,
        [this](const QModelIndex& dragged, const QModelIndex& target, TKTreeView::DropPlace place) {
            const NoteTreeModel& model = *pane_.TitlesModel();
            // NoteOf gives nullptr for an index outside the model, which DropNote then ignores.
            RunReportingErrors([&] { DropNote(model.NoteOf(dragged), model.NoteOf(target), place); });
        });
}

void TNoteCommands::OnNoteNew()
{
    if (TNote* selected = pane_.SelectedNote())
        pane_.Document()->NewNote(selected);
}

void TNoteCommands::OnNoteRename()
{
    TNote* selected = pane_.SelectedNote();
    if (selected && !selected->HasFlag(nfLocked))
        pane_.Document()->RenameNote(selected);
}

void TNoteCommands::OnNoteMark()
{
    if (TNote* selected = pane_.SelectedNote())
        pane_.Document()->MarkNote(selected, !selected->HasFlag(nfMarked));
}

void TNoteCommands::OnNoteProperties()
{
    TNote* note = pane_.SelectedNote();
    if (!note)
        return;
    TVeskDocument& document = *pane_.Document();
    // Pending edits are stored before the form opens, so the note it shows and changes holds them.
    document.StoreAllEdits();
    const bool isRoot = note == &document.Root();
    // A note with children, or the root even when empty, shows and sets the order of its own list;
    // a leaf shows its parent's order and passes no order, so that order stays.
    const bool ownOrder = note->HasChildren() || isRoot;
    const TNoteSortOrder shown = ownOrder ? note->GetChildren().SortOrder() : note->ParentList()->SortOrder();
    const std::optional<NotePropertyChoice> choice = TNotePropertyForm::Ask(&window_, *note, ownOrder, shown);
    if (!choice)
        return;
    document.SetNoteProperties(
        note, choice->flags, ownOrder ? std::optional(choice->sortOrder) : std::nullopt);
    // Shown afresh, so that a changed lock takes effect in the editor at once.
    pane_.ShowNote(nullptr);
    pane_.ShowNote(note);
}

void TNoteCommands::OnNoteMove(bool up)
{
    // The current note, not the selected one, is what moves.
    TNote* current = pane_.CurrentNote();
    TVeskDocument* document = pane_.Document();
    if (!current || current == &document->Root())
        return;
    // A sorted list has no hand-made order, so the status bar explains instead of moving.
    if (current->ParentList()->IsSorted())
        SayListIsSorted();
    else
        document->MoveNoteUpDown(current, up);
}

void TNoteCommands::SayListIsSorted()
{
    QStatusTipEvent hint(QStringLiteral(
        "The notes here are sorted by title: choose Sort Order None in Note Properties to arrange them by hand"));
    // Sent at once to the window as a status tip, not queued.
    QApplication::sendEvent(&window_, &hint);
}

void TNoteCommands::OnNoteBack()
{
    if (TNote* previous = pane_.PreviousNote())
        pane_.ShowNote(previous);
}

void TNoteCommands::OnNoteCut()
{
    TNote* selected = pane_.SelectedNote();
    TVeskDocument& document = *pane_.Document();
    if (!Removable(document, selected) || pane_.DocumentReadOnly())
        return;
    pane_.CommitEditor();
    CopyNoteToClipboard(*selected);
    // The copy is taken before the note is deleted, and the editor is committed first so the copy
    // has its latest text.
    document.DeleteNote(selected, false);
}

void TNoteCommands::OnNoteCopy()
{
    if (TNote* selected = pane_.SelectedNote()) {
        pane_.CommitEditor();
        CopyNoteToClipboard(*selected);
    }
}

void TNoteCommands::OnNotePaste()
{
    pane_.CommitEditor();
    if (TNote* selected = pane_.SelectedNote())
        pane_.Document()->PasteNote(selected, [] { return PasteNoteFromClipboard(); });
}

void TNoteCommands::OnNoteDelete()
{
    TNote* selected = pane_.SelectedNote();
    if (!Removable(*pane_.Document(), selected) || pane_.DocumentReadOnly())
        return;
    pane_.CommitEditor();
    pane_.Document()->DeleteNote(selected, true);
}

void TNoteCommands::DropNote(TNote* dragged, TNote* target, TKTreeView::DropPlace place)
{
    // A note dropped on itself or a descendant would become its own ancestor.
    if (!dragged || !target || target->IsWithin(dragged))
        return;
    // The lines around the root lead into it.
    TNote* parent = target->ParentNote() && place != TKTreeView::DropPlace::OnItem ? target->ParentNote() : target;
    // -1 is passed for a drop on an item.
    int index = -1;
    if (parent != target) {
        // Within its own sorted list the note would land where it already is, so only the hint is
        // given.
        if (parent->GetChildren().IsSorted() && dragged->ParentNote() == parent) {
            SayListIsSorted();
            return;
        }
        // For a target at index 2, AfterItem gives 3 and BeforeItem gives 2.
        index = target->Index() + (place == TKTreeView::DropPlace::AfterItem ? 1 : 0);
    }
    pane_.CommitEditor();
    pane_.Document()->MoveNote(dragged, parent, index);
}

} // namespace vesk
