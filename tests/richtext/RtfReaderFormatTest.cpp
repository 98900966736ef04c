/*
 * Reads short RTF snippets through ReadRtf, or through RtfReader::read where the output limit
 * matters, and inspects the RichText that results: the CharFormat of runs and the ParaFormat and
 * mark format of paragraphs. FormatOf finds a run by its exact text. Each case therefore gives
 * differently formatted pieces their own letters and relies on the reader starting a new run at
 * every change of format. The cases cover switching styles on and off, group scoping, font and
 * colour tables, clamping of absurd values, bullets from numbering groups and where the output
 * limit cuts.
 */
#include "RichTextTestSupport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

// The character and paragraph formats the reader takes from RTF.
namespace vesk {
namespace {

using testing::ReadRtf;

// at() makes a missing paragraph throw rather than index past the vector. A run count other than
// one records a failure, but the first run is still returned.
const TextRun& OnlyRun(const RichText& text, std::size_t paragraph = 0)
{
    const auto& runs = text.paragraphs().at(paragraph).runs;
    EXPECT_EQ(runs.size(), 1u);
    return runs.front();
}

// The format of the run holding the given text.
CharFormat FormatOf(const RichText& text, std::u32string_view piece)
{
    // Scans paragraphs and runs in order and returns the first run whose whole text equals piece.
    // A piece that is only part of a run is not found.
    for (const Paragraph& paragraph : text.paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text == piece)
                return run.format;
        }
    }
    // The failure is recorded and a default CharFormat returned, so the caller's checks still run
    // and report against the defaults.
    ADD_FAILURE() << "no run holds the text";
    return {};
}

TEST(RtfReaderFormatTest, StyleWordsSwitchOnAndOff)
{
    const RichText text = ReadRtf(R"({\rtf1\b B\b0 \i I\i0 \ul U\ulnone \strike S\strike0 \uldb W\ul0 P})");
    EXPECT_TRUE(FormatOf(text, U"B").bold);
    EXPECT_TRUE(FormatOf(text, U"I").italic);
    EXPECT_TRUE(FormatOf(text, U"U").underline);
    EXPECT_TRUE(FormatOf(text, U"S").strikeOut);
    EXPECT_TRUE(FormatOf(text, U"W").underline);
    EXPECT_EQ(FormatOf(text, U"P"), CharFormat {});
}

TEST(RtfReaderFormatTest, GroupsRestoreTheFormatAndPlainResetsIt)
{
    // The group restores the format it began with, so c loses b's bold. \plain after d drops
    // italic and bold together, back to CharFormat defaults.
    const RichText text = ReadRtf(R"({\rtf1 a{\b\i b}c\b\i d\plain e})");
    EXPECT_FALSE(FormatOf(text, U"a").bold);
    EXPECT_TRUE(FormatOf(text, U"b").bold);
    EXPECT_FALSE(FormatOf(text, U"c").bold);
    EXPECT_TRUE(FormatOf(text, U"d").italic);
    EXPECT_EQ(FormatOf(text, U"e"), CharFormat {});
}

TEST(RtfReaderFormatTest, FontSizeColourAndFace)
{
    // The colour table's empty first entry is automatic, so \cf0 means automatic and \cf2 names
    // the third entry. \cf9 after \cf1 replaces red instead of keeping it. \fs31 shows that odd
    // half-point sizes are kept.
    const RichText text
        = ReadRtf(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fcharset204 Courier New;}})"
                  R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue128;})"
                  R"(\f0\fs20 a\f1\fs31\cf2 b\cf0 c\cf1\cf9\i d})");
    const CharFormat a = FormatOf(text, U"a");
    EXPECT_EQ(a.face, "Arial");
    EXPECT_EQ(a.halfPoints, 20);
    EXPECT_EQ(a.charset, kAnsiCharset);
    EXPECT_TRUE(a.colour.automatic);
    const CharFormat b = FormatOf(text, U"b");
    EXPECT_EQ(b.face, "Courier New");
    EXPECT_EQ(b.charset, 204);
    EXPECT_EQ(b.halfPoints, 31);
    EXPECT_EQ(b.colour, TextColour::Rgb(0, 0, 128));
    EXPECT_TRUE(FormatOf(text, U"c").colour.automatic);
    EXPECT_TRUE(FormatOf(text, U"d").colour.automatic); // beyond the table
}

TEST(RtfReaderFormatTest, WithoutAFontTableTheDefaultsHold)
{
    CharFormat defaults;
    defaults.face = "Times New Roman";
    defaults.halfPoints = 16;
    defaults.italic = true;
    // Without a font table, \f3 names nothing and changes nothing. a and b therefore share one
    // format and merge into the single run.
    const RichText text = ReadRtf(R"({\rtf1 a\f3 b})", defaults);
    EXPECT_EQ(OnlyRun(text).format, defaults);
}

TEST(RtfReaderFormatTest, DefaultFontAndFontNameEncodings)
{
    const RichText text
        = ReadRtf(R"({\rtf1\ansi\ansicpg1252\deff1{\fonttbl{\f0 Arial;}{\f1\fcharset128 \'82\'6c\'82\'72 )"
                  R"(\'96\'be\'92\'a9;}{\f2 Caf\u233?;}}a\f2 b})");
    EXPECT_EQ(FormatOf(text, U"a").face, "ＭＳ 明朝");
    EXPECT_EQ(FormatOf(text, U"b").face, "Café");
}

// Found by fuzzing: a font name spelled with surrogate halves, alone or as a pair, gave invalid
// UTF-8 or a face that changed with every save.
TEST(RtfReaderFormatTest, SurrogateHalvesInFontNames)
{
    const RichText paired = ReadRtf(R"({\rtf1{\fonttbl{\f0 A\u-10179?\u-8694?B;}}\f0 x})");
    EXPECT_EQ(FormatOf(paired, U"x").face, "A\U0001F60AB");
    const RichText lone = ReadRtf(R"({\rtf1{\fonttbl{\f0 A\u-10240?B\u-9000?;}}\f0 x})");
    // Unlike body text, where a lone half becomes a replacement character, lone halves are dropped
    // from a font name.
    EXPECT_EQ(FormatOf(lone, U"x").face, "AB");
    const RichText beyond = ReadRtf(R"({\rtf1{\fonttbl{\f0 Q\u68520?;}}\f0 x})");
    // Whatever face the out-of-range value gives, writing it and reading it back must give the
    // same face.
    const RichText again = ReadRtf(RtfWriter::write(beyond));
    EXPECT_EQ(FormatOf(again, U"x").face, FormatOf(beyond, U"x").face);
}

TEST(RtfReaderFormatTest, AbsurdSizesAreClamped)
{
    // Sizes clamp to 3276 at the top and 2 at the bottom, but \fs0 returns to the default size
    // rather than the minimum.
    const RichText text = ReadRtf(R"({\rtf1\fs99999999999 a\fs1 b\fs0 c})");
    EXPECT_EQ(FormatOf(text, U"a").halfPoints, 3276);
    EXPECT_EQ(FormatOf(text, U"b").halfPoints, 2);
    EXPECT_EQ(FormatOf(text, U"c").halfPoints, CharFormat {}.halfPoints);
}

TEST(RtfReaderFormatTest, ParagraphFormats)
{
    const RichText text
        = ReadRtf(R"({\rtf1\pard\qc a\par\pard\qr\li720\ri360\fi-360\sb120\sa240\tx2000\tx500\tx2000 b\par)"
                  R"(\pard\qj c\par\pard d})");
    ASSERT_EQ(text.paragraphs().size(), 4u);
    EXPECT_EQ(text.paragraphs()[0].format.alignment, TextAlignment::Centre);
    const ParaFormat& b = text.paragraphs()[1].format;
    EXPECT_EQ(b.alignment, TextAlignment::Right);
    EXPECT_EQ(b.leftIndent, 720);
    EXPECT_EQ(b.rightIndent, 360);
    EXPECT_EQ(b.firstLineIndent, -360);
    EXPECT_EQ(b.spaceBefore, 120);
    EXPECT_EQ(b.spaceAfter, 240);
    // Tab stops given as 2000, 500, 2000 come out sorted, with the duplicate removed.
    EXPECT_EQ(b.tabStops, (std::vector<std::int32_t> { 500, 2000 }));
    EXPECT_EQ(text.paragraphs()[2].format.alignment, TextAlignment::Justify);
    EXPECT_EQ(text.paragraphs()[3].format, ParaFormat {});
}

TEST(RtfReaderFormatTest, ParagraphPropertiesCarryOnUntilPard)
{
    // Without \pard, the \qc given before the first \par still centres b's paragraph.
    const RichText text = ReadRtf(R"({\rtf1\qc a\par b\par\pard c})");
    EXPECT_EQ(text.paragraphs()[1].format.alignment, TextAlignment::Centre);
    EXPECT_EQ(text.paragraphs()[2].format.alignment, TextAlignment::Left);
}

TEST(RtfReaderFormatTest, ThePropertiesAtTheMarkDecide)
{
    // A paragraph takes what holds where it ends, as RTF defines it.
    const RichText text = ReadRtf(R"({\rtf1 a\qc\par b})");
    EXPECT_EQ(text.paragraphs()[0].format.alignment, TextAlignment::Centre);
}

TEST(RtfReaderFormatTest, AbsurdIndentsAreClampedAndTabStopsBounded)
{
    std::string rtf = R"({\rtf1\li2147483647\ri-99999999999\fi-40000\sb-20\sa99999)";
    for (int i = 1; i <= 40; ++i)
        rtf += "\\tx" + std::to_string(i * 100);
    rtf += " a}";
    const ParaFormat format = ReadRtf(rtf).paragraphs()[0].format;
    // Indents clamp at 31680 in either direction, while spacing clamps at 0 below, so it cannot go
    // negative. The 40 tab stops are cut to kMaxTabStops.
    EXPECT_EQ(format.leftIndent, 31680);
    EXPECT_EQ(format.rightIndent, -31680);
    EXPECT_EQ(format.firstLineIndent, -31680);
    EXPECT_EQ(format.spaceBefore, 0);
    EXPECT_EQ(format.spaceAfter, 31680);
    EXPECT_EQ(format.tabStops.size(), ParaFormat::kMaxTabStops);
}

TEST(RtfReaderFormatTest, BulletsComeFromTheNumberingGroup)
{
    const RichText text = ReadRtf(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})"
        R"(\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720\f0 one\par)"
        R"({\pntext\f1\'B7\tab}two\par)"
        R"(\pard{\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta.}}three\par\pard four})");
    ASSERT_EQ(text.paragraphs().size(), 4u);
    // \pnlvlblt marks the paragraph a bullet, and its \pntext bullet is left out of the text. The
    // second paragraph stays a bullet because no \pard comes between. After \pard, \pnlvlbody
    // numbering keeps its \pntext 1.\t as text, in the same run and Arial face as three.
    EXPECT_TRUE(text.paragraphs()[0].format.bullet);
    EXPECT_EQ(text.paragraphs()[0].format.firstLineIndent, -360);
    EXPECT_TRUE(text.paragraphs()[1].format.bullet);
    EXPECT_FALSE(text.paragraphs()[2].format.bullet);
    EXPECT_FALSE(text.paragraphs()[3].format.bullet);
    EXPECT_EQ(text.text(), U"one\r\ntwo\r\n1.\tthree\r\nfour");
    EXPECT_EQ(FormatOf(text, U"1.\tthree").face, "Arial");
}

TEST(RtfReaderFormatTest, AnEmptyParagraphKeepsItsMarkFormat)
{
    // The paragraph has no runs, but its mark still records the size and bold in force at the
    // \par.
    const RichText text = ReadRtf(R"({\rtf1\fs40\b\par x})");
    EXPECT_TRUE(text.paragraphs()[0].runs.empty());
    EXPECT_EQ(text.paragraphs()[0].markFormat.halfPoints, 40);
    EXPECT_TRUE(text.paragraphs()[0].markFormat.bold);
}

TEST(RtfReaderFormatTest, ReadsNoFurtherThanTheLimit)
{
    // A paragraph break costs two units. abc\r\ndef is exactly 8, so it fits. With 6 the text ends
    // after d, and with 4 the break would need 5, so the text stops at abc.
    const RtfReadResult full = RtfReader::read(R"({\rtf1 abc\par def})", CharFormat {}, 8);
    EXPECT_FALSE(full.truncated);
    EXPECT_EQ(full.text.text(), U"abc\r\ndef");

    const RtfReadResult cut = RtfReader::read(R"({\rtf1 abc\par def})", CharFormat {}, 6);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.text.text(), U"abc\r\nd");

    const RtfReadResult atBreak = RtfReader::read(R"({\rtf1 abc\par def})", CharFormat {}, 4);
    EXPECT_TRUE(atBreak.truncated);
    EXPECT_EQ(atBreak.text.text(), U"abc");
}

} // namespace
} // namespace vesk
