#pragma once

#include "app/CommandGroup.h"
#include "app/DesktopTelephony.h"

// The tools that work on the current note's text: Insert File (Edit), Timestamp, Word Count,
// Fill Text and Autodial (Tools).
namespace vesk {

class TTextToolsCommands : public TCommandGroup {
public:
    TTextToolsCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

private:
    void OnEditInsertFile();
    void OnToolsTimestamp();
    void OnToolsWordCount();
    void OnToolsFillText();
    void OnToolsAutodial();

    TDesktopTelephony telephony_;
};

} // namespace vesk
