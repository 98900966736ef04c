#pragma once

#include <cstdint>
#include <string>

// A font as the document keeps it: what the font dialog chooses and what the document file
// stores in text form. It describes a font, it does not hold one; the front end turns it into a
// real font when it draws.
namespace vesk {

enum TFontStyle : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

// A set of TFontStyle bits.
using TFontStyles = std::uint8_t;

// Colours are the platform's colour words: 0x00BBGGRR for a plain colour, or 0x80000000 plus a
// system colour index for "whatever the desktop uses for ...". A font that nobody has coloured
// carries the window-text system colour, so documents written by Vesk+ 2.0 and by this
// version store the same words.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindowText = clSystemColor | 8;

inline constexpr bool IsSystemColor(TColor color)
{
    return (color & clSystemColor) != 0;
}

struct TVFont {
    // A new font carries the platform's defaults.
    std::string Name = "MS Sans Serif";
    int Size = 8; // points
    TFontStyles Style = 0;
    TColor Color = clWindowText;

    bool Has(TFontStyle style) const { return (Style & style) != 0; }

    // Same face, size, style and colour.
    friend bool operator==(const TVFont&, const TVFont&) = default;
};

} // namespace vesk
