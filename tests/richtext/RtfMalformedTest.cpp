/*
 * Feeds broken RTF to RtfReader, through the ReadRtf, PlainOf and RtfFile helpers or straight to
 * RtfReader::read with a small output limit, and checks the text, formats or bounds that come
 * back. The cases cover cut-off files, unbalanced braces, numbers too large for any integer,
 * nesting past RtfReader::kMaxGroupDepth, unterminated destinations, over-long font names and a
 * seeded stream of random bytes. No test depends on another.
 */
#include "RichTextTestSupport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfTables.h"

#include <cstdint>
#include <gtest/gtest.h>

// Damaged RTF: the reader reads what it can and never fails, loops or grows without bound.
// Run under the sanitizer build, these also catch reads past the input and overflows.
namespace vesk {
namespace {

using testing::PlainOf;
using testing::ReadRtf;
using testing::RtfFile;

// Each file is cut at every byte offset, so reading stops inside control words, escapes, groups
// and binary runs. The bound lets a prefix come out at most one paragraph break longer than the
// whole document.
TEST(RtfMalformedTest, EveryPrefixOfARealDocumentReads)
{
    for (const char* name :
        { "rtfpipe_List.rtf", "tika_testRTFUnicodeGothic.rtf", "tika_testBinControlWord.rtf" }) {
        const std::string rtf = RtfFile(name);
        const RichText full = ReadRtf(rtf);
        for (std::size_t size = 0; size <= rtf.size(); ++size) {
            const RichText part = ReadRtf(std::string_view(rtf).substr(0, size));
            EXPECT_LE(part.length(), full.length() + RichText::kBreakLength) << name << " cut at " << size;
        }
    }
}

TEST(RtfMalformedTest, MissingClosingBracesEndWithTheInput)
{
    // The bold group never closes, so its bold still holds for c in the second paragraph.
    const RichText text = ReadRtf(R"({\rtf1 a{\b b\par c)");
    EXPECT_EQ(text.text(), U"ab\r\nc");
    EXPECT_TRUE(text.paragraphs()[1].runs[0].format.bold);
}

TEST(RtfMalformedTest, ExtraClosingBracesEndTheDocument)
{
    // The brace that closes the outer group ends reading. In the second case b's group closes
    // first and then the document, so c and d are dropped.
    EXPECT_EQ(PlainOf(R"({\rtf1 a}}b)"), "a");
    EXPECT_EQ(PlainOf(R"({\rtf1 a{b}}c}d)"), "ab");
}

TEST(RtfMalformedTest, HugeNumbersSaturate)
{
    EXPECT_EQ(PlainOf(R"({\rtf1\fs999999999999999999999999 a\li-999999999999999999999 b})"), "ab");
    EXPECT_EQ(
        PlainOf(R"({\rtf1 \u99999999999999999999?x\u-99999999999999999?y})"), "\xEF\xBF\xBDx\xEF\xBF\xBDy");
    EXPECT_EQ(PlainOf(R"({\rtf1\uc99999999999 \u8364 abc\par d})"), "€\r\nd");
    EXPECT_EQ(PlainOf(R"({\rtf1\ansicpg-5\ansicpg0 \'e9})"), "é");
    // A huge \bin count takes the rest of the input as binary, while a negative one takes nothing
    // and leaves b as text.
    EXPECT_EQ(PlainOf(R"({\rtf1 a\bin99999999999999999999 b})"), "a");
    EXPECT_EQ(PlainOf(R"({\rtf1 a\bin-5 b})"), "ab");
    EXPECT_EQ(PlainOf(R"({\rtf1{\fonttbl{\f-2147483648\fcharset99999999 X;}}\f-2147483648 a})"), "a");
}

TEST(RtfMalformedTest, GroupsBeyondTheDepthLimitArePassedOver)
{
    // limit - 2 extra levels inside the document group stay under the limit. limit extra levels go
    // past it, so the whole deep group, b included, is passed over and reading resumes at c.
    const std::size_t limit = RtfReader::kMaxGroupDepth;
    const std::string within = std::string(limit - 2, '{') + "b" + std::string(limit - 2, '}');
    EXPECT_EQ(PlainOf("{\\rtf1 a" + within + "c}"), "abc");
    const std::string beyond = std::string(limit, '{') + "b" + std::string(limit, '}');
    EXPECT_EQ(PlainOf("{\\rtf1 a" + beyond + "c}"), "ac");
}

TEST(RtfMalformedTest, AMillionOpenBracesNeitherOverflowNorHang)
{
    const std::string rtf = "{\\rtf1 a" + std::string(1'000'000, '{') + "b";
    EXPECT_EQ(PlainOf(rtf), "a");
}

TEST(RtfMalformedTest, EndlessControlWordsAndStrayBytes)
{
    EXPECT_EQ(PlainOf("{\\rtf1 \\" + std::string(100'000, 'a') + " x}"), "x");
    EXPECT_EQ(PlainOf("{\\rtf1\\fs" + std::string(100'000, '9') + " x}"), "x");
    EXPECT_EQ(PlainOf(R"({\rtf1 \9x\u13?\u10?\u0?y})"), "xy");
    const char strayBytes[] = "{\\rtf1 a\0b\x01"
                              "c\\'zz\\'4d\\'0d\\}\\";
    // sizeof - 1 keeps the embedded NUL and drops the terminator. NUL and 0x01 vanish, \'zz is not
    // hex so zz stays as text, \'4d gives M, \'0d gives nothing and the trailing backslash is
    // ignored.
    EXPECT_EQ(PlainOf(std::string(strayBytes, sizeof strayBytes - 1)), "abczzM}");
    EXPECT_EQ(PlainOf("{\\rtf1 x\\"), "x");
    EXPECT_EQ(PlainOf("{\\rtf1 x\\'"), "x");
    EXPECT_EQ(PlainOf("{\\rtf1 x\\'4"), "x\x04");
}

TEST(RtfMalformedTest, DestinationsThatNeverEnd)
{
    EXPECT_EQ(PlainOf(R"({\rtf1 a{\pict 0102)"), "a");
    EXPECT_EQ(PlainOf(R"({\rtf1{\fonttbl{\f0 Arial)"), "");
    EXPECT_EQ(PlainOf(R"({\rtf1 a{\*)"), "a");
    EXPECT_EQ(PlainOf(R"({\rtf1 a{\upr{x}{\*\ud{\upr{\*\ud y}}}}b})"), "ayb");
    EXPECT_EQ(PlainOf(R"({\*\rtf1 a})"), "");
}

TEST(RtfMalformedTest, OutputStaysWithinTheLimitWhateverTheInput)
{
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 100'000; ++i)
        rtf += "\\par\\cell\\tab x";
    const RtfReadResult read = RtfReader::read(rtf, CharFormat {}, 1000);
    EXPECT_TRUE(read.truncated);
    EXPECT_LE(read.text.length(), 1000u);
    // Each \par costs two units of the limit, so 1000 units hold at most 500 breaks and therefore
    // 501 paragraphs.
    EXPECT_LE(read.text.paragraphs().size(), 501u);
}

TEST(RtfMalformedTest, DoubleByteTextStaysWithinTheLimit)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg932 ";
    for (int i = 0; i < 10'000; ++i)
        rtf += "\\'82\\'a0";
    const RtfReadResult read = RtfReader::read(rtf + "}", CharFormat {}, 100);
    EXPECT_TRUE(read.truncated);
    // The limit counts decoded characters, not bytes: each two-byte pair gives one character, so
    // exactly 100 remain.
    EXPECT_EQ(read.text.text(), std::u32string(100, U'あ'));
}

TEST(RtfMalformedTest, EndlessFontNamesAreCut)
{
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 " + std::string(100'000, 'A') + ";}{\\f1 ";
    for (int i = 0; i < 1000; ++i)
        rtf += "\\u1046?";
    rtf += ";}}";
    for (int i = 0; i < 1000; ++i)
        rtf += "\\f0 a\\f1 b";
    const RichText text = ReadRtf(rtf + "}");
    EXPECT_EQ(text.paragraphs()[0].runs.size(), 2000u);
    EXPECT_EQ(text.paragraphs()[0].runs[0].format.face, std::string(RtfTables::kMaxFaceLength, 'A'));
    // The cut counts characters, not UTF-8 bytes, since each Ж takes two bytes.
    EXPECT_EQ(testing::U32(text.paragraphs()[0].runs[1].format.face),
        std::u32string(RtfTables::kMaxFaceLength, U'Ж'));
}

TEST(RtfMalformedTest, RandomBytesNeverBreakTheReader)
{
    // A fixed generator, so that a failure can be repeated.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    const char alphabet[] = "{}\\\\\\'*abcdefuprlnt0123456789- ;?\r\n\x80\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string rtf = "{\\rtf1";
        const std::size_t size = next() % 400;
        for (std::size_t i = 0; i < size; ++i)
            rtf += next() % 8 == 0 ? static_cast<char>(next()) : alphabet[next() % (sizeof alphabet - 1)];
        const RtfReadResult read = RtfReader::read(rtf, CharFormat {}, 10'000);
        // The rtf is at most 405 bytes, so the bound is at most 812. That lies below the 10'000
        // limit, so it is this input-proportional bound that is checked.
        EXPECT_LE(read.text.length(), 2 * rtf.size() + 2) << "round " << round;
    }
}

} // namespace
} // namespace vesk
