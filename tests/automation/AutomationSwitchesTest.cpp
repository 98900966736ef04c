/*
 * Checks that ParseAutomationSwitches accepts a slash or a dash before a switch name in any letter
 * case, and sets nothing for arguments that only resemble a switch.
 */
#include "automation/AutomationSwitches.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(AutomationSwitches, SlashOrDashAndTheNameInAnyCase)
{
    // Each case is a whole argument vector and the three flags expected from it. Both "/Embedding"
    // and "-AUTOMATION" set StartedByAutomation. The last case packs four non-switches together,
    // so any one of them taken as a switch sets a flag.
    const struct {
        std::vector<const char*> arguments;
        bool registers, unregisters, automation;
    } cases[] = {
        { { "/REGSERVER" }, true, false, false },
        { { "-unregserver" }, false, true, false },
        { { "notes.vesk", "/Embedding" }, false, false, true },
        { { "-AUTOMATION" }, false, false, true },
        // Not switches: no prefix, a doubled prefix, a longer name.
        { { "REGSERVER", "--regserver", "/REGSERVERS", "-p" }, false, false, false },
    };
    for (const auto& c : cases) {
        const TAutomationSwitches switches
            = ParseAutomationSwitches(static_cast<int>(c.arguments.size()), c.arguments.data());
        // The first argument goes into the failure message to show which case failed.
        EXPECT_EQ(switches.Register, c.registers) << c.arguments.front();
        EXPECT_EQ(switches.Unregister, c.unregisters) << c.arguments.front();
        EXPECT_EQ(switches.StartedByAutomation, c.automation) << c.arguments.front();
    }
}

} // namespace
} // namespace vesk
