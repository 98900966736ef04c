/*
 * Checks the binary layout a data stream uses. A table gives each writer call and the exact
 * little-endian bytes it must produce, and round trips cover every scalar and variant reader.
 * Reader edge cases are covered: nonzero booleans, non-positive long-string lengths, zero-ended
 * and counted C strings, and input cut short, which must raise a read error with a fixed message.
 * Last come the string length limits on writing and the variant types refused in both directions.
 */
#include "storage/DataStream.h"

#include "tests/storage/StreamBytes.h"
#include "util/Exceptions.h"

#include <functional>
#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Fill;

// One table row: a name used as the test suffix, a lambda making one writer call, and the full
// byte image memory must hold afterwards.
struct WriteCase {
    const char* name;
    std::function<void(TDataStream&)> write;
    Bytes expected;
};

const std::vector<WriteCase>& writeCases()
{
    // Lengths come first: 1 byte for String, 2 for WordString, 4 for LongString. PChar's 4-byte
    // count includes the trailing zero, so "abc" gives 4 and "" gives 1. DateTime and Double share
    // the 8-byte IEEE layout (1.5 ends F8 3F in both). Variants start with a 2-byte type word; the
    // String variant's word is 0x0100, followed by a long string.
    static const std::vector<WriteCase> cases {
        { "Byte", [](TDataStream& s) { s.WriteByte(0xAB); }, { 0xAB } },
        { "Word", [](TDataStream& s) { s.WriteWord(0x1234); }, { 0x34, 0x12 } },
        { "Integer", [](TDataStream& s) { s.WriteInteger(-2); }, { 0xFE, 0xFF, 0xFF, 0xFF } },
        { "StringEmpty", [](TDataStream& s) { s.WriteString(""); }, { 0x00 } },
        { "String", [](TDataStream& s) { s.WriteString("ab"); }, { 0x02, 'a', 'b' } },
        { "WordString", [](TDataStream& s) { s.WriteWordString("ab"); }, { 0x02, 0x00, 'a', 'b' } },
        { "LongStringEmpty", [](TDataStream& s) { s.WriteLongString(""); }, { 0, 0, 0, 0 } },
        { "LongString", [](TDataStream& s) { s.WriteLongString("ab"); }, { 2, 0, 0, 0, 'a', 'b' } },
        { "PChar", [](TDataStream& s) { s.WritePChar("abc"); }, { 4, 0, 0, 0, 'a', 'b', 'c', 0 } },
        { "PCharEmpty", [](TDataStream& s) { s.WritePChar(""); }, { 1, 0, 0, 0, 0 } },
        { "DateTime", [](TDataStream& s) { s.WriteDateTime(1.5); }, { 0, 0, 0, 0, 0, 0, 0xF8, 0x3F } },
        { "BooleanTrue", [](TDataStream& s) { s.WriteBoolean(true); }, { 0x01 } },
        { "BooleanFalse", [](TDataStream& s) { s.WriteBoolean(false); }, { 0x00 } },
        { "FileTime", [](TDataStream& s) { s.WriteFileTime(0x0123456789ABCDEF); },
            { 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01 } },
        { "Single", [](TDataStream& s) { s.WriteSingle(1.0f); }, { 0x00, 0x00, 0x80, 0x3F } },
        { "Double", [](TDataStream& s) { s.WriteDouble(-2.0); }, { 0, 0, 0, 0, 0, 0, 0x00, 0xC0 } },
        { "Currency", [](TDataStream& s) { s.WriteCurrency(TCurrency { -12345 }); },
            { 0xC7, 0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF } },
        { "VariantEmpty", [](TDataStream& s) { s.WriteVariant(TVariant()); }, { 0x00, 0x00 } },
        { "VariantNull", [](TDataStream& s) { s.WriteVariant(TVariant::Null()); }, { 0x01, 0x00 } },
        { "VariantSmallint", [](TDataStream& s) { s.WriteVariant(TVariant::Smallint(-1)); },
            { 0x02, 0x00, 0xFF, 0xFF } },
        { "VariantInteger", [](TDataStream& s) { s.WriteVariant(TVariant::Integer(0x01020304)); },
            { 0x03, 0x00, 0x04, 0x03, 0x02, 0x01 } },
        { "VariantDouble", [](TDataStream& s) { s.WriteVariant(TVariant::Double(1.5)); },
            { 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F } },
        { "VariantCurrency", [](TDataStream& s) { s.WriteVariant(TVariant::Currency({ 10000 })); },
            { 0x06, 0x00, 0x10, 0x27, 0, 0, 0, 0, 0, 0 } },
        { "VariantDate", [](TDataStream& s) { s.WriteVariant(TVariant::Date(2.0)); },
            { 0x07, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0x40 } },
        { "VariantBoolean", [](TDataStream& s) { s.WriteVariant(TVariant::Boolean(true)); },
            { 0x0B, 0x00, 0x01 } },
        { "VariantByte", [](TDataStream& s) { s.WriteVariant(TVariant::Byte(0xFE)); }, { 0x11, 0x00, 0xFE } },
        { "VariantString", [](TDataStream& s) { s.WriteVariant(TVariant::String("hi")); },
            { 0x00, 0x01, 2, 0, 0, 0, 'h', 'i' } },
    };
    return cases;
}

class DataStreamWrite : public testing::TestWithParam<WriteCase> { };

// Each row runs on a fresh memory stream, so the expected bytes are the whole stream, not a tail
// of it.
TEST_P(DataStreamWrite, WritesExactBytes)
{
    TMemoryStream memory;
    TDataStream data(memory);
    GetParam().write(data);
    EXPECT_EQ(BytesOf(memory), GetParam().expected);
}

// The row name becomes the test name, so each must be a unique identifier.
INSTANTIATE_TEST_SUITE_P(Encodings, DataStreamWrite, testing::ValuesIn(writeCases()),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Values sit at edges: a 255-char String is the most a 1-byte length allows, 70000 needs more than
// 16 bits, the WordString holds high bytes, and the file time is negative. Position equal to Size
// at the end shows each reader took exactly what its writer wrote.
TEST(DataStreamRead, ReadsBackEveryScalarWriter)
{
    TMemoryStream memory;
    TDataStream data(memory);
    data.WriteByte(200);
    data.WriteWord(65535);
    data.WriteInteger(-123456789);
    data.WriteString(std::string(255, 'x'));
    data.WriteWordString("\x80\xFF word");
    data.WriteLongString(std::string(70000, 'L'));
    data.WritePChar("abc");
    data.WriteDateTime(36526.75);
    data.WriteBoolean(true);
    data.WriteFileTime(-0x0123456789ABCDEF);
    data.WriteSingle(-0.25f);
    data.WriteDouble(3.141592653589793);
    data.WriteCurrency(TCurrency { -922337203685477580 });
    memory.SetPosition(0);

    std::string text;
    std::int64_t fileTime = 0;
    EXPECT_EQ(data.ReadByte(), 200);
    EXPECT_EQ(data.ReadWord(), 65535);
    EXPECT_EQ(data.ReadInteger(), -123456789);
    data.ReadString(text);
    EXPECT_EQ(text, std::string(255, 'x'));
    data.ReadWordString(text);
    EXPECT_EQ(text, "\x80\xFF word");
    data.ReadLongString(text);
    EXPECT_EQ(text, std::string(70000, 'L'));
    data.ReadPChar(text);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(data.ReadDateTime(), 36526.75);
    EXPECT_TRUE(data.ReadBoolean());
    data.ReadFileTime(fileTime);
    EXPECT_EQ(fileTime, -0x0123456789ABCDEF);
    EXPECT_EQ(data.ReadSingle(), -0.25f);
    EXPECT_EQ(data.ReadDouble(), 3.141592653589793);
    EXPECT_EQ(data.ReadCurrency(), TCurrency { -922337203685477580 });
    EXPECT_EQ(memory.Position(), memory.Size());
}

TEST(DataStreamRead, VariantsComeBackWithTheirTypeWord)
{
    const std::vector<TVariant> values { TVariant(), TVariant::Null(), TVariant::Smallint(-32768),
        TVariant::Integer(-1), TVariant::Double(-1e300), TVariant::Currency({ 123456789 }),
        TVariant::Date(45000.5), TVariant::Boolean(true), TVariant::Boolean(false), TVariant::Byte(255),
        TVariant::String(""), TVariant::String("caf\xE9") };
    TMemoryStream memory;
    TDataStream data(memory);
    for (const TVariant& value : values)
        data.WriteVariant(value);
    memory.SetPosition(0);
    for (const TVariant& value : values) {
        // Starts each target as a string, so reading must replace the type as well as the value.
        TVariant read = TVariant::String("previous");
        data.ReadVariant(read);
        EXPECT_EQ(read, value) << VarTypeName(value.VarType());
    }
}

TEST(DataStreamRead, BooleanIsTrueForAnyNonzeroByte)
{
    TMemoryStream memory;
    TDataStream data(memory);
    // Bytes 2 and 0xFF both read as true; only 0 reads as false.
    Fill(memory, { 0x02, 0xFF, 0x00 });
    EXPECT_TRUE(data.ReadBoolean());
    EXPECT_TRUE(data.ReadBoolean());
    EXPECT_FALSE(data.ReadBoolean());

    TVariant value;
    // A boolean variant payload of 7 must also come back equal to Boolean(true).
    Fill(memory, { 0x0B, 0x00, 0x07 });
    data.ReadVariant(value);
    EXPECT_EQ(value, TVariant::Boolean(true));
}

TEST(DataStreamRead, NonPositiveLongStringLengthReadsNothingMore)
{
    TMemoryStream memory;
    TDataStream data(memory);
    // Length 0 and length -1 (all 0xFF as a signed 32-bit value) both give an empty string.
    // Position 4 shows the 'A' that follows is left unread.
    for (const Bytes& bytes : { Bytes { 0, 0, 0, 0, 'A' }, Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 'A' } }) {
        Fill(memory, bytes);
        std::string text = "previous";
        data.ReadLongString(text);
        EXPECT_EQ(text, "");
        EXPECT_EQ(memory.Position(), 4);
    }
}

TEST(DataStreamRead, CStringStopsAtAndConsumesTheZeroByte)
{
    TMemoryStream memory;
    TDataStream data(memory);
    // The zero is consumed, leaving position 3, so the next call starts at 'c'.
    Fill(memory, { 'a', 'b', 0, 'c', 0 });
    std::string text;
    data.ReadCString(text);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(memory.Position(), 3);
    data.ReadCString(text);
    EXPECT_EQ(text, "c");
}

TEST(DataStreamRead, PCharDropsTheLastByteOfItsCount)
{
    TMemoryStream memory;
    TDataStream data(memory);
    // Count 3 reads "xyz" and keeps only the first 2, dropping the last counted byte. Count 0
    // reads nothing past its 4 bytes and gives "". 4+3+4 = 11 bytes, all consumed.
    Fill(memory, { 3, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0 });
    std::string text;
    data.ReadPChar(text);
    EXPECT_EQ(text, "xy");
    data.ReadPChar(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(memory.Position(), memory.Size());
}

// One case of input too short for its reader: the bytes present and the read to attempt.
struct ShortReadCase {
    const char* name;
    Bytes bytes;
    std::function<void(TDataStream&)> read;
};

class DataStreamShortRead : public testing::TestWithParam<ShortReadCase> { };

TEST_P(DataStreamShortRead, RaisesStreamReadError)
{
    TMemoryStream memory;
    TDataStream data(memory);
    Fill(memory, GetParam().bytes);
    try {
        GetParam().read(data);
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

// Targets for the reader lambdas below, which capture nothing.
std::string scratch;
std::int64_t scratchTime;
TVariant scratchVariant;

// Each case has fewer bytes than its read needs. LongStringHugeLength declares 0x7FFFFFFF bytes
// with one present. VariantTag has half a type word. VariantPayload has type 3 (the Integer tag
// from the write table) with 2 of its 4 bytes. VariantString declares 9 bytes with one present.
INSTANTIATE_TEST_SUITE_P(CutShort, DataStreamShortRead,
    testing::Values(ShortReadCase { "Byte", {}, [](TDataStream& s) { s.ReadByte(); } },
        ShortReadCase { "Word", { 1 }, [](TDataStream& s) { s.ReadWord(); } },
        ShortReadCase { "Integer", { 1, 2, 3 }, [](TDataStream& s) { s.ReadInteger(); } },
        ShortReadCase { "String", { 3, 'a', 'b' }, [](TDataStream& s) { s.ReadString(scratch); } },
        ShortReadCase { "WordString", { 3, 0, 'a' }, [](TDataStream& s) { s.ReadWordString(scratch); } },
        ShortReadCase {
            "LongString", { 5, 0, 0, 0, 'a' }, [](TDataStream& s) { s.ReadLongString(scratch); } },
        ShortReadCase { "LongStringHugeLength", { 0xFF, 0xFF, 0xFF, 0x7F, 'a' },
            [](TDataStream& s) { s.ReadLongString(scratch); } },
        ShortReadCase { "PChar", { 4, 0, 0, 0, 'a', 0 }, [](TDataStream& s) { s.ReadPChar(scratch); } },
        ShortReadCase { "CStringWithoutZero", { 'a', 'b' }, [](TDataStream& s) { s.ReadCString(scratch); } },
        ShortReadCase { "DateTime", { 1, 2, 3, 4, 5, 6, 7 }, [](TDataStream& s) { s.ReadDateTime(); } },
        ShortReadCase { "Boolean", {}, [](TDataStream& s) { s.ReadBoolean(); } },
        ShortReadCase {
            "FileTime", { 1, 2, 3, 4, 5, 6 }, [](TDataStream& s) { s.ReadFileTime(scratchTime); } },
        ShortReadCase { "Single", { 1, 2 }, [](TDataStream& s) { s.ReadSingle(); } },
        ShortReadCase { "Double", { 1, 2, 3, 4 }, [](TDataStream& s) { s.ReadDouble(); } },
        ShortReadCase { "Currency", { 1 }, [](TDataStream& s) { s.ReadCurrency(); } },
        ShortReadCase { "VariantTag", { 3 }, [](TDataStream& s) { s.ReadVariant(scratchVariant); } },
        ShortReadCase {
            "VariantPayload", { 3, 0, 1, 2 }, [](TDataStream& s) { s.ReadVariant(scratchVariant); } },
        ShortReadCase { "VariantString", { 0, 1, 9, 0, 0, 0, 'a' },
            [](TDataStream& s) { s.ReadVariant(scratchVariant); } }),
    [](const testing::TestParamInfo<ShortReadCase>& info) { return std::string(info.param.name); });

TEST(DataStreamRead, StringReadersNeverKeepThePreviousValue)
{
    using Reader = void (TDataStream::*)(std::string&);
    // Each row declares 3 bytes, or for CString a zero, but only 'a' follows.
    const std::vector<std::pair<Reader, Bytes>> cases {
        { &TDataStream::ReadString, { 3, 'a' } },
        { &TDataStream::ReadWordString, { 3, 0, 'a' } },
        { &TDataStream::ReadLongString, { 3, 0, 0, 0, 'a' } },
        { &TDataStream::ReadPChar, { 3, 0, 0, 0, 'a' } },
        { &TDataStream::ReadCString, { 'a' } },
    };
    for (const auto& [reader, bytes] : cases) {
        TMemoryStream memory;
        TDataStream data(memory);
        Fill(memory, bytes);
        std::string text = "previous";
        EXPECT_THROW((data.*reader)(text), EReadError);
        // After a short read the target holds the bytes that were there, "a", never the previous
        // value.
        EXPECT_EQ(text, "a");

        // With the memory emptied, the same read finds no bytes at all and must leave an empty
        // string.
        memory.Clear();
        text = "previous";
        EXPECT_THROW((data.*reader)(text), EReadError);
        EXPECT_EQ(text, "");
    }
}

// 255 and 65535 are the largest lengths a 1-byte and a 2-byte prefix hold: 1+255 = 256 bytes, then
// 2+65535 more.
TEST(DataStreamWriteLimits, StringLengthLimitsHoldAtTheirBoundary)
{
    TMemoryStream memory;
    TDataStream data(memory);
    data.WriteString(std::string(255, 'a'));
    EXPECT_EQ(memory.Size(), 256);
    data.WriteWordString(std::string(65535, 'b'));
    EXPECT_EQ(memory.Size(), 256 + 2 + 65535);

    // One past each limit throws ERangeError. Size 0 at the end shows the length is checked before
    // any byte, prefix included, is written.
    memory.Clear();
    try {
        data.WriteString(std::string(256, 'a'));
        FAIL() << "no exception";
    } catch (const ERangeError& error) {
        EXPECT_STREQ(error.what(), "String length >255");
    }
    try {
        data.WriteWordString(std::string(65536, 'a'));
        FAIL() << "no exception";
    } catch (const ERangeError& error) {
        EXPECT_STREQ(error.what(), "String length >65535");
    }
    EXPECT_EQ(memory.Size(), 0) << "nothing of a refused string may be written";
}

// A type word to build an unsupported variant from, and the message both directions must give for
// it.
struct VariantErrorCase {
    std::uint16_t typeWord;
    const char* message;
};

class DataStreamVariantError : public testing::TestWithParam<VariantErrorCase> { };

// The writer puts down the 2-byte type word and then throws, so memory holds exactly that word and
// nothing of a payload.
TEST_P(DataStreamVariantError, WriterRaisesAfterTheTypeWord)
{
    TMemoryStream memory;
    TDataStream data(memory);
    const std::uint16_t type = GetParam().typeWord;
    try {
        data.WriteVariant(TVariant::Unsupported(type));
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(
        BytesOf(memory), (Bytes { static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8) }));
}

// The reader takes the type word, leaving position 2, and throws without touching the 8 payload
// bytes supplied.
TEST_P(DataStreamVariantError, ReaderRaisesOnTheTypeWord)
{
    TMemoryStream memory;
    TDataStream data(memory);
    const std::uint16_t type = GetParam().typeWord;
    Fill(memory,
        { static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8), 1, 2, 3, 4, 5, 6, 7, 8 });
    TVariant value;
    try {
        data.ReadVariant(value);
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(memory.Position(), 2);
}

// Three messages apply: one for plain unsupported types, one for any type with varByRef, and one
// for varArray. varByRef with varArray gives the pointer message, so by-reference is reported
// ahead of array.
INSTANTIATE_TEST_SUITE_P(Refused, DataStreamVariantError,
    testing::Values(VariantErrorCase { varSingle, "Unsupported variant value" },
        VariantErrorCase { varOleStr, "Unsupported variant value" },
        VariantErrorCase { varDispatch, "Unsupported variant value" },
        VariantErrorCase { varError, "Unsupported variant value" },
        VariantErrorCase { varUnknown, "Unsupported variant value" },
        VariantErrorCase { 0x1003, "Unsupported variant value" },
        VariantErrorCase { varByRef | varInteger, "Pointer variants unsupported" },
        VariantErrorCase { varByRef | varArray | varInteger, "Pointer variants unsupported" },
        VariantErrorCase { varArray | varString, "Variant arrays unsupported" }));

} // namespace
} // namespace vesk
