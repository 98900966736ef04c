/*
 * Registers the Edit commands with the registry. Each gets an action, and every command but Select
 * All also gets a test that reads an ICommandState to decide whether it is enabled. The actions
 * check the pane's focus themselves. With the editor focused they use the editor's own undo and
 * clipboard. With the outline focused, Cut, Copy, Paste and Clear go to the titles view. With
 * neither focused they do nothing.
 */
#include "app/EditCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/NotesPane.h"

namespace vesk {

namespace {

// Outside the editor the clipboard commands take the current note.
bool CanCopy(const ICommandState& state)
{
    // While the editor is unfocused this is true whatever else the state says, so Copy stays
    // enabled for the outline.
    return !state.EditorFocused() || state.EditorCanCopy();
}

bool CanCut(const ICommandState& state)
{
    // Cut is Copy plus a change to the document, so a read-only document disables it even where
    // Copy is enabled.
    return CanCopy(state) && !state.DocumentReadOnly();
}

bool CanPaste(const ICommandState& state)
{
    if (state.EditorFocused())
        return state.EditorCanPaste();
    // Pasting into the outline needs a writable document and a note on the clipboard.
    return !state.DocumentReadOnly() && state.ClipboardHasNote();
}

bool CanDelete(const ICommandState& state)
{
    if (state.EditorFocused())
        return state.EditorCanDelete();
    return !state.DocumentReadOnly();
}

bool CanUndo(const ICommandState& state)
{
    // Undo and Redo are enabled only in the editor, and OnEditUndo and OnEditRedo also do nothing
    // outside it.
    return state.EditorFocused() && state.EditorCanUndo();
}

bool CanRedo(const ICommandState& state)
{
    return state.EditorFocused() && state.EditorCanRedo();
}

} // namespace

TEditCommands::TEditCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::EditUndo, [this] { OnEditUndo(); }, CanUndo);
    registry.Add(C::EditRedo, [this] { OnEditRedo(); }, CanRedo);
    registry.Add(C::EditCut, [this] { OnEditCut(); }, CanCut);
    registry.Add(C::EditCopy, [this] { OnEditCopy(); }, CanCopy);
    registry.Add(C::EditPaste, [this] { OnEditPaste(); }, CanPaste);
    registry.Add(C::EditClear, [this] { OnEditClear(); }, CanDelete);
    // Select All has no enable test, so it is never disabled, but outside the editor
    // OnEditSelectAll does nothing.
    registry.Add(C::EditSelectAll, [this] { OnEditSelectAll(); });
}

void TEditCommands::OnEditUndo()
{
    if (pane_.EditorFocused())
        pane_.Editor()->undo();
}

void TEditCommands::OnEditRedo()
{
    if (pane_.EditorFocused())
        pane_.Editor()->redo();
}

void TEditCommands::OnEditCut()
{
    if (pane_.EditorFocused())
        pane_.Editor()->cut();
    else if (pane_.TreeFocused())
        pane_.Titles()->cut();
}

void TEditCommands::OnEditCopy()
{
    if (pane_.EditorFocused())
        pane_.Editor()->copy();
    else if (pane_.TreeFocused())
        pane_.Titles()->copy();
}

void TEditCommands::OnEditPaste()
{
    if (pane_.EditorFocused())
        pane_.Editor()->paste();
    else if (pane_.TreeFocused())
        pane_.Titles()->paste();
}

void TEditCommands::OnEditClear()
{
    if (pane_.EditorFocused())
        pane_.Editor()->textCursor().removeSelectedText();
    else if (pane_.TreeFocused())
        pane_.Titles()->clear();
}

void TEditCommands::OnEditSelectAll()
{
    if (pane_.EditorFocused())
        pane_.Editor()->selectAll();
}

} // namespace vesk
