/*
 * Checks the round trip between a font and its text form "size,hex colour,style letters,face":
 * FontToText writes a font and TextToFont reads text into an existing font. Reading adds the style
 * letters to the styles the font already has. It accepts a lower-case colour with a dollar sign,
 * and leaves the font untouched on empty text. Malformed text raises EConvertError "Syntax error"
 * and changes no field of the font.
 */
#include "core/FontText.h"

#include "util/Exceptions.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// Builds a font with all four fields set, so one EXPECT_EQ on the whole font compares name, size,
// style and colour together.
TVFont makeFont(std::string name, int size, TFontStyles style, TColor color)
{
    TVFont font;
    font.Name = std::move(name);
    font.Size = size;
    font.Style = style;
    font.Color = color;
    return font;
}

struct TextCase {
    TVFont font;
    const char* text;
};

class FontTextForms : public testing::TestWithParam<TextCase> { };

TEST_P(FontTextForms, WritesTheTextAndReadsTheSameFontBack)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(FontToText(c.font), c.text);

    // Every field starts different from any case, so the equality below proves each field was
    // read. Style starts empty because styles read are added to the existing ones, not put in
    // their place.
    TVFont read = makeFont("Other", 99, 0, 0x123456);
    TextToFont(read, c.text);
    EXPECT_EQ(read, c.font);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTextForms,
    testing::Values(TextCase { makeFont("Arial", 10, fsBold | fsItalic, 0x0000FF), "10,FF,BI,Arial" },
        TextCase { makeFont("Arial", 10, 0, 0x0000FF), "10,FF,N,Arial" },
        TextCase { makeFont("Arial", 10, 0, 0), "10,0,N,Arial" },
        // Every style, in the fixed letter order.
        TextCase { makeFont("Courier New", 12, fsStrikeOut | fsUnderline | fsItalic | fsBold, 0xABCDEF),
            "12,ABCDEF,BIUS,Courier New" },
        // The window-text system colour of a font nobody has coloured is a word above 2^31.
        TextCase { makeFont("MS Sans Serif", 8, fsUnderline, clWindowText), "8,80000008,U,MS Sans Serif" },
        // The face is the rest of the text, commas and Windows-1252 letters included.
        TextCase { makeFont("Caf\xE9, Gro\xDF", 72, 0, 0x00FF00), "72,FF00,N,Caf\xE9, Gro\xDF" },
        TextCase { makeFont("", -13, fsBold, 0), "-13,0,B," }));

TEST(FontText, StylesReadAreAddedToThoseTheFontHas)
{
    TVFont font = makeFont("Arial", 10, fsBold, 0);
    // "N" adds no style, so the bold the font already had is kept while size and name are
    // replaced.
    TextToFont(font, "12,0,N,Times New Roman");
    EXPECT_EQ(font, makeFont("Times New Roman", 12, fsBold, 0));

    // Lower-case letters are read as styles, and the unknown letter x neither raises an error nor
    // sets a style; bold survives from before.
    TextToFont(font, "12,0,iuxs,Times New Roman");
    EXPECT_EQ(font.Style, fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

TEST(FontText, EmptyTextLeavesTheFontUnchanged)
{
    TVFont font = makeFont("Arial", 10, fsBold, 0xFF);
    TextToFont(font, "");
    EXPECT_EQ(font, makeFont("Arial", 10, fsBold, 0xFF));
}

TEST(FontText, HexColourAcceptsLowerCaseAndDollarSign)
{
    TVFont font;
    TextToFont(font, "9,$ff00aa,N,A");
    EXPECT_EQ(font.Color, 0xFF00AAu);
    EXPECT_EQ(font.Size, 9);
}

class MalformedFontText : public testing::TestWithParam<const char*> { };

TEST_P(MalformedFontText, RaisesSyntaxErrorAndKeepsTheFont)
{
    // The font must come out equal to this, so a malformed text may not change any field, even one
    // read before the error.
    const TVFont before = makeFont("Arial", 10, fsBold, 0xFF);
    TVFont font = before;
    try {
        TextToFont(font, GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Syntax error");
    }
    EXPECT_EQ(font, before);
}

// Cases: too few fields, the wrong separator, a size that is not a number, is empty, has trailing
// letters, is beyond int range or is a lone minus sign, and a colour that is empty or not
// hexadecimal.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedFontText,
    testing::Values("10", "10,FF", "10,FF,BI", "10;FF;BI;Arial", "x,0,N,Arial", ",0,N,Arial", "10,,N,Arial",
        "10,G,N,Arial", "10x,0,N,Arial", "99999999999,0,N,Arial", "-,0,N,Arial"));

} // namespace
