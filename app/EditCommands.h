#pragma once

#include "app/CommandGroup.h"

// Edit: undo and the clipboard act on the editor while it has the focus and on the current note
// while the outline has it.
namespace vesk {

class TEditCommands : public TCommandGroup {
public:
    TEditCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

private:
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
};

} // namespace vesk
