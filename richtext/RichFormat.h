#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Character and paragraph formats of the rich-text model: what a note body can carry and what
// the editor, printing and the RTF writer know how to show.
namespace vesk {

enum class TextAlignment : std::uint8_t { Left, Right, Centre, Justify };

// A plain RGB colour, or the automatic colour: whatever the viewer uses for text (RTF's \cf0).
struct TextColour {
    bool automatic = true;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static TextColour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return TextColour { false, red, green, blue };
    }

    friend bool operator==(const TextColour&, const TextColour&) = default;
};

// Font charsets as RTF's \fcharset numbers them; they pick the code page of the font's bytes.
inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kSymbolCharset = 2;

struct CharFormat {
    std::string face = "Times New Roman"; // UTF-8
    int halfPoints = 24; // size in half points, RTF's \fs unit
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TextColour colour;
    std::uint8_t charset = kAnsiCharset;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Which fields of a CharFormat an operation changes.
enum CharFormatField : unsigned {
    cffFace = 1,
    cffSize = 2,
    cffBold = 4,
    cffItalic = 8,
    cffUnderline = 16,
    cffStrikeOut = 32,
    cffColour = 64,
    cffCharset = 128,
    cffAll = 255,
};

// Copies the fields named in mask from source into target.
void applyCharFormat(CharFormat& target, const CharFormat& source, unsigned mask);

// Indents and tab stops are twips. The first-line indent is relative to the left indent, as in
// RTF (\fi-360\li720 hangs the first line a quarter inch left of the others).
struct ParaFormat {
    static constexpr std::size_t kMaxTabStops = 32;

    TextAlignment alignment = TextAlignment::Left;
    std::int32_t leftIndent = 0;
    std::int32_t rightIndent = 0;
    std::int32_t firstLineIndent = 0;
    // Blank space above and below the paragraph.
    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
    bool bullet = false;
    // Ascending, without repeats, at most kMaxTabStops; addTabStop keeps it that way.
    std::vector<std::int32_t> tabStops;

    void addTabStop(std::int32_t position);

    friend bool operator==(const ParaFormat&, const ParaFormat&) = default;
};

} // namespace vesk
