/*
 * Tests the rich text editor as a widget shown on screen, comparing what it holds with the RTF
 * model read back from its output. Model positions count a paragraph break as two and each
 * character as one, while the editor's own cursor counts UTF-16 units and one per break; the
 * selection tests trace how one maps onto the other. The tests also cover caret line and column,
 * loading, resetting and importing, format queries and changes, clipboard rules and the
 * typed-length limit.
 */
#include "app/KRichEdit.h"

#include "tests/richtext/RichTextTestSupport.h"
#include "util/Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

// The note editor over QTextEdit, driven as the main window and the user drive it.
namespace vesk {
namespace {

using testing::ReadRtf;

class KRichEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A visible, sized widget has a real layout, which the wrapping, scrolling and line
        // counting tests depend on.
        edit.resize(400, 300);
        edit.show();
    }

    // The editor's content as the model reads it back from its RTF.
    RichText Content() const { return ReadRtf(edit.GetRTF()); }

    // The Qt cursor position, in UTF-16 units, as opposed to the model positions that SelStart
    // gives.
    int QtPosition() const { return edit.textCursor().position(); }

    TKRichEdit edit;
};

struct CaretCase {
    int position;
    int line;
    int column;
};

TEST_F(KRichEditTest, CaretLineAndColumnCountFromTheLineStart)
{
    edit.SetRTF("a\r\nbb\r\nccc");
    // The third line starts at 1 + 2 + 2 + 2 = 7: line 2, column 0 ("3:  1" in the status bar).
    for (const CaretCase& c : { CaretCase { 0, 0, 0 }, CaretCase { 1, 0, 1 }, CaretCase { 3, 1, 0 },
             CaretCase { 5, 1, 2 }, CaretCase { 7, 2, 0 }, CaretCase { 10, 2, 3 } }) {
        edit.SetSelection(c.position, 0);
        EXPECT_EQ(edit.CaretLine(), c.line) << c.position;
        EXPECT_EQ(edit.CaretColumn(), c.column) << c.position;
    }
    // The selection start decides, not the caret at its other end.
    edit.SetSelection(3, 5);
    EXPECT_EQ(edit.CaretLine(), 1);
}

TEST_F(KRichEditTest, CaretLineCountsLaidOutLines)
{
    // Wrapping at 150 pixels splits the 200-character first paragraph over several visual lines.
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(150);
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    edit.SetRTF(words + "\r\nnext");
    const QTextBlock first = edit.document()->begin();
    // The call forces the first block to be laid out, so that its QTextLayout holds lines to
    // inspect.
    edit.document()->documentLayout()->blockBoundingRect(first);
    const QTextLayout* layout = first.layout();
    ASSERT_GT(layout->lineCount(), 2);
    const int secondLine = layout->lineAt(1).textStart();
    edit.SetSelection(secondLine + 3, 0);
    EXPECT_EQ(edit.CaretLine(), 1);
    EXPECT_EQ(edit.CaretColumn(), 3);
    // The first paragraph holds 200 characters followed by a two-position break, so position 202
    // is the start of "next". Its line number equals the first paragraph's line count, at column
    // 0.
    edit.SetSelection(static_cast<int>(words.size()) + 2, 0);
    EXPECT_EQ(edit.CaretLine(), layout->lineCount());
    EXPECT_EQ(edit.CaretColumn(), 0);
}

struct SelectionCase {
    int start;
    int length;
    int qtStart;
    int qtEnd;
    int selStart;
    int selLength;
};

TEST_F(KRichEditTest, SelectionsAreModelPositions)
{
    // "ab", break, an emoji (one position, two UTF-16 units) and "c", break, "d".
    edit.SetRTF(R"({\rtf1 ab\par \u-10179?\u-8704?c\par d})");
    // Model positions: a 0, b 1, break 2-3, emoji 4, c 5, break 6-7, d 8, which gives 9. Qt holds
    // the same text in 8 units: break 2, emoji 3-4, c 5, break 6, d 7.
    ASSERT_EQ(edit.GetTextLength(), 9);
    for (const SelectionCase& c : {
             SelectionCase { 0, 2, 0, 2, 0, 2 },
             SelectionCase { 1, 4, 1, 5, 1, 4 }, // over the break and the emoji
             SelectionCase { 2, 1, 2, 3, 2, 2 }, // half a break selects all of it
             SelectionCase { 3, 0, 2, 2, 2, 0 }, // inside a break: before it
             SelectionCase { 5, 4, 5, 8, 5, 4 },
             SelectionCase { 7, 50, 6, 8, 6, 3 }, // clamped to the content
             SelectionCase { -4, -1, 0, 0, 0, 0 },
         }) {
        edit.SetSelection(c.start, c.length);
        EXPECT_EQ(edit.textCursor().selectionStart(), c.qtStart) << c.start << "+" << c.length;
        EXPECT_EQ(edit.textCursor().selectionEnd(), c.qtEnd) << c.start << "+" << c.length;
        EXPECT_EQ(edit.SelStart(), c.selStart) << c.start << "+" << c.length;
        EXPECT_EQ(edit.SelLength(), c.selLength) << c.start << "+" << c.length;
    }
}

TEST_F(KRichEditTest, ResetLeavesAnEmptyUnmodifiedEditorThatCannotUndo)
{
    // The content, the paragraph format and the undo history are set up first, so that Reset has
    // each of them to clear.
    edit.SetRTF(R"({\rtf1\qc\li720{\*\pn\pnlvlblt{\pntxtb\'B7}} centred})");
    QTest::keyClicks(&edit, "typed");
    ASSERT_TRUE(edit.CanUndo());
    ASSERT_TRUE(edit.Modified());
    TVFont font;
    font.Name = "Courier New";
    font.Size = 10;
    font.Style = fsBold;
    edit.Reset(font);
    EXPECT_FALSE(edit.Modified());
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.GetTextLength(), 0);
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.ParagraphFormat(), ParaFormat {});
    const CharFormat typing = edit.SelAttributes();
    EXPECT_EQ(typing.face, "Courier New");
    // A 10-point font gives 20 half points, and the fsBold style gives bold in the typing format.
    EXPECT_EQ(typing.halfPoints, 20);
    EXPECT_TRUE(typing.bold);
    EXPECT_TRUE(typing.colour.automatic); // the window-text colour
    QTest::keyClicks(&edit, "x");
    EXPECT_TRUE(edit.Modified());
    EXPECT_TRUE(edit.CanUndo());
    const RichText content = Content();
    const TextRun& run = content.paragraphs().front().runs.front();
    EXPECT_EQ(run.text, U"x");
    // The first typed run carries exactly the typing format that Reset set.
    EXPECT_EQ(run.format, typing);
}

TEST_F(KRichEditTest, SetRTFLoadsUnmodifiedWithoutUndoAndTypingModifies)
{
    edit.SetRTF(R"({\rtf1 body})");
    EXPECT_FALSE(edit.Modified());
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.SelStart(), 0);
    QTest::keyClicks(&edit, "ab");
    EXPECT_TRUE(edit.Modified());
    // Loading leaves the caret at 0, so the typed text lands before the loaded body.
    EXPECT_EQ(edit.GetPlainText(), "abbody");
    edit.SetModified(false);
    EXPECT_FALSE(edit.Modified());
}

TEST_F(KRichEditTest, TabInsertsATab)
{
    edit.SetRTF(R"({\rtf1{\*\pn\pnlvlblt{\pntxtb\'B7}}item})");
    QTest::keyClick(&edit, Qt::Key_Tab);
    // Tab enters a tab character at the caret, even in a bulleted paragraph.
    EXPECT_EQ(edit.GetPlainText(), "\titem");
}

struct RoundTripCase {
    const char* rtf;
    const char* plain; // Windows-1252, what GetPlainText gives
};

TEST_F(KRichEditTest, RtfRoundTripsThroughTheEditor)
{
    for (const RoundTripCase& c : {
             // Each plain text is the Windows-1252 bytes, with "\r\n" for each break. A character
             // the code page lacks becomes a single "?", even one that takes two UTF-16 units, and
             // GetTextLength equals the byte count.
             RoundTripCase { R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80\'93\'94\par\b bold})",
                 "caf\xe9 \x80\x93\x94\r\nbold" },
             RoundTripCase {
                 R"({\rtf1 \u1055?\u1088?\u1080? \u26085?\u26412?\par \u-10179?\u-8704?})", "??? ??\r\n?" },
             // The Symbol font's "a" is the Greek alpha.
             RoundTripCase { R"({\rtf1{\fonttbl{\f0\fcharset2 Symbol;}}\f0 a\par\par})", "?\r\n\r\n" },
         }) {
        edit.SetRTF(c.rtf);
        EXPECT_EQ(Content(), ReadRtf(c.rtf)) << c.rtf;
        EXPECT_EQ(edit.GetPlainText(), c.plain) << c.rtf;
        EXPECT_EQ(edit.GetTextLength(), static_cast<int>(std::string(c.plain).size())) << c.rtf;
    }
}

TEST_F(KRichEditTest, PlainBodiesLoadAsWindows1252)
{
    // Text that is not RTF loads as Windows-1252 plain text; its "\r\n" becomes a single Qt
    // paragraph break, and GetPlainText gives back the same bytes.
    edit.SetRTF("caf\xe9\r\n\x80 line");
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("café\n€ line"));
    EXPECT_EQ(edit.GetPlainText(), "caf\xe9\r\n\x80 line");
}

TEST_F(KRichEditTest, ImportTextInsertsAtTheSelection)
{
    edit.SetRTF("head tail");
    edit.SetSelection(5, 4);
    // The import replaces "tail" at 5..8 and leaves the caret after it: 5 + 3 ("new") + 2 (break)
    // + 6 ("lines ") = 16.
    edit.ImportText("new\r\nlines ");
    EXPECT_EQ(edit.GetPlainText(), "head new\r\nlines ");
    EXPECT_EQ(edit.SelStart(), 16);
    edit.SetSelection(0, 0);
    // RTF input keeps its formatting, so the four inserted letters read as bold.
    edit.ImportText(R"({\rtf1\b bold })");
    EXPECT_EQ(edit.GetPlainText(), "bold head new\r\nlines ");
    edit.SetSelection(0, 4);
    EXPECT_TRUE(edit.SelectionConsistently(cffBold));
    EXPECT_TRUE(edit.Modified());
}

TEST_F(KRichEditTest, ImportTextPastTheLimitFailsAndKeepsTheContent)
{
    edit.SetRTF("keep");
    // Exactly the limit in length, which overflows once the four characters of "keep" are added.
    const std::string tooLong(TKRichEdit::kMaxTypedLength, 'x');
    for (const std::string& text : { tooLong, R"({\rtf1 )" + tooLong + "}" }) {
        try {
            edit.ImportText(text);
            ADD_FAILURE() << "no error";
        } catch (const EOutOfResources& error) {
            EXPECT_STREQ(error.what(), "Failed to import text to RichEdit");
        }
        EXPECT_EQ(edit.GetPlainText(), "keep");
    }
}

struct ActionCase {
    int start;
    int length;
    bool readOnly;
    bool canCopy;
    bool canDelete;
};

TEST_F(KRichEditTest, CopyAndDeleteFollowTheSelection)
{
    edit.SetRTF("abc");
    for (const ActionCase& c :
        { ActionCase { 1, 0, false, false, false }, ActionCase { 1, 1, false, true, true },
            ActionCase { 1, 1, true, true, false }, ActionCase { 0, 3, true, true, false } }) {
        edit.SetReadOnlyLook(c.readOnly);
        edit.SetSelection(c.start, c.length);
        EXPECT_EQ(edit.CanCopy(), c.canCopy) << c.start << "+" << c.length << " " << c.readOnly;
        EXPECT_EQ(edit.CanDelete(), c.canDelete) << c.start << "+" << c.length << " " << c.readOnly;
    }
}

TEST_F(KRichEditTest, CanPasteNeedsAWritableEditorAndTextOrRtf)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("text");
    EXPECT_TRUE(edit.CanPaste());
    edit.SetReadOnlyLook(true);
    EXPECT_FALSE(edit.CanPaste());
    edit.SetReadOnlyLook(false);
    // The clipboard takes ownership of each QMimeData passed to setMimeData, so these are not
    // deleted here.
    auto* rtfOnly = new QMimeData;
    rtfOnly->setData("text/rtf", R"({\rtf1 x})");
    clipboard->setMimeData(rtfOnly);
    EXPECT_TRUE(edit.CanPaste());
    auto* imageOnly = new QMimeData;
    imageOnly->setData("image/png", "png");
    clipboard->setMimeData(imageOnly);
    EXPECT_FALSE(edit.CanPaste());
}

TEST_F(KRichEditTest, ReadOnlyLookUsesTheButtonFace)
{
    const QPalette standard = QApplication::palette(&edit);
    edit.SetReadOnlyLook(true);
    EXPECT_TRUE(edit.isReadOnly());
    // The read-only look swaps the Base colour for the palette's Button colour and restores Base
    // when turned off.
    EXPECT_EQ(edit.palette().color(QPalette::Base), standard.color(QPalette::Button));
    edit.SetReadOnlyLook(false);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), standard.color(QPalette::Base));
}

TEST_F(KRichEditTest, CopyAndPasteCarryFormatsThroughRtf)
{
    edit.SetRTF(R"({\rtf1{\colortbl;\red200\green0\blue0;}plain \b\cf1 bold\par\b0\cf0\qc centre})");
    // Positions: "plain " 0-5, "bold" 6-9, break 10-11, "ce" 12-13. The clipboard's plain text
    // shows the break as a single "\n".
    edit.SetSelection(6, 8); // "bold", the break, "ce"
    edit.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_EQ(data->text(), "bold\nce");
    EXPECT_EQ(ReadRtf(data->data("text/rtf").toStdString()), Content().copy(6, 8));
    edit.CaretToEnd();
    const RichText before = Content();
    edit.paste();
    RichText expected = before;
    // Pasting at the end must add the same eight positions that copy(6, 8) takes from the model,
    // and it leaves the caret after them.
    expected.insert(before.length(), before.copy(6, 8));
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(edit.SelStart(), static_cast<int>(expected.length()));
}

TEST_F(KRichEditTest, PlainTextPasteTakesTheTypingFormat)
{
    edit.SetRTF(R"({\rtf1\i slanted})");
    edit.CaretToEnd();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(" more\nПривет"));
    edit.paste();
    // The pasted text takes the italic typing format at the caret, its "\n" becomes "\r\n", and
    // each of the six characters outside the code page becomes "?".
    EXPECT_EQ(edit.GetPlainText(), "slanted more\r\n??????");
    edit.SetSelection(0, edit.GetTextLength());
    EXPECT_TRUE(edit.SelectionConsistently(cffItalic));
}

struct ConsistencyCase {
    int start;
    int length;
    unsigned mask;
    bool expected;
};

TEST_F(KRichEditTest, SelectionConsistentlyAsksForTheStyleOverTheWholeSelection)
{
    // "bold " bold, "both" bold and italic, " plain", then a bold line.
    edit.SetRTF(R"({\rtf1\b bold \i both\b0\i0  plain\par\b line})");
    for (const ConsistencyCase& c : {
             ConsistencyCase { 0, 4, cffBold, true },
             ConsistencyCase { 0, 4, cffItalic, false },
             ConsistencyCase { 0, 9, cffBold, true },
             ConsistencyCase { 0, 9, cffBold | cffItalic, false },
             ConsistencyCase { 5, 4, cffBold | cffItalic, true },
             ConsistencyCase { 5, 5, cffBold, false },
             ConsistencyCase { 0, 9, cffUnderline, false },
             ConsistencyCase { 15, 6, cffBold, true }, // the break and the bold line
             ConsistencyCase { 2, 0, cffBold, true }, // no selection: the typing format
             ConsistencyCase { 12, 0, cffBold, false },
             ConsistencyCase { 0, 4, 0, false },
         }) {
        edit.SetSelection(c.start, c.length);
        EXPECT_EQ(edit.SelectionConsistently(c.mask), c.expected)
            << c.start << "+" << c.length << " " << c.mask;
    }
}

TEST_F(KRichEditTest, SelAttributesChangeOnlyTheMaskedFieldsOfTheSelection)
{
    edit.SetRTF(
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue255;}\f0\fs20\cf1 one two\par three})");
    // "one " 0-3, "two" 4-6, break 7-8.
    edit.SetSelection(4, 5); // "two", the break
    CharFormat change;
    change.bold = true;
    change.halfPoints = 40;
    // The mask is bold and colour, so the 40 half points are ignored and the size stays at 20. The
    // change's default automatic colour replaces the blue.
    edit.SetSelAttributes(change, cffBold | cffColour);
    RichText expected = ReadRtf(
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue255;}\f0\fs20\cf1 one two\par three})");
    expected.setCharFormat(4, 5, change, cffBold | cffColour);
    EXPECT_EQ(Content(), expected);
    const CharFormat selected = edit.SelAttributes();
    EXPECT_TRUE(selected.bold);
    EXPECT_TRUE(selected.colour.automatic);
    EXPECT_EQ(selected.halfPoints, 20);
    EXPECT_EQ(selected.face, "Arial");
    EXPECT_TRUE(edit.Modified());
    EXPECT_TRUE(edit.CanUndo());
}

TEST_F(KRichEditTest, SelAttributesWithoutSelectionSetTheTypingFormat)
{
    edit.SetRTF("ab");
    edit.SetSelection(1, 0);
    CharFormat change;
    change.underline = true;
    // With no selection only the typing format changes, so the content and the modified flag stay
    // as they were.
    edit.SetSelAttributes(change, cffUnderline);
    EXPECT_FALSE(edit.Modified());
    QTest::keyClicks(&edit, "u");
    edit.SetSelection(1, 1);
    EXPECT_TRUE(edit.SelAttributes().underline);
    EXPECT_TRUE(edit.SelectionConsistently(cffUnderline));
    edit.SetSelection(0, 1);
    // Only the character typed after the change is underlined, not the "a" before it.
    EXPECT_FALSE(edit.SelAttributes().underline);
}

TEST_F(KRichEditTest, ParagraphFormatCoversTheParagraphsTheSelectionTouches)
{
    // Positions: "one" 0-2, break 3-4, "two" 5-7, break 8-9, "three" 10-14.
    edit.SetRTF("one\r\ntwo\r\nthree");
    ParaFormat format;
    format.alignment = TextAlignment::Right;
    format.leftIndent = 720;
    format.firstLineIndent = -360;
    format.bullet = true;
    format.tabStops = { 1440, 2880 };
    edit.SetSelection(1, 4); // into "two"... ends at its start, which stays as it was
    edit.SetParagraphFormat(format);
    EXPECT_EQ(edit.ParagraphFormat(), format);
    edit.SetSelection(6, 0);
    EXPECT_EQ(edit.ParagraphFormat(), ParaFormat {});
    // 6..10 reaches into "three", so paragraphs 1 and 2 both change, and paragraph 0 keeps its
    // earlier format.
    edit.SetSelection(6, 5);
    edit.SetParagraphFormat(format);
    const RichText content = Content();
    EXPECT_EQ(content.paragraphs()[0].format, format);
    EXPECT_EQ(content.paragraphs()[1].format, format);
    EXPECT_EQ(content.paragraphs()[2].format, format);
    format.bullet = false;
    edit.SetSelection(0, 0);
    // A caret with no selection changes only its own paragraph, so paragraph 1 keeps its bullet.
    edit.SetParagraphFormat(format);
    EXPECT_EQ(Content().paragraphs()[0].format, format);
    EXPECT_TRUE(Content().paragraphs()[1].format.bullet);
}

TEST_F(KRichEditTest, ScrollingRaisesTheScrollEvents)
{
    std::string lines;
    // Two hundred lines overflow the 300-pixel widget, so the vertical scroll bar has a range.
    for (int i = 0; i < 200; ++i)
        lines += "line\r\n";
    edit.SetRTF(lines);
    QSignalSpy vertical(&edit, &TKRichEdit::OnVScroll);
    QSignalSpy horizontal(&edit, &TKRichEdit::OnHScroll);
    ASSERT_GT(edit.verticalScrollBar()->maximum(), 0);
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    // One programmatic change of the vertical value raises exactly one vertical event and no
    // horizontal one.
    EXPECT_EQ(vertical.count(), 1);
    EXPECT_EQ(horizontal.count(), 0);
}

TEST_F(KRichEditTest, TypingStopsAtTheLimit)
{
    std::string body;
    const std::string line(98, 'x');
    // The body is made of 98-character lines plus two-position breaks, 100 positions each, then
    // padded with "y" to three below the limit.
    while (body.size() + line.size() + 2 <= TKRichEdit::kMaxTypedLength - 3)
        body += line + "\r\n";
    body.append(TKRichEdit::kMaxTypedLength - 3 - body.size(), 'y');
    edit.SetRTF(body);
    ASSERT_EQ(edit.GetTextLength(), TKRichEdit::kMaxTypedLength - 3);
    edit.CaretToEnd();
    QTest::keyClick(&edit, Qt::Key_Return); // two positions: fits
    // The break brings the length to one below the limit, so only "a" of "abc" is taken.
    QTest::keyClicks(&edit, "abc"); // one more fits
    EXPECT_EQ(edit.GetTextLength(), TKRichEdit::kMaxTypedLength);
    QGuiApplication::clipboard()->setText("z");
    edit.paste();
    // At the limit even a one-character paste is refused.
    EXPECT_EQ(edit.GetTextLength(), TKRichEdit::kMaxTypedLength);
    // Typing over a selection frees its room first.
    edit.SetSelection(0, 2);
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(edit.GetTextLength(), TKRichEdit::kMaxTypedLength);
    // "ab" replaces the two selected x's, so the length stays at the limit and the text starts
    // "abx".
    EXPECT_EQ(edit.GetPlainText().substr(0, 3), "abx");
}

} // namespace
} // namespace vesk
