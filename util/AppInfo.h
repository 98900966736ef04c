#pragma once

#include <string>

// Who made a document: written into its summary information and shown on printouts. The main
// window fills the user fields from the settings.
namespace vesk {

struct TAppInfo {
    std::string AppName;
    std::string UserName;
    std::string Organisation;
    std::string Version = "2.0";
    std::string Initials;
};

// The one record of the process, created on first use.
TAppInfo& AppInfo();

} // namespace vesk
