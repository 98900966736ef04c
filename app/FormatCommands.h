#pragma once

#include "app/CommandGroup.h"

// Format: the font, paragraph and character styles of the editor's selection.
namespace vesk {

class TFormatCommands : public TCommandGroup {
public:
    TFormatCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

private:
    void OnFormatFont();
    void OnFormatPara();
    void OnFormatDefaultFont();
    // Sets the style across the selection, or clears it where the selection has it throughout.
    void ToggleStyle(unsigned style);
};

} // namespace vesk
