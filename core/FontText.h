#pragma once

#include "core/VFont.h"

#include <string>
#include <string_view>

// The text form in which a document file stores its fonts: "size,colour,styles,face", for
// example "10,FF,BI,Arial" for a 10-point bold italic red Arial. The colour is the colour word
// in upper-case hexadecimal; the styles are the letters B, I, U and S in that order, or N when
// the font has none.
namespace vesk {

std::string FontToText(const TVFont& font);

// An empty text leaves the font as it is. Otherwise the size, colour and face are replaced and
// the styles read are added to those the font already has. A text without its three commas, or
// with a size or colour that is not a number, raises EConvertError "Syntax error" and leaves the
// font unchanged.
void TextToFont(TVFont& font, std::string_view text);

} // namespace vesk
