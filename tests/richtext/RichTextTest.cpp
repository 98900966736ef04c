/*
 * Tests RichText, a list of paragraphs, each with a paragraph format and runs of text in one
 * character format. A position counts each character as one and each paragraph break as two, CR
 * then LF. locate and snap map positions to paragraph and offset and move them out of a break. The
 * edits keep adjacent equal runs joined. The tests check which paragraph format survives when text
 * joins paragraphs or splits them.
 */
#include "richtext/RichText.h"

#include "RichTextTestSupport.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using testing::U32;

CharFormat Bold()
{
    CharFormat format;
    format.bold = true;
    return format;
}

ParaFormat Centred()
{
    ParaFormat format;
    format.alignment = TextAlignment::Centre;
    return format;
}

// "ab", an empty paragraph, "cd": positions 0-1 a b, 2-3 break, 4-5 break, 6-7 c d.
RichText ThreeParagraphs()
{
    RichText text;
    text.insertText(0, U"ab\r\n\r\ncd", CharFormat {});
    return text;
}

TEST(RichTextTest, BreaksCountTwoAndThePlainTextIndexesPositions)
{
    const RichText text = ThreeParagraphs();
    EXPECT_EQ(text.paragraphs().size(), 3u);
    EXPECT_EQ(text.length(), 8u);
    EXPECT_EQ(text.text(), U"ab\r\n\r\ncd");
    EXPECT_EQ(text.text(6, 2), U"cd");
    EXPECT_EQ(text.ansiText(), "ab\r\n\r\ncd");
}

// A position inside a break (3, 5) locates at the end of its paragraph. snap moves it down to the
// CR or up past the LF. Positions past the end clamp to 8, the end of cd.
TEST(RichTextTest, LocateAndSnap)
{
    using Location = RichText::Location;
    const RichText text = ThreeParagraphs();
    const struct {
        std::size_t position;
        Location at;
        std::size_t down;
        std::size_t up;
    } cases[] = {
        { 0, { 0, 0 }, 0, 0 },
        { 2, { 0, 2 }, 2, 2 },
        { 3, { 0, 2 }, 2, 4 }, // between CR and LF
        { 4, { 1, 0 }, 4, 4 },
        { 5, { 1, 0 }, 4, 6 },
        { 6, { 2, 0 }, 6, 6 },
        { 8, { 2, 2 }, 8, 8 },
        { 99, { 2, 2 }, 8, 8 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text.locate(c.position), c.at) << c.position;
        EXPECT_EQ(text.snap(c.position, false), c.down) << c.position;
        EXPECT_EQ(text.snap(c.position, true), c.up) << c.position;
    }
    EXPECT_EQ(text.position({ 2, 1 }), 7u);
    EXPECT_EQ(text.position({ 1, 0 }), 4u);
}

TEST(RichTextTest, InsertTextBreaksAtEveryLineEndAndDropsNul)
{
    RichText text;
    text.insertText(0, U"ab", CharFormat {});
    // The explicit length 11 keeps the embedded NUL in the string. CR LF, a lone CR and a lone LF
    // each become one two-position break, and the NUL is dropped. The returned end is 1 + x + 2 +
    // y + 2 + z + 2 + wv = 12, the position after the insert.
    const std::size_t end = text.insertText(1, std::u32string(U"x\r\ny\rz\nw\0v", 11), Bold());
    EXPECT_EQ(text.text(), U"ax\r\ny\r\nz\r\nwvb");
    EXPECT_EQ(end, 12u);
    ASSERT_EQ(text.paragraphs().size(), 4u);
    ASSERT_EQ(text.paragraphs()[3].runs.size(), 2u);
    EXPECT_EQ(text.paragraphs()[3].runs[0].text, U"wv");
    EXPECT_TRUE(text.paragraphs()[3].runs[0].format.bold);
    EXPECT_FALSE(text.paragraphs()[3].runs[1].format.bold);
}

TEST(RichTextTest, NewParagraphsOfPlainTextKeepTheParagraphFormat)
{
    // New paragraphs made by plain text copy the format of the paragraph they split from, here the
    // centred initial one.
    RichText text(CharFormat {}, Centred());
    text.insertText(0, U"one\r\ntwo", CharFormat {});
    for (const Paragraph& paragraph : text.paragraphs())
        EXPECT_EQ(paragraph.format, Centred());
}

TEST(RichTextTest, InsertedParagraphsBringTheirFormatsAndTheTailKeepsItsOwn)
{
    RichText target;
    target.insertText(0, U"xy", CharFormat {});
    RichText incoming(CharFormat {}, Centred());
    incoming.insertText(0, U"A\r\nB", Bold());

    // insert returns the position after the inserted text: 1 + A + break + B = 5, with the tail y
    // joining the last inserted paragraph.
    const std::size_t end = target.insert(1, incoming);
    EXPECT_EQ(target.text(), U"xA\r\nBy");
    EXPECT_EQ(end, 5u);
    // The first mark is the inserted one, the last the target's own.
    EXPECT_EQ(target.paragraphs()[0].format, Centred());
    EXPECT_EQ(target.paragraphs()[1].format, ParaFormat {});
}

TEST(RichTextTest, InsertingOneParagraphKeepsTheTargetFormat)
{
    // A single inserted paragraph brings no paragraph format, so the target stays centred and
    // holds three runs: x, bold A, y.
    RichText target(CharFormat {}, Centred());
    target.insertText(0, U"xy", CharFormat {});
    RichText incoming;
    incoming.insertText(0, U"A", Bold());
    target.insert(1, incoming);
    EXPECT_EQ(target.text(), U"xAy");
    EXPECT_EQ(target.paragraphs()[0].format, Centred());
    EXPECT_EQ(target.paragraphs()[0].runs.size(), 3u);
}

TEST(RichTextTest, EraseAcrossABreakKeepsTheSecondParagraphsFormat)
{
    RichText text;
    text.insertText(0, U"ab\r\ncd", CharFormat {});
    // A caret at 4, the start of cd, centres only the second paragraph.
    text.setParaFormat(4, 0, Centred());
    // The joined paragraph ad takes the format of the second, centred one.
    text.erase(1, 4); // "b", the break, "c"
    EXPECT_EQ(text.text(), U"ad");
    EXPECT_EQ(text.paragraphs()[0].format, Centred());
}

TEST(RichTextTest, EraseThatEndsInsideABreakTakesTheWholeBreak)
{
    RichText text = ThreeParagraphs();
    // The range 1 to 3 ends inside the first break and widens to 4, so the whole break goes and a
    // joins the empty paragraph.
    text.erase(1, 2); // "b" and the CR of the first break
    EXPECT_EQ(text.text(), U"a\r\ncd");
}

TEST(RichTextTest, CopyThenInsertRestoresTheText)
{
    RichText text = ThreeParagraphs();
    text.setCharFormat(1, 6, Bold(), cffBold);
    const RichText before = text;
    const RichText piece = text.copy(1, 6);
    EXPECT_EQ(piece.text(), U"b\r\n\r\nc");
    text.erase(1, 6);
    EXPECT_EQ(text.text(), U"ad");
    text.insert(1, piece);
    // The comparison covers runs and paragraph formats as well as text, so the bold range must
    // also be restored.
    EXPECT_EQ(text, before);
}

TEST(RichTextTest, CharFormatChangesSplitRunsAndUndoingThemJoinsThemAgain)
{
    RichText text;
    text.insertText(0, U"abcdef", CharFormat {});
    text.setCharFormat(2, 2, Bold(), cffBold);
    ASSERT_EQ(text.paragraphs()[0].runs.size(), 3u);
    EXPECT_EQ(text.paragraphs()[0].runs[1].text, U"cd");
    EXPECT_TRUE(text.paragraphs()[0].runs[1].format.bold);

    CharFormat italicOnly;
    italicOnly.italic = true;
    italicOnly.bold = true; // not in the mask, so it must not spread
    // Only masked fields change, so an unmasked bold in the source must not reach the first run.
    text.setCharFormat(0, 6, italicOnly, cffItalic);
    EXPECT_FALSE(text.paragraphs()[0].runs[0].format.bold);
    EXPECT_TRUE(text.paragraphs()[0].runs[0].format.italic);

    // Clearing bold and italic over the whole text makes every run equal again, and equal
    // neighbours merge back into one run.
    text.setCharFormat(0, 6, CharFormat {}, cffBold | cffItalic);
    ASSERT_EQ(text.paragraphs()[0].runs.size(), 1u);
    EXPECT_EQ(text.paragraphs()[0].runs[0].format, CharFormat {});
}

TEST(RichTextTest, ParagraphFormatCoversTheParagraphsTheRangeTouches)
{
    RichText text = ThreeParagraphs();
    text.setParaFormat(1, 3, Centred()); // ends at the start of the empty paragraph
    EXPECT_EQ(text.paragraphs()[0].format, Centred());
    EXPECT_EQ(text.paragraphs()[1].format, ParaFormat {});
    text.setParaFormat(7, 0, Centred()); // a caret formats its own paragraph
    EXPECT_EQ(text.paragraphs()[2].format, Centred());
}

TEST(RichTextTest, TypingFormatComesFromTheCharacterBeforeTheCaret)
{
    RichText text(Bold());
    // In an empty paragraph the format comes from the constructor's format.
    EXPECT_TRUE(text.charFormatAt(0).bold); // empty paragraph: its mark
    text.insertText(0, U"ab", CharFormat {});
    text.setCharFormat(1, 1, Bold(), cffBold);
    EXPECT_FALSE(text.charFormatAt(0).bold); // start: the first character
    EXPECT_FALSE(text.charFormatAt(1).bold);
    // Position 2 reads character 1, the bold b.
    EXPECT_TRUE(text.charFormatAt(2).bold);
}

TEST(RichTextTest, AnsiTextReplacesWhatWindows1252Lacks)
{
    RichText text;
    text.insertText(0, U32("€é Жx 😀"), CharFormat {});
    // Characters outside Windows-1252, including the one beyond 16 bits, become one '?' each,
    // while utf8Text keeps them all.
    EXPECT_EQ(text.ansiText(), "\x80\xE9 ?x ?");
    EXPECT_EQ(text.utf8Text(), "€é Жx 😀");
}

TEST(RichTextTest, FromParagraphsJoinsEqualRunsAndKeepsOneParagraph)
{
    std::vector<Paragraph> paragraphs(1);
    paragraphs[0].runs = { { U"a", CharFormat {} }, { U"", Bold() }, { U"b", CharFormat {} } };
    // The empty bold run between a and b is dropped and the equal neighbours join, and an empty
    // list still gives one paragraph.
    const RichText text = RichText::fromParagraphs(std::move(paragraphs));
    ASSERT_EQ(text.paragraphs()[0].runs.size(), 1u);
    EXPECT_EQ(text.paragraphs()[0].runs[0].text, U"ab");
    EXPECT_EQ(RichText::fromParagraphs({}).paragraphs().size(), 1u);
}

} // namespace
} // namespace vesk
