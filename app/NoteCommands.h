#pragma once

#include "app/CommandGroup.h"
#include "app/KTreeView.h"

// Note: adding, renaming, marking, the properties, moving by hand and by drag and drop, going
// back, and the outline's own clipboard and delete keys.
namespace vesk {

class TNote;

class TNoteCommands : public TCommandGroup {
public:
    TNoteCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

    // The drop of one outline item at another: on it, the dragged note becomes its last child;
    // on the line before or after it, its sibling there. A sorted list takes the note at its
    // sorted place, and a note already in that list stays where it is.
    void DropNote(TNote* dragged, TNote* target, TKTreeView::DropPlace place);

private:
    // Why a note does not move in a sorted list, in the status bar.
    void SayListIsSorted();
    void OnNoteNew();
    void OnNoteRename();
    void OnNoteMark();
    void OnNoteProperties();
    void OnNoteMove(bool up);
    void OnNoteBack();
    void OnNoteCut();
    void OnNoteCopy();
    void OnNotePaste();
    void OnNoteDelete();
};

} // namespace vesk
