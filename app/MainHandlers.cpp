/*
 * RunCommand wraps each handler so that a std::exception becomes an error prompt. File commands go
 * to the document manager or to the current document and do nothing without one. Edit commands act
 * on the editor or the tree, whichever has focus, and do nothing otherwise. Note commands take the
 * selected or current note and change it only through the document's methods. The properties, copy
 * and marks commands call StoreAllEdits before they read notes.
 */
#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/Main.h"
#include "app/NoteClipboard.h"
#include "app/NoteTreeModel.h"
#include "app/dialogs/NoteListForm.h"
#include "app/dialogs/NotePropertyForm.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/Prompts.h"
#include "core/VUtility.h"
#include "util/Exceptions.h"

#include <exception>

// The command handlers of the main window: file, edit and note commands. Each works through the
// document manager or the notes document; the tree and editor follow the notifications.
namespace vesk {

// Only std::exception is caught; an exception of any other type leaves the handler.
void TMainForm::RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        prompts().message(MessageKind::Error, error.what(), "");
    }
}

void TMainForm::OnFileNew()
{
    DocManager().FileNew();
}

void TMainForm::OnFileOpen()
{
    DocManager().FileOpen();
}

void TMainForm::OnFileSave()
{
    if (document_)
        document_->SaveIfWritable();
}

void TMainForm::OnFileSaveAs()
{
    if (document_)
        document_->SaveAs();
}

void TMainForm::OnFileImport()
{
    if (document_)
        document_->Import();
}

void TMainForm::OnFileExport()
{
    if (document_)
        document_->Export();
}

void TMainForm::OnFileExit()
{
    close();
}

bool TMainForm::TreeHasFocus() const
{
    return titles_->hasFocus();
}

// Undo acts only in the editor, matching CanUndo.
void TMainForm::OnEditUndo()
{
    if (EditorHasFocus())
        editor_->undo();
}

void TMainForm::OnEditCut()
{
    if (EditorHasFocus())
        editor_->cut();
    else if (TreeHasFocus())
        titles_->cut();
}

void TMainForm::OnEditCopy()
{
    if (EditorHasFocus())
        editor_->copy();
    else if (TreeHasFocus())
        titles_->copy();
}

void TMainForm::OnEditPaste()
{
    if (EditorHasFocus())
        editor_->paste();
    else if (TreeHasFocus())
        titles_->paste();
}

// In the editor, the selection is removed without touching the clipboard; in the tree, the tree's
// clear runs instead.
void TMainForm::OnEditClear()
{
    if (EditorHasFocus())
        editor_->textCursor().removeSelectedText();
    else if (TreeHasFocus())
        titles_->clear();
}

void TMainForm::OnEditSelectAll()
{
    if (EditorHasFocus())
        editor_->selectAll();
}

// Nothing happens when no note is selected.
void TMainForm::OnNoteNew()
{
    if (TNote* selected = SelectedNote())
        document_->NewNote(selected);
}

void TMainForm::OnNoteRename()
{
    TNote* selected = SelectedNote();
    // A locked note is never renamed, even when the Editable rule has enabled the item.
    if (selected && !selected->HasFlag(nfLocked))
        document_->RenameNote(selected);
}

void TMainForm::OnNoteMark()
{
    // Toggles the mark: a marked note is unmarked, and an unmarked note is marked.
    if (TNote* selected = SelectedNote())
        document_->MarkNote(selected, !selected->HasFlag(nfMarked));
}

void TMainForm::OnNoteProperties()
{
    TNote* note = SelectedNote();
    if (!note)
        return;
    document_->StoreAllEdits();
    const bool isRoot = note == &document_->Root();
    // The root, or a note with children, edits the order of its own children. A leaf shows its
    // parent's order and passes nullopt, so for a leaf only the flags are stored.
    const bool ownOrder = note->HasChildren() || isRoot;
    const TNoteSortOrder shown = ownOrder ? note->GetChildren().SortOrder() : note->ParentList()->SortOrder();
    const std::optional<NotePropertyChoice> choice = TNotePropertyForm::Ask(this, *note, ownOrder, shown);
    if (!choice)
        return;
    document_->SetNoteProperties(
        note, choice->flags, ownOrder ? std::optional(choice->sortOrder) : std::nullopt);
    // Shown afresh, so that a changed lock takes effect in the editor at once.
    ShowNote(nullptr);
    // Clearing the view first makes ShowNote load the note again, even though it was already
    // shown.
    ShowNote(note);
}

void TMainForm::OnNoteMoveUp()
{
    // Moves only within an unsorted list (soNone) and never moves the root; in a sorted list the
    // order decides each note's place.
    if (current_ && current_ != &document_->Root() && current_->ParentList()->SortOrder() == soNone)
        document_->MoveNoteUpDown(current_, true);
}

void TMainForm::OnNoteMoveDown()
{
    if (current_ && current_ != &document_->Root() && current_->ParentList()->SortOrder() == soNone)
        document_->MoveNoteUpDown(current_, false);
}

void TMainForm::OnNotePromote()
{
    NotYetImplemented();
}

void TMainForm::OnNoteDemote()
{
    NotYetImplemented();
}

void TMainForm::OnNotYetImplemented()
{
    NotYetImplemented();
}

void TMainForm::OnNoteBack()
{
    if (previous_)
        ShowNote(previous_);
}

namespace {

// The root and locked notes are never cut or deleted from the tree.
bool Removable(const TVeskDocument& document, const TNote* note)
{
    // Also false for a null note, so callers need no separate check.
    return note && note != &document.Root() && !note->HasFlag(nfLocked);
}

} // namespace

// The note is copied to the clipboard before it is deleted. Cut and Delete differ only in the flag
// passed to DeleteNote.
void TMainForm::OnNoteCut()
{
    TNote* selected = SelectedNote();
    if (!Removable(*document_, selected) || DocumentReadOnly())
        return;
    CopyNoteToClipboard(*selected);
    document_->DeleteNote(selected, false);
}

void TMainForm::OnNoteCopy()
{
    if (TNote* selected = SelectedNote()) {
        document_->StoreAllEdits();
        CopyNoteToClipboard(*selected);
    }
}

void TMainForm::OnNotePaste()
{
    // The clipboard read is passed as a function, so the document decides whether and when to read
    // it.
    if (TNote* selected = SelectedNote())
        document_->PasteNote(selected, [] { return PasteNoteFromClipboard(); });
}

void TMainForm::OnNoteDelete()
{
    TNote* selected = SelectedNote();
    if (Removable(*document_, selected) && !DocumentReadOnly())
        document_->DeleteNote(selected, true);
}

void TMainForm::OnToolsClearMarks()
{
    document_->StoreAllEdits();
    document_->MarkNote(nullptr, false);
}

void TMainForm::OnToolsViewMarks()
{
    // With no marked notes, a warning is shown and the list never opens.
    if (document_->Marked().empty()) {
        prompts().message(MessageKind::Warning, "No notes marked", "");
        return;
    }
    document_->StoreAllEdits();
    // Each callback captures a copy of the document pointer. The root cannot be deleted, so
    // removing the root from the list only unmarks it.
    TVeskDocument* document = document_;
    TNoteListForm list(
        this, document->Marked(), [document](TNote* note) { document->MarkNote(note, false); },
        [document](TNote* note) {
            if (note == &document->Root())
                document->MarkNote(note, false);
            else
                document->DeleteNote(note, false);
        });
    // Accepting with a chosen note shows that note; the print result runs NotYetImplemented.
    const int result = list.exec();
    if (result == QDialog::Accepted && list.Chosen())
        ShowNote(list.Chosen());
    else if (result == TNoteListForm::PrintResult)
        NotYetImplemented();
}

void TMainForm::OnToolsPassword()
{
    document_->ChangePassword();
}

// Toggles bold for the whole selection. If every character is already bold, bold is cleared; for a
// mixed selection SelectionConsistently is false, so bold is set on all of it. The mask limits the
// change to bold.
void TMainForm::OnFormatBold()
{
    CharFormat format;
    format.bold = !editor_->SelectionConsistently(cffBold);
    editor_->SetSelAttributes(format, cffBold);
}

void TMainForm::OnFormatItalic()
{
    CharFormat format;
    format.italic = !editor_->SelectionConsistently(cffItalic);
    editor_->SetSelAttributes(format, cffItalic);
}

void TMainForm::OnFormatUnderline()
{
    CharFormat format;
    format.underline = !editor_->SelectionConsistently(cffUnderline);
    editor_->SetSelAttributes(format, cffUnderline);
}

// Refuses a drop onto the note itself or onto any of its descendants. The loop walks up from the
// target through its parents; meeting the dragged note means the move would put the note inside
// its own subtree.
void TMainForm::CTitlesDragDrop(TNote* dragged, TNote* target)
{
    if (!dragged || !target || target == dragged)
        return;
    for (const TNote* above = target; above; above = above->ParentNote())
        if (above == dragged)
            return;
    document_->MoveNote(dragged, target);
}

} // namespace vesk
