#pragma once

#include "util/Version.h"

#include <string>

// Who made a document: written into its summary information and shown on printouts. The main
// window fills the user fields from the settings.
namespace vesk {

struct TAppInfo {
    std::string AppName;
    std::string UserName;
    std::string Organisation;
    std::string Version = VESK_VERSION_SHORT;
    std::string Initials;
};

// The one record of the process, created on first use.
TAppInfo& AppInfo();

} // namespace vesk
