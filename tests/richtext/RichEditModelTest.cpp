/*
 * Exercises RichEditModel, an editing state over RichText with a selection, a typing format,
 * default attributes and a modified flag. SetRTF loads either RTF or literal text and clears the
 * flags. SetSelText and ImportText replace the selection and set the modified flag. Results are
 * read through GetPlainText, GetRTF and Content. Positions count a paragraph break as two
 * characters, CR then LF, and the text length is capped at kMaxTextLength. The last two tests
 * replay how a note is exported with its heading and how a pasted note loses its title line.
 */
#include "richtext/RichEditModel.h"

#include "RichTextTestSupport.h"
#include "richtext/RtfWriter.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using testing::ReadRtf;

// The format stores half-points, so a size of 10 points becomes 20.
CharFormat Font(std::string face, int points, bool bold = false, bool underline = false)
{
    CharFormat format;
    format.face = std::move(face);
    format.halfPoints = points * 2;
    format.bold = bold;
    format.underline = underline;
    return format;
}

ParaFormat Centred()
{
    ParaFormat format;
    format.alignment = TextAlignment::Centre;
    return format;
}

// After SetRTF and an edit set the flag, Reset must clear text, selection, paragraph format and
// the flag. It also makes the given font both the default and the typing format, so the content
// equals an empty RichText built with that font.
TEST(RichEditModelTest, ResetLeavesAnEmptyUnmodifiedControlInTheFont)
{
    RichEditModel editor;
    editor.SetRTF(R"({\rtf1\qc\b old\par text})");
    editor.SetSelection(2, 3);
    editor.SetSelText("x");
    ASSERT_TRUE(editor.Modified());

    const CharFormat font = Font("Times New Roman", 8);
    editor.Reset(font);
    EXPECT_EQ(editor.GetTextLength(), 0u);
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.SelStart(), 0u);
    EXPECT_EQ(editor.SelLength(), 0u);
    EXPECT_EQ(editor.DefaultAttributes(), font);
    EXPECT_EQ(editor.SelAttributes(), font);
    EXPECT_EQ(editor.ParagraphFormat(), ParaFormat {});
    EXPECT_EQ(editor.Content(), RichText(font));
}

TEST(RichEditModelTest, PlainTextLengthAndPositionsFollowOneRule)
{
    RichEditModel editor;
    editor.SetRTF(R"({\rtf1\ansi caf\'e9\par \u1046?\tab z\par})");
    EXPECT_EQ(editor.GetPlainText(), "caf\xE9\r\n?\tz\r\n");
    EXPECT_EQ(editor.GetPlainTextUtf8(), "café\r\nЖ\tz\r\n");
    EXPECT_EQ(editor.GetTextLength(), editor.GetPlainText().size());
    editor.SetSelection(6, 3);
    EXPECT_EQ(editor.SelText(), "?\tz");
}

// Only text starting with the header as RTF writes it is read as RTF, so a header in capitals
// stays literal text. That text takes the Arial format left by Reset, and loading clears the
// modified flag set by the typing and puts the caret at 0.
TEST(RichEditModelTest, SetRtfTakesPlainTextAsItIsAndClearsTheFlags)
{
    RichEditModel editor;
    editor.Reset(Font("Arial", 10));
    editor.SetSelText("typed");
    editor.SetRTF("{\\RTF1 not rtf\r\nsecond line");
    EXPECT_EQ(editor.GetPlainText(), "{\\RTF1 not rtf\r\nsecond line");
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.SelStart(), 0u);
    EXPECT_EQ(editor.Content().paragraphs()[0].runs[0].format, Font("Arial", 10));
}

// Font, size, centring, bold and left indent all survive GetRTF followed by SetRTF in a second
// editor.
TEST(RichEditModelTest, GetRtfGivesBackWhatSetRtfLoaded)
{
    RichEditModel editor;
    editor.SetRTF(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20\qc\b bold\b0 plain\par\pard\li720 next})");
    const RichText loaded = editor.Content();
    RichEditModel other;
    other.SetRTF(editor.GetRTF());
    EXPECT_EQ(other.Content(), loaded);
}

// Selection (4, 3) is "two". The RTF import replaces it with a bold run, runs[1], and leaves the
// caret after the insert at 4 + 3 = 7.
TEST(RichEditModelTest, ImportTextReplacesTheSelectionAsRtfOrAsPlainText)
{
    RichEditModel editor;
    editor.SetRTF("one two three");
    editor.SetSelection(4, 3);
    editor.ImportText(R"({\rtf1 {\b TWO}})");
    EXPECT_EQ(editor.GetPlainText(), "one TWO three");
    EXPECT_EQ(editor.SelStart(), 7u);
    EXPECT_TRUE(editor.Modified());
    EXPECT_TRUE(editor.Content().paragraphs()[0].runs.at(1).format.bold);

    // With a space before {\rtf1 the text is not RTF and goes in literally at the caret, position
    // 7, with nothing selected.
    editor.ImportText(" {\\rtf1 \\b x}");
    EXPECT_EQ(editor.GetPlainText(), "one TWO {\\rtf1 \\b x} three");
}

// The bold typing format reaches every paragraph the imported plain text creates, not only the
// first.
TEST(RichEditModelTest, ImportedPlainTextTakesTheTypingFormat)
{
    RichEditModel editor;
    editor.Reset(Font("Arial", 10));
    editor.SetSelAttributes(Font("Arial", 10, true), cffBold);
    editor.ImportText("a\r\nb");
    for (const Paragraph& paragraph : editor.Content().paragraphs())
        EXPECT_TRUE(paragraph.runs.at(0).format.bold);
}

// With kMaxTextLength - 2 characters loaded, any import of three or more positions throws
// EOutOfResources and leaves the content as it was. This covers "abc", its RTF form, and "\r\r",
// whose two lone CRs become two breaks of four positions. "ab" then fills the text exactly to the
// cap.
TEST(RichEditModelTest, ImportTextThatDoesNotFitFailsAndChangesNothing)
{
    RichEditModel editor;
    editor.SetRTF(std::string(RichEditModel::kMaxTextLength - 2, 'x'));
    const RichText before = editor.Content();
    editor.CaretToEnd();
    for (const char* text : { "abc", R"({\rtf1 abc})", "\r\r" }) {
        try {
            editor.ImportText(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const EOutOfResources& error) {
            EXPECT_STREQ(error.what(), "Failed to import text to RichEdit");
        }
        EXPECT_EQ(editor.Content(), before);
    }
    editor.ImportText("ab");
    EXPECT_EQ(editor.GetTextLength(), RichEditModel::kMaxTextLength);
}

// Loading never throws on overflow: RTF and plain text alike are cut at kMaxTextLength characters.
TEST(RichEditModelTest, LoadingStopsAtTheCapacity)
{
    RichEditModel editor;
    editor.SetRTF("{\\rtf1 " + std::string(RichEditModel::kMaxTextLength + 10, 'x') + "}");
    EXPECT_EQ(editor.GetTextLength(), RichEditModel::kMaxTextLength);
    editor.SetRTF(std::string(RichEditModel::kMaxTextLength + 10, 'y'));
    EXPECT_EQ(editor.GetTextLength(), RichEditModel::kMaxTextLength);
}

// Text positions: a b at 0-1, break at 2-3, c d at 4-5. A start at 3 moves down to 2 and the
// length grows to keep the end at 5. An end at 3 moves up to 4, so (1, 2) becomes 1 to 4. A start
// past the end clamps to the length, 6, with nothing selected.
TEST(RichEditModelTest, SelectionIsClampedAndNeverSplitsABreak)
{
    RichEditModel editor;
    editor.SetRTF("ab\r\ncd");
    editor.SetSelection(3, 2); // from between CR and LF
    EXPECT_EQ(editor.SelStart(), 2u);
    EXPECT_EQ(editor.SelLength(), 3u);
    editor.SetSelection(1, 2); // up to between CR and LF
    EXPECT_EQ(editor.SelLength(), 3u);
    EXPECT_EQ(editor.SelText(), "b\r\n");
    editor.SetSelection(99, 5);
    EXPECT_EQ(editor.SelStart(), 6u);
    EXPECT_EQ(editor.SelLength(), 0u);
    editor.SelectAll();
    EXPECT_EQ(editor.SelText(), "ab\r\ncd");
    editor.SetSelection(1, 1);
    editor.CaretToEnd();
    EXPECT_EQ(editor.SelStart(), 6u);
    EXPECT_EQ(editor.SelLength(), 0u);
}

TEST(RichEditModelTest, SetSelTextReplacesAndLeavesTheCaretAfterIt)
{
    RichEditModel editor;
    editor.SetRTF("abcd");
    editor.SetSelection(1, 2);
    // Five positions replace "bc": X, the two-character break, Y and byte 0x80, which reads back
    // as the euro sign. The caret lands at 1 + 5 = 6.
    editor.SetSelText("X\r\nY\x80");
    EXPECT_EQ(editor.GetPlainTextUtf8(), "aX\r\nY€d");
    EXPECT_EQ(editor.SelStart(), 6u);
    EXPECT_TRUE(editor.Modified());
}

TEST(RichEditModelTest, AttributesOfASelectionAndOfTheCaret)
{
    RichEditModel editor;
    editor.Reset(Font("Arial", 10));
    editor.SetSelText("abcdef");
    editor.SetModified(false);

    // With no selection, SetSelAttributes sets only the masked fields of the typing format. The
    // caret becomes bold but stays Arial, runs are not split, and the modified flag stays false.
    editor.SetSelection(3, 0);
    editor.SetSelAttributes(Font("Courier", 12, true), cffBold);
    EXPECT_FALSE(editor.Modified()); // only the typing format changed
    EXPECT_EQ(editor.Content().paragraphs()[0].runs.size(), 1u);
    EXPECT_TRUE(editor.SelAttributes().bold);
    EXPECT_EQ(editor.SelAttributes().face, "Arial");
    editor.SetSelText("X");
    // charFormatAt reads the character before the position, so position 4 gives the X typed at 3.
    EXPECT_TRUE(editor.Content().charFormatAt(4).bold);

    // With a selection the masked fields change on those characters and the flag is set. Unmasked
    // fields such as the 20 half-points stay, and character 3, outside the range, keeps Arial.
    editor.SetSelection(0, 2);
    editor.SetSelAttributes(Font("Courier", 12, false, true), cffFace | cffUnderline);
    EXPECT_TRUE(editor.Modified());
    const CharFormat first = editor.SelAttributes();
    EXPECT_EQ(first.face, "Courier");
    EXPECT_TRUE(first.underline);
    EXPECT_EQ(first.halfPoints, 20);
    EXPECT_EQ(editor.Content().charFormatAt(3).face, "Arial");
}

TEST(RichEditModelTest, ParagraphFormatOfTheSelection)
{
    RichEditModel editor;
    editor.SetRTF("one\r\ntwo\r\nthree");
    // Text positions: one at 0-2, break 3-4, two 5-7, break 8-9, three 10-14. The selection 1 to 6
    // reaches into two, so both first paragraphs are centred and three is not.
    editor.SetSelection(1, 5);
    editor.SetParagraphFormat(Centred());
    EXPECT_TRUE(editor.Modified());
    const auto& paragraphs = editor.Content().paragraphs();
    EXPECT_EQ(paragraphs[0].format, Centred());
    EXPECT_EQ(paragraphs[1].format, Centred());
    EXPECT_EQ(paragraphs[2].format, ParaFormat {});
    // A caret at 12 lies in three and one at 6 in two, so each reports its own paragraph's format.
    editor.SetSelection(12, 0);
    EXPECT_EQ(editor.ParagraphFormat(), ParaFormat {});
    editor.SetSelection(6, 0);
    EXPECT_EQ(editor.ParagraphFormat(), Centred());
}

TEST(RichEditModelTest, DefaultAttributesOfAnEmptyControl)
{
    RichEditModel editor;
    // Default attributes apply to text put into the empty control. Changing them later leaves text
    // already there in its old format.
    editor.SetDefaultAttributes(Font("Verdana", 9));
    editor.ImportText("x");
    EXPECT_EQ(editor.Content().paragraphs()[0].runs[0].format, Font("Verdana", 9));
    editor.SetDefaultAttributes(Font("Arial", 20));
    EXPECT_EQ(editor.Content().paragraphs()[0].runs[0].format, Font("Verdana", 9));
}

TEST(RichEditModelTest, LinesAreParagraphs)
{
    // Lines are paragraphs, so three are counted. Deleting the first line takes its following
    // break, deleting the last takes the break before it, and deleting the only line leaves one
    // empty paragraph. LineCount therefore stays 1 and index 1 throws ERangeError.
    RichEditModel editor;
    editor.SetRTF("first\r\nsecond\r\nthird");
    ASSERT_EQ(editor.LineCount(), 3u);
    EXPECT_EQ(editor.Line(1), "second");
    editor.DeleteLine(0);
    EXPECT_EQ(editor.GetPlainText(), "second\r\nthird");
    editor.DeleteLine(1);
    EXPECT_EQ(editor.GetPlainText(), "second");
    editor.DeleteLine(0);
    EXPECT_EQ(editor.GetPlainText(), "");
    EXPECT_EQ(editor.LineCount(), 1u);
    EXPECT_THROW(editor.Line(1), ERangeError);
    EXPECT_THROW(editor.DeleteLine(1), ERangeError);
}

// A note exported the way the RTF export writes each note: a heading line in its own font,
// then the body inserted as RTF, then a line break.
TEST(RichEditModelTest, HeadingThenBodyAsTheExportWritesThem)
{
    const CharFormat textFont = Font("Times New Roman", 10);
    const CharFormat heading = Font("Arial", 16, true, true);
    RichEditModel editor;
    editor.Reset(textFont);
    // Each round puts the caret at the end, resets the paragraph format, sets the heading as
    // typing format, types the title with its break, imports the body at the end and closes it
    // with a break. The RTF body ends in \par, so the closing break adds the empty paragraph seen
    // as the blank line in the expected text.
    for (const char* body : { R"({\rtf1\pard\qc centred body\par})", "plain body" }) {
        editor.CaretToEnd();
        editor.SetParagraphFormat(ParaFormat {});
        editor.SetSelAttributes(heading);
        editor.SetSelText("Title\r\n");
        editor.CaretToEnd();
        editor.ImportText(body);
        editor.SetSelText("\r\n");
    }
    EXPECT_EQ(editor.GetPlainText(), "Title\r\ncentred body\r\n\r\nTitle\r\nplain body\r\n");

    const RichText written = ReadRtf(editor.GetRTF());
    const auto& paragraphs = written.paragraphs();
    // Paragraphs read back are 0 Title, 1 centred body, 2 empty, 3 Title and 4 plain body.
    EXPECT_EQ(paragraphs[0].runs.at(0).format, heading);
    EXPECT_EQ(paragraphs[0].format, ParaFormat {});
    EXPECT_EQ(paragraphs[1].format, Centred());
    // The body named no font: it takes the format of the end of the text, where the heading
    // line's break left the text font.
    EXPECT_EQ(paragraphs[1].runs.at(0).format, textFont);
    EXPECT_EQ(paragraphs[4].runs.at(0).format, textFont);
    // The second title is back to the default paragraph format because SetParagraphFormat reset it
    // before the title was typed after the centred body.
    EXPECT_EQ(paragraphs[3].runs.at(0).format, heading);
    EXPECT_EQ(paragraphs[3].format, ParaFormat {});
}

// Pasting a note as RTF: the first line is the title and goes, the rest is the body.
TEST(RichEditModelTest, FirstLineOffTheTop)
{
    RichEditModel editor;
    editor.SetRTF(R"({\rtf1\b Title\par\b0\qc body one\par body two})");
    EXPECT_EQ(editor.Line(0), "Title");
    // Removing the title paragraph with its break must leave the body's own centring and non-bold
    // runs, checked after a write and read through GetRTF.
    editor.DeleteLine(0);
    const RichText body = ReadRtf(editor.GetRTF());
    EXPECT_EQ(body.text(), U"body one\r\nbody two");
    EXPECT_EQ(body.paragraphs()[0].format, Centred());
    EXPECT_FALSE(body.paragraphs()[0].runs[0].format.bold);
}

} // namespace
} // namespace vesk
