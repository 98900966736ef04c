#pragma once

#include "core/VFont.h"

#include <cstdint>
#include <string_view>

// The surface one page is drawn on, in device pixels. It measures with the printer's metrics
// whatever it draws into (the printer itself, or the preview's recorded page), so that a page
// lays out alike in both. Texts are Windows-1252 bytes.
namespace vesk {

class IKPrintCanvas {
public:
    virtual ~IKPrintCanvas() = default;

    virtual void SetFont(const TVFont& font) = 0;
    // Text is drawn without filling its background.
    virtual void SetTransparent() = 0;
    virtual std::int32_t TextHeight(std::string_view text) = 0;
    virtual std::int32_t TextWidth(std::string_view text) = 0;
    // How many of the text's first characters fit into the width. Raises EPrintout
    // "GetTextExtentExPoint" when the device cannot say.
    virtual std::int32_t FitCount(std::string_view text, std::int32_t width) = 0;
    // (x, y) is the top left of the text line.
    virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;
};

} // namespace vesk
