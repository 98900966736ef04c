#pragma once

#include "core/VFont.h"
#include "print/KGeometry.h"

#include <cstdint>
#include <string_view>

// Lays out a note's rich text into the rectangles of a printout, a piece at a time, so that a
// body flows on from one column or page to the next. Positions are those of the editor: a
// paragraph break counts two.
namespace vesk {

class IKPrintCanvas;

class IKRichTextRenderer {
public:
    virtual ~IKRichTextRenderer() = default;

    // A note body: RTF, or plain Windows-1252 text; the font is the default for what the body
    // does not format itself.
    virtual void Load(std::string_view text, const TVFont& defaultFont) = 0;
    // Lays out [start, end) (end below 0: to the end of the content) into rect, drawing it on
    // the canvas unless measureOnly. Leaves in rect the area used (its bottom at its top when
    // nothing fitted) and returns the first position that did not fit, or -1 when the range
    // was placed whole. The page rectangle is the column the rectangle lies in.
    virtual std::int32_t FormatRange(std::int32_t start, std::int32_t end, IKPrintCanvas& canvas,
        TKRect& rect, const TKRect& pageRect, bool measureOnly)
        = 0;
};

} // namespace vesk
