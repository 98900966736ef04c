/*
 * Copies the masked fields of a character format and inserts tab stops in ascending order.
 */
#include "richtext/RichFormat.h"

#include <algorithm>

namespace vesk {

void applyCharFormat(CharFormat& target, const CharFormat& source, unsigned mask)
{
    if (mask & cffFace)
        target.face = source.face;
    if (mask & cffSize)
        target.halfPoints = source.halfPoints;
    if (mask & cffBold)
        target.bold = source.bold;
    if (mask & cffItalic)
        target.italic = source.italic;
    if (mask & cffUnderline)
        target.underline = source.underline;
    if (mask & cffStrikeOut)
        target.strikeOut = source.strikeOut;
    if (mask & cffColour)
        target.colour = source.colour;
    if (mask & cffCharset)
        target.charset = source.charset;
}

void ParaFormat::addTabStop(std::int32_t position)
{
    // lower_bound keeps the list ascending. A repeat returns before the size check, and once
    // kMaxTabStops stops are held new positions are ignored, so adding 720 to {360, 720} changes
    // nothing.
    auto at = std::lower_bound(tabStops.begin(), tabStops.end(), position);
    if (at != tabStops.end() && *at == position)
        return;
    if (tabStops.size() >= kMaxTabStops)
        return;
    tabStops.insert(at, position);
}

} // namespace vesk
