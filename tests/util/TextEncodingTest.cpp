/*
 * Tests how files are read and written as UTF-8 or Windows-1252, while text in memory holds
 * Windows-1252 bytes. DetectEncoding chooses UTF-8 for a byte order mark or for input that is
 * entirely well-formed UTF-8 with at least one non-ASCII sequence, and Windows-1252 otherwise.
 * DecodeText turns file bytes into that text, with '?' for what cannot be kept. EncodeText and the
 * incremental TTextEncoder write the text back with the chosen line ends, and they must give the
 * same bytes however the text is split.
 */
#include "util/TextEncoding.h"

#include <gtest/gtest.h>
#include <string>

using namespace vesk;

namespace {

struct DetectCase {
    const char* name;
    std::string bytes;
    TTextEncoding detected;
};

// Empty and pure ASCII input count as Windows-1252. A byte order mark decides for UTF-8 even
// before invalid bytes. A single bad sequence anywhere, including overlong forms, surrogates and
// values above the last code point, makes the whole input Windows-1252.
const DetectCase detectCases[] = {
    { "Empty", "", TTextEncoding::Windows1252 },
    { "AsciiOnly", "plain text\r\n", TTextEncoding::Windows1252 },
    { "ByteOrderMarkAlone", "\xEF\xBB\xBF", TTextEncoding::Utf8 },
    { "ByteOrderMarkBeforeInvalidBytes",
        "\xEF\xBB\xBF"
        "caf\xE9",
        TTextEncoding::Utf8 },
    { "TwoThreeAndFourByteSequences", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", TTextEncoding::Utf8 },
    { "Windows1252Letters", "caf\xE9 \x80", TTextEncoding::Windows1252 },
    // Windows-1252 text that happens to look like a lead byte and a continuation byte, next to
    // one that cannot be UTF-8.
    { "OneInvalidSequenceAnywhere", "caf\xC3\xA9 na\xEFve", TTextEncoding::Windows1252 },
    { "TruncatedAtTheEnd", "caf\xC3", TTextEncoding::Windows1252 },
    { "OverlongSlash", "\xC0\xAF", TTextEncoding::Windows1252 },
    { "OverlongThreeBytes", "\xE0\x80\xAF", TTextEncoding::Windows1252 },
    { "Surrogate", "\xED\xA0\x80", TTextEncoding::Windows1252 },
    { "AboveTheLastCodePoint", "\xF4\x90\x80\x80", TTextEncoding::Windows1252 },
    { "LastCodePoint", "\xF4\x8F\xBF\xBF", TTextEncoding::Utf8 },
};

class DetectEncodingTest : public ::testing::TestWithParam<DetectCase> { };

TEST_P(DetectEncodingTest, Detects)
{
    EXPECT_EQ(DetectEncoding(GetParam().bytes), GetParam().detected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectEncodingTest, ::testing::ValuesIn(detectCases),
    [](const ::testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
    std::string text;
};

// Automatic drops a leading byte order mark. A UTF-8 character with no Windows-1252 byte becomes
// one '?', and so does each malformed sequence. Decoding as Windows-1252 keeps every byte, even
// those of a byte order mark.
const DecodeCase decodeCases[] = {
    { "AutomaticUtf8", "caf\xC3\xA9 \xE2\x82\xAC\r\n", TTextEncoding::Automatic, "caf\xE9 \x80\r\n" },
    { "AutomaticWindows1252", "caf\xE9 \x80", TTextEncoding::Automatic, "caf\xE9 \x80" },
    { "ByteOrderMarkDropped", "\xEF\xBB\xBFTitle", TTextEncoding::Automatic, "Title" },
    { "CharacterWithoutAByteBecomesQuestionMark", "\xD0\x96 \xF0\x9F\x98\x80", TTextEncoding::Utf8, "? ?" },
    { "MalformedUtf8BecomesQuestionMark", "a\xE9z", TTextEncoding::Utf8, "a?z" },
    { "Windows1252KeepsEveryByte", "\xEF\xBB\xBF\xC3\xA9", TTextEncoding::Windows1252,
        "\xEF\xBB\xBF\xC3\xA9" },
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(DecodeTextTest, Decodes)
{
    EXPECT_EQ(DecodeText(GetParam().bytes, GetParam().encoding), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeTextTest, ::testing::ValuesIn(decodeCases),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
    const char* name;
    TTextEncoding encoding;
    TLineEnds lineEnds;
    std::string bytes;
};

// The text holds every kind of line end the body of a note can bring.
const std::string kText = "caf\xE9 \x80\r\none\rtwo\nend\r\n";

// Lf turns CR LF and lone CR into LF, while CrLf leaves every line end exactly as the text has it.
// Automatic writes UTF-8.
const EncodeCase encodeCases[] = {
    { "Utf8Lf", TTextEncoding::Utf8, TLineEnds::Lf, "caf\xC3\xA9 \xE2\x82\xAC\none\ntwo\nend\n" },
    { "Utf8CrLf", TTextEncoding::Utf8, TLineEnds::CrLf, "caf\xC3\xA9 \xE2\x82\xAC\r\none\rtwo\nend\r\n" },
    { "Windows1252Lf", TTextEncoding::Windows1252, TLineEnds::Lf, "caf\xE9 \x80\none\ntwo\nend\n" },
    { "Windows1252CrLfAsItIs", TTextEncoding::Windows1252, TLineEnds::CrLf, kText },
    { "AutomaticWritesUtf8", TTextEncoding::Automatic, TLineEnds::Lf,
        "caf\xC3\xA9 \xE2\x82\xAC\none\ntwo\nend\n" },
};

class EncodeTextTest : public ::testing::TestWithParam<EncodeCase> { };

TEST_P(EncodeTextTest, Encodes)
{
    EXPECT_EQ(EncodeText(kText, GetParam().encoding, GetParam().lineEnds), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeTextTest, ::testing::ValuesIn(encodeCases),
    [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

// A long writer hands its text over in pieces; a line end may be split between two of them.
TEST_P(EncodeTextTest, PiecesEncodeAsTheWhole)
{
    // The text adds every byte from 1 to 255 and ends in a lone CR, so each split point falls once
    // inside a CR LF and once just after a final CR.
    std::string text = kText;
    for (int b = 1; b < 256; ++b)
        text += static_cast<char>(b);
    text += kText + "\r";
    const std::string whole = EncodeText(text, GetParam().encoding, GetParam().lineEnds);
    // Split points run from 0 to the full size, so an empty first piece and an empty last piece
    // are covered too.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        std::string pieces;
        TTextEncoder encoder(GetParam().encoding, GetParam().lineEnds);
        encoder.Append(pieces, std::string_view(text).substr(0, split));
        encoder.Append(pieces, std::string_view(text).substr(split));
        // No flush call follows the last piece, so a CR that ends it must already have been
        // written.
        ASSERT_EQ(pieces, whole) << split;
    }
    // A line end given as such is a CR LF given as text.
    TTextEncoder encoder(GetParam().encoding, GetParam().lineEnds);
    std::string pieces;
    encoder.Append(pieces, "a\r");
    encoder.AppendLineEnd(pieces);
    encoder.Append(pieces, "\nb");
    // The CR before and the LF after do not merge with the given line end. With Lf the result is
    // "a\n\n\nb", three line ends.
    EXPECT_EQ(pieces, EncodeText("a\r\r\n\nb", GetParam().encoding, GetParam().lineEnds));
}

TEST(TextEncodingTest, EveryByteSurvivesUtf8AndBack)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // CrLf keeps the CR and LF bytes as they are, so the decoded text can equal the input byte for
    // byte.
    const std::string file = EncodeText(all, TTextEncoding::Utf8, TLineEnds::CrLf);
    EXPECT_EQ(DetectEncoding(file), TTextEncoding::Utf8);
    EXPECT_EQ(DecodeText(file, TTextEncoding::Automatic), all);
}

} // namespace
