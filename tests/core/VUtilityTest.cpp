/*
 * Checks the text helpers of the core utility unit by feeding each one fixed inputs and comparing
 * its output with literal expected values. The helpers covered are RTF to plain and UTF-8 text,
 * font to character format, counting lines, words and characters, digit grouping, paragraph
 * filling, whole-file loading, the not-yet-implemented message and ampersand doubling. The prompt
 * test installs a scripted prompt sink for its scope, so the message box is recorded in a
 * transcript instead of shown.
 */
#include "core/VUtility.h"

#include "core/ScriptedPrompts.h"
#include "util/Exceptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vesk {
namespace {

TEST(VUtilityTest, RtfToTextConvertsOnlyTextThatBeginsWithTheRtf1Signature)
{
    TVHelper& helper = TVHelper::Helper();
    const struct {
        const char* body;
        const char* plain;
    } cases[] = {
        { "{\\rtf1\\ansi caf\\'e9\\par \\u1046?x}", "caf\xE9\r\n?x" },
        { "plain note\r\nwith {\\rtf1 inside}", "plain note\r\nwith {\\rtf1 inside}" },
        { "{\\RTF1 upper case}", "{\\RTF1 upper case}" },
        { "{\\rtf upper}", "{\\rtf upper}" },
        { " {\\rtf1 x}", " {\\rtf1 x}" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(helper.RtfToText(c.body), c.plain) << c.body;
}

TEST(VUtilityTest, Utf8PlainTextKeepsEveryCharacter)
{
    TVHelper& helper = TVHelper::Helper();
    EXPECT_EQ(helper.RtfToUtf8Text("{\\rtf1 \\u1046?\\u-10179?\\u-8704? \\'e9}"), "Ж😀 é");
    EXPECT_EQ(helper.RtfToUtf8Text("caf\xE9"), "café");
}

TEST(VUtilityTest, FontToCharFormat)
{
    TVFont font;
    // The single-byte name comes out as the UTF-8 face "Café".
    font.Name = "Caf\xE9";
    // Points are doubled into half points: 12 gives 24.
    font.Size = 12;
    font.Style = fsBold | fsStrikeOut;
    // Red sits in the low byte here: 0x11 red, 0x22 green, 0x33 blue.
    font.Color = 0x00332211;
    const CharFormat format = FontToCharFormat(font);
    EXPECT_EQ(format.face, "Café");
    EXPECT_EQ(format.halfPoints, 24);
    EXPECT_TRUE(format.bold);
    EXPECT_FALSE(format.italic);
    EXPECT_FALSE(format.underline);
    EXPECT_TRUE(format.strikeOut);
    EXPECT_EQ(format.colour, TextColour::Rgb(0x11, 0x22, 0x33));
    // A system colour such as clWindowText maps to the automatic colour, not to an RGB value.
    font.Color = clWindowText;
    EXPECT_TRUE(FontToCharFormat(font).colour.automatic);
}

// CR and LF count as characters: 3 + 1 + 3 + 2 + 2 + 5 = 16 for the first case. A line counts only
// if it holds a word, a lone CR ends a line, and backspace counts as white space while code 11
// does not.
TEST(VUtilityTest, CountText)
{
    const struct {
        const char* text;
        int lines;
        int words;
        int characters;
    } cases[] = {
        { "one two\r\n\r\nthree", 2, 3, 16 }, // the empty line counts no line
        { "", 0, 0, 0 },
        { "word", 1, 1, 4 },
        { "a\r\n", 1, 1, 3 },
        { " \t\r\n\f\b", 0, 0, 6 },
        { "a\vb c", 1, 2, 5 }, // code 11 is not white space
        { "x\ry\rz", 3, 3, 5 },
    };
    for (const auto& c : cases) {
        const TTextCounts counts = CountText(c.text);
        EXPECT_EQ(counts.Lines, c.lines) << c.text;
        EXPECT_EQ(counts.Words, c.words) << c.text;
        EXPECT_EQ(counts.Characters, c.characters) << c.text;
    }
}

// Groups of three are taken from the right. The minus sign stays in front with no separator after
// it, and an empty separator leaves the digits ungrouped.
TEST(VUtilityTest, FormatThousands)
{
    EXPECT_EQ(FormatThousands(0, ","), "0");
    EXPECT_EQ(FormatThousands(999, ","), "999");
    EXPECT_EQ(FormatThousands(1000, ","), "1,000");
    EXPECT_EQ(FormatThousands(1234567, "."), "1.234.567");
    EXPECT_EQ(FormatThousands(-1234567, ","), "-1,234,567");
    // The literal is split because a hex escape would otherwise swallow the following "000" as
    // further hex digits.
    EXPECT_EQ(FormatThousands(100000, "\xA0"),
        "100\xA0"
        "000");
    EXPECT_EQ(FormatThousands(12345, ""), "12345");
}

// A single CRLF between two lines becomes a space. A blank line collapses to one CRLF, a break
// followed by a space or tab is kept, a trailing CRLF stays, and a lone CR or LF is not treated as
// a break.
TEST(VUtilityTest, FillText)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        { "a\r\nb", "a b" },
        { "a\r\n\r\nb", "a\r\nb" },
        { "a\r\n b", "a\r\n b" },
        { "a\r\n\tb", "a\r\n\tb" },
        { "a\r\nb\r\n", "a b\r\n" },
        { "one\r\ntwo\r\nthree\r\n\r\nfour\r\nfive", "one two three\r\nfour five" },
        // The search goes on after the break it keeps, not from where the last one began.
        { "a long first line\r\n\r\nb", "a long first line\r\nb" },
        { "a\rb\nc", "a\rb\nc" },
        { "", "" },
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        FillText(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST(VUtilityTest, LoadTextFile)
{
    char name[] = "/tmp/vesk-load-XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so name holds the real path afterwards.
    const int descriptor = mkstemp(name);
    ASSERT_GE(descriptor, 0);
    // The length 15 is given explicitly so the embedded zero byte does not end the string: 10 + 1
    // + 1 + 3 bytes.
    const std::string bytes("line one\r\n\x80\0end", 15);
    ASSERT_EQ(write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(descriptor);
    // The bytes come back unchanged, including 0x80 and the zero byte.
    EXPECT_EQ(LoadTextFile(name), bytes);
    std::remove(name);
    // Once the file has been removed, loading it throws EStreamError.
    EXPECT_THROW(LoadTextFile(name), EStreamError);
}

TEST(VUtilityTest, NotYetImplementedShowsItsInformationBox)
{
    ScriptedPrompts scripted;
    // While scope lives, prompts go to scripted, which records them instead of showing them.
    PromptsScope scope(scripted);
    NotYetImplemented();
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].kind, PromptKind::Message);
    EXPECT_EQ(scripted.transcript()[0].messageKind, MessageKind::Information);
    EXPECT_EQ(scripted.transcript()[0].text, "Feature Not Yet Implemented");
}

TEST(VUtilityTest, DoubleAmpersands)
{
    // Each & is doubled, so "&&" becomes "&&&&" and a trailing & becomes "&&".
    EXPECT_EQ(DoubleAmpersands("Tom & Jerry && co&"), "Tom && Jerry &&&& co&&");
    EXPECT_EQ(DoubleAmpersands("none"), "none");
    EXPECT_EQ(DoubleAmpersands(""), "");
}

} // namespace
} // namespace vesk
