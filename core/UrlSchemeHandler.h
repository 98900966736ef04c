#pragma once

#include <string>

// What the desktop's MIME associations (the freedesktop.org lists of applications and their
// desktop entries, under the XDG data and config folders) say about addresses of a scheme.
namespace vesk {

// Whether some installed application opens addresses of the scheme ("tel", "mailto" ...): a
// mimeapps.list names an existing desktop entry for "x-scheme-handler/<scheme>", or a desktop
// entry that is not hidden lists that type.
bool HasUrlSchemeHandler(const std::string& scheme);

} // namespace vesk
