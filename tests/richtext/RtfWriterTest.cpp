/*
 * Checks the RTF that RtfWriter::write produces from a RichText model: the header with its font
 * and colour tables, how each character is escaped for its font's character set, the bullet
 * picture, and that ReadRtf turns the output back into a model equal to the one written. Small
 * helpers build one-run models with a given face and charset, so each test states only the format
 * it cares about.
 */
#include "richtext/RtfWriter.h"

#include "RichTextTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vesk {
namespace {

using testing::ReadRtf;
using testing::U32;

// Builds a character format that differs from the default only in face and charset. The charset
// defaults to the ANSI one, so tests expect code-page byte escapes unless they pass another
// charset.
CharFormat Face(std::string face, std::uint8_t charset = kAnsiCharset)
{
    CharFormat format;
    format.face = std::move(face);
    format.charset = charset;
    return format;
}

// The model's default format and the inserted run share one format, so the whole text is a single
// run. With the default argument, both use a default-constructed CharFormat.
RichText OneRun(std::u32string_view text, const CharFormat& format = {})
{
    RichText result(format);
    result.insertText(0, text, format);
    return result;
}

bool Contains(const std::string& text, std::string_view piece)
{
    return text.find(piece) != std::string::npos;
}

// A red run brings a colour table whose first entry is empty, so red is index 1 and the run
// selects it with \cf1. The one face is listed as \f0 with \fcharset0, and the document ends with
// CRLF after its closing brace.
TEST(RtfWriterTest, WritesAStandardHeader)
{
    CharFormat red = Face("Arial");
    red.colour = TextColour::Rgb(255, 0, 0);
    const std::string rtf = RtfWriter::write(OneRun(U"x", red));
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(Contains(rtf, "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}")) << rtf;
    EXPECT_TRUE(Contains(rtf, "{\\colortbl ;\\red255\\green0\\blue0;}")) << rtf;
    EXPECT_TRUE(Contains(rtf, "\\cf1")) << rtf;
    EXPECT_TRUE(rtf.ends_with("}\r\n"));
}

// When no run has a colour, the writer leaves the colour table out altogether.
TEST(RtfWriterTest, NoColourTableWithoutColours)
{
    EXPECT_FALSE(Contains(RtfWriter::write(OneRun(U"x")), "colortbl"));
}

TEST(RtfWriterTest, EncodesCharactersByTheirCodePage)
{
    const struct {
        const char* text;
        std::uint8_t charset;
        const char* written;
    } cases[] = {
        { "é€", kAnsiCharset, "\\'e9\\'80" },
        { "Ж", kAnsiCharset, "\\u1046\\'3f" },
        { "😀", kAnsiCharset, "\\u-10179\\'3f\\u-8704\\'3f" },
        { "a{b}c\\", kAnsiCharset, "a\\{b\\}c\\\\" },
        { "a\tb", kAnsiCharset, "a\\tab b" },
        { "\x01", kAnsiCharset, "\\'01" },
        // Bytes of other fonts would be read in their own code page, symbol fonts map even letters.
        { "éa", 204, "\\u233\\'3fa" },
        { "a", kSymbolCharset, "\\u97\\'3f" },
    };
    // Besides the expected piece, every output byte must lie between 1 and 0x7E. Anything beyond
    // ASCII, code-page bytes included, can therefore reach the output only as an escape.
    for (const auto& c : cases) {
        const std::string rtf = RtfWriter::write(OneRun(U32(c.text), Face("F", c.charset)));
        EXPECT_TRUE(Contains(rtf, c.written)) << c.text << " in " << rtf;
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char b) { return b > 0 && b < 0x7F; })) << rtf;
    }
}

// A bulleted paragraph adds a Symbol font with charset 2 to the font table as \f1. It writes both
// the \pntext picture and the \pn destination, each using the bullet byte B7 in that font.
TEST(RtfWriterTest, BulletsBringTheSymbolFontAndTheirPicture)
{
    ParaFormat bullet;
    bullet.bullet = true;
    RichText text(CharFormat {}, bullet);
    text.insertText(0, U"item", CharFormat {});
    const std::string rtf = RtfWriter::write(text);
    EXPECT_TRUE(Contains(rtf, "{\\f1\\fnil\\fcharset2 Symbol;}")) << rtf;
    EXPECT_TRUE(Contains(rtf, "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"))
        << rtf;
}

// Models that use everything the format can hold; each must come back equal.
std::vector<RichText> RoundTripModels()
{
    std::vector<RichText> models;

    // The empty model checks that a document with no text survives the round trip.
    models.push_back(RichText {});

    CharFormat styled = Face("Courier New");
    // An odd value, so any rounding of the size to even values would show up as a difference.
    styled.halfPoints = 17;
    styled.bold = styled.italic = styled.underline = styled.strikeOut = true;
    styled.colour = TextColour::Rgb(1, 2, 3);
    // The text starts with a blank and holds every character RTF must escape, a tab, and
    // characters beyond ASCII.
    models.push_back(OneRun(U" leading blank, \\ { } ; tab\tand €é", styled));

    RichText mixed(Face("Arial"));
    mixed.insertText(0, U32("plain bold italic ЖЖ 😀 symbols"), Face("Arial"));
    CharFormat bold = Face("Arial");
    bold.bold = true;
    // The three ranges give a bold run, a run in a Cyrillic-charset face and a run in the Symbol
    // font. The writer must therefore switch fonts and charsets within one paragraph.
    mixed.setCharFormat(6, 4, bold, cffAll);
    mixed.setCharFormat(18, 2, Face("Times New Roman CYR", 204), cffAll);
    mixed.setCharFormat(24, 7, Face("Symbol", kSymbolCharset), cffAll);
    models.push_back(mixed);

    // Sets every paragraph property at once, including a negative first-line indent and three tab
    // stops, so each must be written and read back.
    ParaFormat fancy;
    fancy.alignment = TextAlignment::Justify;
    fancy.leftIndent = 720;
    fancy.rightIndent = 360;
    fancy.firstLineIndent = -360;
    fancy.spaceBefore = 120;
    fancy.spaceAfter = 240;
    fancy.bullet = true;
    fancy.tabStops = { 100, 2000, 31680 };
    ParaFormat right;
    right.alignment = TextAlignment::Right;
    ParaFormat centre;
    centre.alignment = TextAlignment::Centre;
    RichText paragraphs(Face("Verdana"));
    // Four paragraphs, each ended by CRLF; the third is empty.
    paragraphs.insertText(0, U"one\r\ntwo\r\n\r\nthree\r\n", Face("Verdana"));
    // Each call names one character to pick a paragraph: 0 lies in "one", 5 in "two" and 12 in
    // "three". The empty third paragraph, at 10..11, keeps the default format.
    paragraphs.setParaFormat(0, 1, fancy);
    paragraphs.setParaFormat(5, 1, right);
    paragraphs.setParaFormat(12, 1, centre);
    CharFormat bigMark = Face("Verdana");
    bigMark.halfPoints = 72;
    bigMark.colour = TextColour::Rgb(0, 128, 0);
    // Only line-break characters get this format, so the size and colour must survive on paragraph
    // marks that carry no visible text.
    paragraphs.setCharFormat(8, 4, bigMark, cffAll); // the empty paragraph's mark and the break before
    models.push_back(paragraphs);

    // Full-width text, plus a face name containing ';', braces and a backslash under charset 128.
    // This checks escaping in the font table, where ';' ends a name.
    models.push_back(OneRun(U32("Ｆａｃｅ; {odd}"), Face("ＭＳ 明朝; {x}\\", 128)));
    return models;
}

// ReadRtf gets a default face that no model uses. An equal result therefore shows that every face
// came from the written font table rather than from the reader's default.
TEST(RtfWriterTest, ReadingWhatWeWroteGivesTheSameModel)
{
    for (const RichText& model : RoundTripModels()) {
        const std::string rtf = RtfWriter::write(model);
        EXPECT_EQ(ReadRtf(rtf, Face("Not used")), model) << rtf;
    }
}

} // namespace
} // namespace vesk
