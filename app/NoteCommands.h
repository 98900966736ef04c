#pragma once

#include "app/CommandGroup.h"

// Note: adding, renaming, marking, the properties, moving by hand and by drag and drop, going
// back, and the outline's own clipboard and delete keys.
namespace vesk {

class TNote;

class TNoteCommands : public TCommandGroup {
public:
    TNoteCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

    // The drop of one outline item onto another: the dragged note moves below the target.
    void DropNote(TNote* dragged, TNote* target);

private:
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
