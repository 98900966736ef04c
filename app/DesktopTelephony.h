#pragma once

#include "core/Autodial.h"

// Calls placed by the desktop: the number goes as a tel: address to whatever program the desktop
// opens such addresses with.
namespace vesk {

class TDesktopTelephony final : public ITelephony {
public:
    // Some program is associated with tel: addresses.
    bool Installed() const override;
    // The desktop cannot tell whether the call went through, only whether the address was handed
    // on; when it was not, the request counts as failed.
    int RequestMakeCall(const std::string& number, const std::string& appName) override;
};

} // namespace vesk
