#pragma once

#include "app/CommandGroup.h"

// Help: the help window, system information, the web site and the About box.
namespace vesk {

class THelpCommands : public TCommandGroup {
public:
    THelpCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

private:
    void OnHelpWeb();
    void OnHelpSysInfo();
    void OnHelpAbout();
};

} // namespace vesk
