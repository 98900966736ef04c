/*
 * Turns command-line arguments into automation switches: any argument starting with '/' or '-' has
 * its name compared, without regard to letter case, to the known names.
 */
#include "automation/AutomationSwitches.h"

#include <strings.h>

namespace vesk {

TAutomationSwitches ParseAutomationSwitches(int count, const char* const* arguments)
{
    TAutomationSwitches switches;
    for (int i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        if (argument[0] != '/' && argument[0] != '-')
            continue;
        const char* name = argument + 1;
        // Unknown names set nothing, and a repeated switch only sets its flag again.
        if (strcasecmp(name, "REGSERVER") == 0)
            switches.Register = true;
        else if (strcasecmp(name, "UNREGSERVER") == 0)
            switches.Unregister = true;
        else if (strcasecmp(name, "AUTOMATION") == 0 || strcasecmp(name, "EMBEDDING") == 0)
            switches.StartedByAutomation = true;
    }
    return switches;
}

} // namespace vesk
