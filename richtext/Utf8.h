#pragma once

#include <string>
#include <string_view>

// UTF-8 for the rich-text model, whose text is UTF-32 inside and UTF-8 at its edges (font
// faces, the plain text that vesk-cli prints).
namespace vesk::utf8 {

std::string encode(std::u32string_view text);

// Malformed sequences, surrogates and overlong forms become U+FFFD, one per bad byte.
std::u32string decode(std::string_view text);

} // namespace vesk::utf8
