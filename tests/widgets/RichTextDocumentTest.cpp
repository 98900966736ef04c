/*
 * Runs RichText values, mostly parsed from RTF by ReadRtf, through RichTextDocument into a
 * QTextDocument and back, and expects the same model. One converter does both steps at the same
 * resolution. Other tests read Qt's formats directly to check the units, bullets becoming shared
 * lists, insertion at a cursor, the mapping of positions between the model and Qt, and the mask
 * that Apply honours.
 */
#include "widgets/RichTextDocument.h"

#include "richtext/RtfWriter.h"
#include "tests/richtext/RichTextTestSupport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

// The rich-text model carried into a QTextDocument and back.
namespace vesk {
namespace {

using testing::ReadRtf;

// A resolution other than 96, so that a conversion that forgets the device shows.
constexpr double kDpi = 120.0;

// One converter serves both Load and Read, so both use the same dpi; the document lives only for
// the call.
RichText ThereAndBack(const RichText& text, double dpi = kDpi)
{
    const RichTextDocument convert(dpi);
    QTextDocument document;
    convert.Load(document, text);
    return convert.Read(document);
}

struct Sample {
    const char* name;
    const char* rtf;
};

// Lets gtest name a failing parameter by its sample name instead of dumping its bytes.
void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.name;
}

class RichTextDocumentRoundTrip : public ::testing::TestWithParam<Sample> { };

TEST_P(RichTextDocumentRoundTrip, KeepsTheModel)
{
    const RichText before = ReadRtf(GetParam().rtf);
    // On a mismatch, prints the round-tripped text as RTF to show what changed.
    EXPECT_EQ(ThereAndBack(before), before) << RtfWriter::write(ThereAndBack(before));
}

// Odd values test the conversion through pixels: at 120 dpi a pixel is 12 twips, so li1441 is
// about 120.08 pixels and must still come back as 1441. Font sizes are in half points: fs31 is
// 15.5 pt, fs144 is 72 pt.
const Sample kSamples[] = {
    { "Plain", R"({\rtf1 Hello world})" },
    { "Empty", R"({\rtf1 })" },
    { "Styles", R"({\rtf1 a\b b\i c\ul d\strike e\b0\i0\ulnone\strike0 f})" },
    { "FacesAndSizes",
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}{\f2\fcharset2 Symbol;}}\f0\fs20 a\f1\fs31 b\f2\fs144 c})" },
    { "NonAsciiFaceName", R"({\rtf1{\fonttbl{\f0\fcharset204 \'c0\'f0\'e8\'e0\'eb;}}\f0 x})" },
    { "Colours",
        R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue0;}\cf1 red\cf0 auto\cf2 black})" },
    { "Alignments", R"({\rtf1\ql l\par\qr r\par\qc c\par\qj j})" },
    { "Indents",
        R"({\rtf1\li720\ri360\fi-360 hanging\par\pard\li1441\fi15 odd twips\par\pard\fi-200 negative})" },
    { "Spacing", R"({\rtf1\sb120\sa240 spaced\par\pard\sb1 odd\par\pard none})" },
    { "TabStops", R"({\rtf1\tx720\tx1440\tx5000 a\tab b\tab c\par\pard\tx1 d})" },
    { "Bullets",
        R"({\rtf1{\*\pn\pnlvlblt{\pntxtb\'B7}}\fi-360\li720 one\par{\*\pn\pnlvlblt{\pntxtb\'B7}}\fi-360\li720 two\par)"
        R"(\pard plain\par{\*\pn\pnlvlblt{\pntxtb\'B7}}\li0 three})" },
    { "EmptyParagraphsKeepTheirMark", R"({\rtf1\b\fs40 \par\b0\fs16\i \par\i0 x})" },
    { "Windows1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93quoted\'94 \'85})" },
    { "Unicode",
        R"({\rtf1 \u1055?\u1088?\u1080?\u1074?\u1077?\u1090? \u26085?\u26412? \u55357?\u56832? end})" },
    { "StructureCharacters", R"({\rtf1 tab\tab nbsp\~ soft\-hyphen \u8232? line sep})" },
};

// Uses each sample's name as the test name.
INSTANTIATE_TEST_SUITE_P(Samples, RichTextDocumentRoundTrip, ::testing::ValuesIn(kSamples),
    [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.name); });

TEST(RichTextDocumentTest, FilesOfOtherProgramsRoundTrip)
{
    for (const char* name : { "tika_testRTF.rtf", "tika_testRTFListMicrosoftWord.rtf", "rtfpipe_ListWord.rtf",
             "tika_testRTFVarious.rtf", "tika_testRTF-ms932.rtf", "striprtf_unicode.rtf",
             "rtfpipe_os_x_text_edit_faces_mixed.rtf" }) {
        const RichText before = ReadRtf(testing::RtfFile(name));
        // A file read as empty would round-trip trivially, so its length is checked first.
        ASSERT_GT(before.length(), 0u) << name;
        EXPECT_EQ(ThereAndBack(before), before) << name;
    }
}

TEST(RichTextDocumentTest, QtShowsWhatTheModelSays)
{
    // Worked values: li1440 is an inch, 120 pixels; ri720 and fi-720 are half that; tx2880 is two
    // inches, 240 pixels; fs30 is 15 points. The second paragraph starts with pard and plain,
    // which reset it.
    const RichText text = ReadRtf(R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red10\green20\blue30;})"
                                  R"(\qc\li1440\ri720\fi-720\tx2880\f0\fs30\b\cf1 x\par\pard\plain y})");
    QTextDocument document;
    RichTextDocument(kDpi).Load(document, text);
    ASSERT_EQ(document.blockCount(), 2);
    const QTextBlock first = document.begin();
    const QTextBlockFormat paragraph = first.blockFormat();
    EXPECT_EQ(paragraph.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // An inch is kDpi pixels.
    EXPECT_DOUBLE_EQ(paragraph.leftMargin(), kDpi);
    EXPECT_DOUBLE_EQ(paragraph.rightMargin(), kDpi / 2);
    EXPECT_DOUBLE_EQ(paragraph.textIndent(), -kDpi / 2);
    ASSERT_EQ(paragraph.tabPositions().size(), 1);
    EXPECT_DOUBLE_EQ(paragraph.tabPositions().front().position, 2 * kDpi);
    const QTextCharFormat character = first.begin().fragment().charFormat();
    EXPECT_EQ(character.fontFamilies().toStringList(), QStringList { "Arial" });
    // Point size is not scaled by the dpi.
    EXPECT_DOUBLE_EQ(character.fontPointSize(), 15.0);
    EXPECT_EQ(character.fontWeight(), QFont::Bold);
    EXPECT_EQ(character.foreground().color(), QColor(10, 20, 30));
    // The automatic colour leaves the text to the palette.
    EXPECT_FALSE(first.next().begin().fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(first.next().blockFormat().leftMargin(), 0);
}

TEST(RichTextDocumentTest, ConsecutiveBulletsShareOneList)
{
    ParaFormat bullet;
    bullet.bullet = true;
    RichText text;
    // Breaks are CR LF, two model characters each: a is at 0, b at 3, c at 6 and d at 9, for a
    // length of 10.
    text.insertText(0, U"a\r\nb\r\nc\r\nd", {});
    text.setParaFormat(0, 6, bullet); // a and b
    text.setParaFormat(text.length() - 1, 1, bullet); // d
    QTextDocument document;
    RichTextDocument(kDpi).Load(document, text);
    const QTextBlock a = document.begin();
    ASSERT_NE(a.textList(), nullptr);
    EXPECT_EQ(a.next().textList(), a.textList());
    // The plain paragraph c ends the list; d gets a list again.
    EXPECT_EQ(a.next().next().textList(), nullptr);
    EXPECT_NE(document.lastBlock().textList(), nullptr);
    EXPECT_EQ(a.textList()->format().style(), QTextListFormat::ListDisc);
}

TEST(RichTextDocumentTest, InsertJoinsParagraphsAsTheModelDoes)
{
    RichText target = ReadRtf(R"({\rtf1\qr right side\par\pard\qc centre})");
    const RichText piece = ReadRtf(R"({\rtf1\li720 one\par\pard\qj two\par\pard three})");
    const std::size_t at = 5; // "right| side"
    QTextDocument document;
    const RichTextDocument convert(kDpi);
    convert.Load(document, target);
    QTextCursor cursor(&document);
    cursor.setPosition(RichTextDocument::PositionToQt(document, at));
    // Insert leaves the cursor after the piece; its position must map back to the end that the
    // model's own insert reports.
    convert.Insert(cursor, piece);
    const std::size_t end = target.insert(at, piece);
    EXPECT_EQ(convert.Read(document), target);
    EXPECT_EQ(RichTextDocument::PositionFromQt(document, cursor.position()), end);
}

TEST(RichTextDocumentTest, StructureCharactersStayInTheirParagraph)
{
    RichText text;
    // U+2029 is what QTextDocument uses between blocks, and U+FDD0 is a noncharacter; once loaded,
    // neither splits the block, and both read back as U+FFFD.
    text.insertText(0, U"a\u2029b\uFDD0c", {});
    QTextDocument document;
    RichTextDocument(kDpi).Load(document, text);
    EXPECT_EQ(document.blockCount(), 1);
    EXPECT_EQ(RichTextDocument(kDpi).Read(document).text(), U"a\uFFFDb\uFFFDc");
}

// model counts code points in the model; qt is the QTextDocument position it maps to.
struct PositionCase {
    const char32_t* text;
    std::size_t model;
    int qt;
    std::size_t back; // the model position the Qt one maps back to
};

TEST(RichTextDocumentTest, PositionsCountBreaksTwiceAndCodePointsOnce)
{
    // "ab", break, an emoji (two UTF-16 units) and "c", break, "d".
    const PositionCase cases[] = {
        { U"ab\r\n\U0001F600c\r\nd", 0, 0, 0 },
        { U"ab\r\n\U0001F600c\r\nd", 2, 2, 2 },
        { U"ab\r\n\U0001F600c\r\nd", 3, 2, 2 }, // between CR and LF: before the break
        { U"ab\r\n\U0001F600c\r\nd", 4, 3, 4 },
        { U"ab\r\n\U0001F600c\r\nd", 5, 5, 5 },
        { U"ab\r\n\U0001F600c\r\nd", 6, 6, 6 },
        { U"ab\r\n\U0001F600c\r\nd", 8, 7, 8 },
        { U"ab\r\n\U0001F600c\r\nd", 9, 8, 9 },
        { U"ab\r\n\U0001F600c\r\nd", 99, 8, 9 }, // past the end: the end
        { U"", 0, 0, 0 },
        { U"\r\n\r\n", 4, 2, 4 },
    };
    for (const PositionCase& c : cases) {
        RichText text;
        text.insertText(0, c.text, {});
        QTextDocument document;
        RichTextDocument(kDpi).Load(document, text);
        EXPECT_EQ(RichTextDocument::PositionToQt(document, c.model), c.qt) << c.model;
        EXPECT_EQ(RichTextDocument::PositionFromQt(document, c.qt), c.back) << c.qt;
        // The document's length counts each break as two, as the model does.
        EXPECT_EQ(RichTextDocument::Length(document), text.length());
    }
}

TEST(RichTextDocumentTest, APositionInsideABreakMovesUpWhenAsked)
{
    RichText text;
    text.insertText(0, U"ab\r\ncd", {});
    QTextDocument document;
    RichTextDocument(kDpi).Load(document, text);
    // Position 3 lies between CR and LF: false gives the Qt position before the break, true the
    // one after it, where cd starts.
    EXPECT_EQ(RichTextDocument::PositionToQt(document, 3, false), 2);
    EXPECT_EQ(RichTextDocument::PositionToQt(document, 3, true), 3);
}

TEST(RichTextDocumentTest, ApplyChangesOnlyTheMaskedFields)
{
    CharFormat start;
    start.face = "Arial";
    start.bold = true;
    start.colour = TextColour::Rgb(1, 2, 3);
    start.charset = kSymbolCharset;
    QTextCharFormat format = RichTextDocument::ToQt(start);
    CharFormat change;
    change.italic = true;
    // face and bold are outside the mask and stay; italic, colour and charset are in it, so colour
    // and charset take the defaults of change, and the automatic colour leaves no foreground
    // brush.
    RichTextDocument::Apply(format, change, cffItalic | cffColour | cffCharset);
    CharFormat expected = start;
    expected.italic = true;
    expected.colour = TextColour {};
    expected.charset = kAnsiCharset;
    EXPECT_EQ(RichTextDocument::FromQt(format, CharFormat {}), expected);
    EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
}

} // namespace
} // namespace vesk
