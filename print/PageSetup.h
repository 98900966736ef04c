#pragma once

#include "print/KGeometry.h"

#include <cstdint>

// The page setup a document carries in its numbered properties, so that it prints the same on
// every machine. Lengths in twips; a property the document lacks reads as its default.
namespace vesk {

class TKPropertyList;

struct TPageSetup {
    enum PropertyId : std::uint16_t {
        pidColumns = 6,
        pidLeftMargin = 7,
        pidTopMargin = 8,
        pidRightMargin = 9,
        pidBottomMargin = 10,
        pidGutter = 11,
        pidLandscape = 15,
        pidLongTitles = 16,
        pidOneNotePerPage = 17,
        pidHeaderOffset = 18,
        pidFooterOffset = 19,
        pidTitleIndent = 20,
        pidTextIndent = 21,
    };

    std::int32_t Columns = 1;
    TKRect Margins { 1440, 1440, 1440, 1440 };
    std::int32_t Gutter = 720;
    bool Landscape = false;
    bool LongTitles = false;
    bool OneNotePerPage = false;
    std::int32_t HeaderOffset = 720;
    std::int32_t FooterOffset = 720;
    std::int32_t TitleIndent = 0;
    std::int32_t TextIndent = 0;

    static TPageSetup Read(const TKPropertyList& properties);
    void Write(TKPropertyList& properties) const;

    friend bool operator==(const TPageSetup&, const TPageSetup&) = default;
};

} // namespace vesk
