#include "richtext/RtfLetterSieve.h"

#include "RichTextTestSupport.h"
#include "richtext/CodePageDecoder.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "util/Cp1252.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

// The sieve may keep a document whose plain text lacks the characters, but must never rule out
// one whose plain text holds them all: checked against the reader over the test data, the RTF
// reader's fuzzing corpus and random documents that hide letters in every way RTF can.
namespace vesk {
namespace {

// Entries as a search asks them: a letter in both cases, a digit, a letter in one case.
const std::vector<std::vector<std::string>> kProbes = { { "qQ" }, { "xX" }, { "eE" }, { "7" }, { "q" },
    { "Q" }, { "qQ", "xX" }, { "qQ", "uU", "iI", "xX", "oO", "tT", "cC" }, { "fF", "1" } };

bool HoldsAll(const std::string& text, const std::vector<std::string>& entries)
{
    for (const std::string& bytes : entries)
        if (text.find_first_of(bytes) == std::string::npos)
            return false;
    return true;
}

// Returns how many times the sieve ruled the document out, so that a caller can see it works.
int ExpectNeverRulesOutAMatch(const std::string& rtf, const std::string& name)
{
    const std::string text = RtfReader::readPlainText(rtf, RichEditModel::kMaxTextLength);
    int ruledOut = 0;
    for (const auto& entries : kProbes) {
        const bool may = RtfLetterSieve(entries).mayHoldAll(rtf);
        if (HoldsAll(text, entries)) {
            EXPECT_TRUE(may) << name << " with " << entries.front() << " in its text " << text;
        }
        ruledOut += may ? 0 : 1;
    }
    return ruledOut;
}

TEST(RtfLetterSieveTest, TestDataAndFuzzCorpusAreNeverRuledOutWrongly)
{
    const std::filesystem::path source(VESK_SOURCE_DIR);
    int ruledOut = 0;
    for (const auto& path : testing::FilesBelow(source / "tests" / "data")) {
        const std::string contents = testing::ReadFileBytes(path);
        if (RtfReader::isRtf(contents))
            ruledOut += ExpectNeverRulesOutAMatch(contents, path.string());
    }
    for (const auto& path : testing::FilesBelow(source / "fuzz" / "corpus" / "RtfReaderFuzzer"))
        ruledOut += ExpectNeverRulesOutAMatch("{\\rtf1" + testing::ReadFileBytes(path), path.string());
    EXPECT_GT(ruledOut, 0);
}

// Letters given as escapes, in fonts of other code pages, inside control words, after escaped
// backslashes, in binary data and hidden groups; code pages that make letters of other bytes.
const char* const kPieces[] = { "{", "}", "\\par ", "\\b ", "\\f0 ", "\\f1 ", "\\f2 ", "\\f3 ", "\\f4 ",
    "\\f5 ", "\\'71", "\\'51", "\\'7", "\\'e9", "\\'82", "\\'82\\'71", "\\u113?", "\\u81 ", "\\u-65423?",
    "\\u61553?", "\\u61521?", "\\u61495?", "\\u-3983?", "\\u55?", "\\u4294967409 ", "\\uc0 ", "\\uc2 ",
    "\\qc ", "\\quixotic ", "\\\\", "\\\\q", "\\{", "\\}", "\\", "q", "Q", "x", "7", "f", "abc ", "caf\xe9 ",
    "\xf1", "\x98", "{\\*\\foo q}", "\\*", "\\v q\\v0 ", "\\bin2 \\q", "\\bin1 \\", "{\\pict 71}", "\\tab ",
    "{\\pntext q\\tab}", "\\ansicpg37 ", "\\ansicpg1252 ", "\\ansicpg932 ", "\\cpg65000 ", "+AHE-",
    "\\ansicpg1200 ", "\\mac ", "\\pc ", "\\deff1 ", "\\-", "\\~", "\\_", "\\\r\n", "\r\n",
    "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset204 Arial CYR;}{\\f2\\fcharset2 Symbol;}"
    "{\\f3\\fcharset128 MS Gothic;}{\\f4\\fcharset2 Wingdings;}{\\f5\\fcharset0\\cpg37 Host;}}",
    "{\\fonttbl{\\f2\\fcharset2 Symbol;}}", "{\\upr{q}{\\*\\ud{x\\u113?}}}" };

TEST(RtfLetterSieveTest, RandomDocumentsAreNeverRuledOutWrongly)
{
    std::mt19937 random(20261213);
    int ruledOut = 0;
    for (int document = 0; document < 6000; ++document) {
        std::string rtf = "{\\rtf1";
        for (std::size_t i = 0, count = random() % 40; i < count; ++i)
            rtf += kPieces[random() % std::size(kPieces)];
        if (random() % 3 != 0)
            rtf += '}';
        ruledOut += ExpectNeverRulesOutAMatch(rtf, rtf);
    }
    EXPECT_GT(ruledOut, 0);
}

// The double-byte code pages are trusted without a table: no pair and no single byte from 0x80
// on reads as an ASCII letter or digit other than a trailing byte that is one itself.
TEST(RtfLetterSieveTest, DoubleByteCodePagesMakeNoLettersOfOtherBytes)
{
    CodePageDecoder decoder;
    for (int page : { 932, 936, 949, 950 }) {
        for (int lead = 0x80; lead < 0x100; ++lead) {
            for (int trail = -1; trail < 0x100; ++trail) {
                std::string bytes(1, static_cast<char>(lead));
                if (trail >= 0)
                    bytes += static_cast<char>(trail);
                std::u32string decoded;
                decoder.decode(page, bytes, decoded);
                for (char32_t c : decoded) {
                    const char plain = c < 0x80 ? static_cast<char>(c) : cp1252::fromUnicodeOrQuestionMark(c);
                    const bool letter = std::isalnum(static_cast<unsigned char>(plain)) != 0;
                    ASSERT_TRUE(!letter || plain == static_cast<char>(trail))
                        << "page " << page << " bytes " << lead << " " << trail;
                }
            }
        }
    }
}

TEST(RtfLetterSieveTest, LettersMadeByEscapesKeepTheDocument)
{
    const struct {
        const char* rtf;
        const char* letter;
    } cases[] = {
        { "{\\rtf1 \\'71}", "q" },
        { "{\\rtf1 \\u113?}", "q" },
        { "{\\rtf1{\\fonttbl{\\f2\\fcharset2 Symbol;}}\\f2 \\u61495?}", "7" },
    };
    for (const auto& each : cases) {
        ASSERT_NE(RtfReader::readPlainText(each.rtf, 100).find(each.letter), std::string::npos) << each.rtf;
        EXPECT_TRUE(RtfLetterSieve({ each.letter }).mayHoldAll(each.rtf)) << each.rtf;
    }
}

TEST(RtfLetterSieveTest, PassesOverDocumentsThatLackALetter)
{
    const std::string sample
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
          "\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 garden caf\\'e9 \\u8364? river\\u121?\\'4B\\par}";
    const struct {
        std::vector<std::string> entries;
        bool may;
    } cases[] = {
        { { "jJ" }, false },
        { { "qQ" }, true }, // in \qc: the bytes are not read as RTF
        { { "1" }, true },
        { { "yY" }, true }, // \u121
        { { "K" }, true }, // \'4B
        { { "7" }, false },
        { { "gG", "rR" }, true },
        { { "gG", "zZ" }, false },
        { { "G" }, false },
        { { "\xe9" }, true }, // not told apart: kept
        { {}, true },
    };
    for (const auto& each : cases)
        EXPECT_EQ(RtfLetterSieve(each.entries).mayHoldAll(sample), each.may)
            << ::testing::PrintToString(each.entries);
}

} // namespace
} // namespace vesk
