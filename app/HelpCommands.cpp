#include "app/HelpCommands.h"

#include "app/CommandRegistry.h"
#include "core/VUtility.h"

namespace vesk {

THelpCommands::THelpCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    for (const CommandId later : { C::HelpTopics, C::HelpSearch, C::HelpHelp, C::HelpSysInfo, C::HelpWeb, C::HelpAbout })
        registry.Add(later, NotYetImplemented);
}

} // namespace vesk
