#pragma once

// The automation switches of the command line: "REGSERVER", "UNREGSERVER", "AUTOMATION" and
// "EMBEDDING", each after "/" or "-", in any letter case.
namespace vesk {

struct TAutomationSwitches {
    bool Register = false;
    bool Unregister = false;
    // Started by the bus on behalf of a client.
    bool StartedByAutomation = false;
};

// The arguments after the program name.
TAutomationSwitches ParseAutomationSwitches(int count, const char* const* arguments);

} // namespace vesk
