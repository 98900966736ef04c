#pragma once

#include <cstdint>
#include <string_view>

// The RTF control words the reader acts on. Everything else is ignored, except the destinations
// it passes over whole (SkipGroup).
namespace vesk {

enum class RtfKeyword : std::uint8_t {
    Unknown,
    // Destinations.
    FontTable,
    ColourTable,
    NumberText, // \pntext: the number or bullet the paragraph shows
    Numbering, // \pn: how the paragraph is numbered
    NumberTextPart, // \pntxta, \pntxtb inside \pn
    UnicodePair, // \upr: an ANSI group and its \ud Unicode twin
    UnicodeTwin, // \ud
    SkipGroup, // pictures, objects, style sheets, headers ...
    // Document.
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip, // \uc
    Unicode, // \u
    Binary, // \bin
    // Font and colour tables.
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // Character formats.
    Plain,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Colour,
    Hidden,
    // Paragraph formats.
    ParagraphDefault,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    TabStop,
    BulletLevel, // \pnlvlblt
    NumberLevel, // \pnlvlbody, \pnlvlcont, \pnlvlN
    // Breaks and characters.
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Page,
    Section,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
};

RtfKeyword lookupRtfKeyword(std::string_view name);

} // namespace vesk
