#include "RichTextTestSupport.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

// The plain text the reader gives without building the rich-text model must be, byte for byte,
// the model's own plain text: over every RTF file of the test data, the fuzzing corpus of the
// RTF reader and random documents made of the constructs the reader treats apart, each read
// whole and cut short at lengths that stop it in every kind of place.
namespace vesk {
namespace {

const std::size_t kLimits[] = { 0, 1, 2, 7, 64, 440, 65000, RichEditModel::kMaxTextLength };

void ExpectSamePlainText(const std::string& rtf, const std::string& name)
{
    for (std::size_t limit : kLimits) {
        const std::string expected = RtfReader::read(rtf, CharFormat {}, limit).text.ansiText();
        ASSERT_EQ(RtfReader::readPlainText(rtf, limit), expected) << name << ", limit " << limit;
    }
}

TEST(RtfPlainTextTest, TestDataFilesAndFuzzCorpusAgreeWithTheModel)
{
    const std::filesystem::path source(VESK_SOURCE_DIR);
    std::size_t rtfFiles = 0;
    for (const auto& path : testing::FilesBelow(source / "tests" / "data")) {
        const std::string contents = testing::ReadFileBytes(path);
        if (!RtfReader::isRtf(contents))
            continue;
        ++rtfFiles;
        ExpectSamePlainText(contents, path.string());
    }
    EXPECT_GT(rtfFiles, 0u);
    // Fuzz inputs are whatever bytes made the reader take a new path; most are no RTF at the
    // start, so each is read as it is and behind the signature.
    const auto corpus = testing::FilesBelow(source / "fuzz" / "corpus" / "RtfReaderFuzzer");
    EXPECT_FALSE(corpus.empty());
    for (const auto& path : corpus) {
        const std::string contents = testing::ReadFileBytes(path);
        ExpectSamePlainText(contents, path.string());
        ExpectSamePlainText("{\\rtf1" + contents, path.string());
    }
}

// Pieces chosen for the states they leave behind: fonts in other code pages (one of them
// multi-byte), symbol fonts, hidden text, Unicode with its fallback and surrogate halves, bullet
// and number text, table cells, skipped and ignorable groups, binary data, broken escapes.
const char* const kPieces[] = { "{", "}", "\\par ", "\\b ", "\\b0 ", "\\f0 ", "\\f1 ", "\\f2 ", "\\f3 ",
    "\\f4 ", "\\'e9", "\\'cf", "\\'82\\'a0", "\\u8364?", "\\u-10179?\\u-8704?", "\\u55357 ", "\\u56832 ",
    "\\uc0 ", "\\uc2 ", "\\v ", "\\v0 ", "\\plain ", "\\pard ", "{\\pntext\\f2\\'b7\\tab}",
    "{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}", "{\\*\\pn\\pnlvlbody}", "\\pnlvlblt ", "{\\*\\foo bar}", "\\*",
    "\\tab ", "\\cell ", "\\row ", "\\line ", "\\sect ", "\\page ", "\\emdash ", "\\lquote ", "\\~", "\\_",
    "\\-", "\\\\", "\\{", "\\}", "\\\r\n", "\r\n", "\t", "\x01", "abc ", "caf\xe9 ", "word ",
    "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset204 Arial CYR;}{\\f2\\fcharset2 Symbol;}"
    "{\\f3\\fcharset128 MS Gothic;}{\\f4\\fcharset2 Wingdings;}}",
    "{\\colortbl;\\red1\\green2\\blue3;}", "\\ansicpg1251 ", "\\ansicpg932 ", "\\deff1 ", "\\mac ",
    "{\\upr{x}{\\*\\ud{y\\u1046?}}}", "\\bin3 a{}", "{\\pict ab}", "{\\info{\\title t}}", "\\'0d", "\\'00",
    "\\'09", "\\'", "\\u", "\\u0 ", "x\\", "\xe9\xff", "\\upr ", "\\ud " };

TEST(RtfPlainTextTest, RandomDocumentsAgreeWithTheModel)
{
    std::mt19937 random(20241213);
    for (int document = 0; document < 4000; ++document) {
        std::string rtf = "{\\rtf1";
        for (std::size_t i = 0, count = random() % 60; i < count; ++i)
            rtf += kPieces[random() % std::size(kPieces)];
        if (random() % 3 != 0)
            rtf += '}';
        ExpectSamePlainText(rtf, rtf);
    }
}

} // namespace
} // namespace vesk
