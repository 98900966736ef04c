#include "app/DesktopTelephony.h"

#include "core/UrlSchemeHandler.h"
#include "widgets/ModelText.h"

#include <QDesktopServices>
#include <QUrl>

namespace vesk {

namespace {

// The result code of a request that was not taken.
constexpr int kRequestFailed = -16;

} // namespace

bool TDesktopTelephony::Installed() const
{
    return HasUrlSchemeHandler("tel");
}

int TDesktopTelephony::RequestMakeCall(const std::string& number, const std::string&)
{
    // Blanks and other separators that people type in numbers are escaped, not dropped: the
    // dialer decides what it accepts.
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    address.setPath(FromModelText(number));
    return QDesktopServices::openUrl(address) ? 0 : kRequestFailed;
}

} // namespace vesk
