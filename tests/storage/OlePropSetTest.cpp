/*
 * Tests the summary-information property set: byte-exact writing of a small set, round trips of
 * every property, tolerant reading of odd layouts, exact errors for damaged streams, and saving
 * and loading through compound files. Encode writes a TSummaryInformation into a TMemoryStream and
 * returns its bytes. Decode fills a stream with bytes and reads them into a fresh summary, so most
 * tests go from summary to bytes and back. kSmallSetBytes is the reference layout, and the
 * broken-stream cases patch it at fixed offsets. The storage tests work in a temporary folder and
 * use Stored to see what actually reached the file.
 */
#include "storage/OlePropSet.h"

#include "storage/OleStreams.h"
#include "tests/storage/StreamBytes.h"
#include "tests/storage/TempFolder.h"
#include "util/DateTime.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace vesk;
using test::Bytes;

namespace {

// Mode for a new compound file: create, read-write and exclusive; kRead opens an existing file for
// reading only.
constexpr std::uint32_t kCreate = stgmCreate | stgmReadWrite | stgmShareExclusive;
constexpr std::uint32_t kRead = stgmRead | stgmShareExclusive;

// Pairs of hex digits; blanks between them are for the reader only.
Bytes FromHex(const std::string& hex)
{
    // Whitespace is removed first so that every pair of hex digits starts at an even index; a lone
    // digit at the end is dropped by the i + 1 bound of the loop below.
    std::string digits;
    for (char c : hex)
        if (!std::isspace(static_cast<unsigned char>(c)))
            digits += c;
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The set of the byte-exact test: every value kind once, a title needing two bytes of padding,
// and date-times without a day, which are stored as file time 0 whatever the time zone.
TSummaryInformation SmallSet()
{
    TSummaryInformation summary;
    // The value is 4 bytes of type, 4 of length and 6 of text with terminator: 14 bytes, padded to
    // 16.
    summary.SetTitle("Notes");
    // The revision is set as a number but stored as the text "7", as the expected bytes show.
    summary.SetRevNumber(7);
    summary.SetEditTime(119);
    summary.SetCreated(0);
    // Four distinct bytes make the byte order visible: the value is stored as 04 03 02 01.
    summary.SetPageCount(0x01020304);
    // The two flags together are written as the value 5 in the last property.
    summary.SetSecurity(secPasswordProtected | secReadOnlyEnforced);
    return summary;
}

// Worked out by hand from the layout of the summary property set ([MS-OLEPS]).
const Bytes kSmallSetBytes = FromHex(
    // Header: byte order FE FF, format 0, system version 10.0 on Windows (2), class id, 1 section.
    "FE FF 00 00  0A 00 02 00"
    "E0 85 9F F2 F9 4F 68 10 AB 91 08 00 2B 27 B3 D9"
    "01 00 00 00"
    // Section locator: the summary-information format id and offset 48.
    "E0 85 9F F2 F9 4F 68 10 AB 91 08 00 2B 27 B3 D9"
    "30 00 00 00"
    // Section: size 248, 13 properties, then (id, offset) pairs in the fixed order.
    "F8 00 00 00  0D 00 00 00"
    "01 00 00 00  70 00 00 00" // code page
    "00 00 00 80  78 00 00 00" // locale
    "02 00 00 00  80 00 00 00" // title
    "09 00 00 00  90 00 00 00" // revision
    "0A 00 00 00  9C 00 00 00" // editing time
    "0B 00 00 00  A8 00 00 00" // last printed
    "0C 00 00 00  B4 00 00 00" // created
    "0D 00 00 00  C0 00 00 00" // last saved
    "0E 00 00 00  CC 00 00 00" // pages
    "0F 00 00 00  D4 00 00 00" // words
    "10 00 00 00  DC 00 00 00" // characters
    "12 00 00 00  E4 00 00 00" // application name
    "13 00 00 00  F0 00 00 00" // security
    "02 00 00 00  E4 04 00 00" // 1252, 2 bytes of padding
    "03 00 00 00  00 04 00 00" // 1024
    "1E 00 00 00  06 00 00 00  4E 6F 74 65 73 00  00 00" // "Notes", terminator, padding
    "1E 00 00 00  02 00 00 00  37 00  00 00" // "7"
    "40 00 00 00  80 F5 ED 46 00 00 00 00" // 119 s as 1,190,000,000 ticks
    "40 00 00 00  00 00 00 00 00 00 00 00"
    "40 00 00 00  00 00 00 00 00 00 00 00"
    "40 00 00 00  00 00 00 00 00 00 00 00"
    "03 00 00 00  04 03 02 01"
    "03 00 00 00  00 00 00 00"
    "03 00 00 00  00 00 00 00"
    "1E 00 00 00  01 00 00 00  00  00 00 00" // empty, still present
    "03 00 00 00  05 00 00 00");

// Gives every byte the writer put into the stream.
Bytes Encode(const TSummaryInformation& summary)
{
    TMemoryStream stream;
    summary.WritePropertySet(stream);
    return test::BytesOf(stream);
}

// The bytes are read into a newly constructed summary.
TSummaryInformation Decode(const Bytes& bytes)
{
    TMemoryStream stream;
    test::Fill(stream, bytes);
    TSummaryInformation summary;
    summary.ReadPropertySet(stream);
    return summary;
}

// TDateTime counts days, so half a millisecond is 0.5 / 86400000 of a day.
void ExpectSameDate(TDateTime actual, TDateTime expected)
{
    // File times keep the millisecond.
    EXPECT_NEAR(actual, expected, 0.5 / 86400000.0);
}

// The revision number is not compared here; callers that need it check it themselves.
void ExpectSameProperties(const TSummaryInformation& actual, const TSummaryInformation& expected)
{
    EXPECT_EQ(actual.Title(), expected.Title());
    EXPECT_EQ(actual.Subject(), expected.Subject());
    EXPECT_EQ(actual.Author(), expected.Author());
    EXPECT_EQ(actual.Keywords(), expected.Keywords());
    EXPECT_EQ(actual.Comments(), expected.Comments());
    EXPECT_EQ(actual.Template(), expected.Template());
    EXPECT_EQ(actual.LastAuthor(), expected.LastAuthor());
    EXPECT_EQ(actual.EditTime(), expected.EditTime());
    ExpectSameDate(actual.LastPrinted(), expected.LastPrinted());
    ExpectSameDate(actual.Created(), expected.Created());
    ExpectSameDate(actual.LastSaved(), expected.LastSaved());
    EXPECT_EQ(actual.PageCount(), expected.PageCount());
    EXPECT_EQ(actual.WordCount(), expected.WordCount());
    EXPECT_EQ(actual.CharCount(), expected.CharCount());
    EXPECT_EQ(actual.AppName(), expected.AppName());
    EXPECT_EQ(actual.Security(), expected.Security());
}

// Values at the edges: non-ASCII single-byte text, CR LF in a text, a negative revision and word
// count, the largest 32-bit editing time, a count above 16 bits, dates with millisecond parts and
// every security flag.
TSummaryInformation EveryProperty()
{
    TSummaryInformation summary;
    summary.SetTitle("Caf\xE9 \x80\x93quoted\x94 \xFF");
    summary.SetSubject("Subject");
    summary.SetAuthor("Ann \xC5kesson");
    summary.SetKeywords("one;two");
    summary.SetComments("line 1\r\nline 2");
    summary.SetTemplate("Normal");
    summary.SetLastAuthor("Bob");
    summary.SetRevNumber(-42);
    summary.SetEditTime(2147483647);
    summary.SetLastPrinted(ComposeDateTime(EncodeDate(2003, 1, 15), EncodeTime(8, 30, 5, 250)));
    summary.SetCreated(ComposeDateTime(EncodeDate(1999, 12, 31), EncodeTime(23, 59, 59, 999)));
    summary.SetLastSaved(ComposeDateTime(EncodeDate(2024, 7, 1), EncodeTime(12, 0, 0, 1)));
    summary.SetPageCount(3);
    summary.SetWordCount(-1);
    summary.SetCharCount(65536);
    summary.SetAppName("Vesk+");
    summary.SetSecurity(secAllFlags);
    return summary;
}

} // namespace

TEST(OlePropSet, WritesTheSummarySetByteForByte)
{
    // Compared against the reference bytes, including the padding and the order of the pairs.
    EXPECT_EQ(Encode(SmallSet()), kSmallSetBytes);
}

TEST(OlePropSet, EveryPropertySurvivesARoundTrip)
{
    const TSummaryInformation written = EveryProperty();
    // One full write and read through a memory stream.
    const TSummaryInformation read = Decode(Encode(written));
    ExpectSameProperties(read, written);
    // Checked on its own because ExpectSameProperties leaves the revision out; a negative number
    // must survive being stored as text.
    EXPECT_EQ(read.RevNumber(), -42);
}

TEST(OlePropSet, EmptyTextsAreLeftOutButTheApplicationNameIsNot)
{
    TSummaryInformation summary;
    // A default summary has every text empty.
    const Bytes bytes = Encode(summary);
    // Code page, locale, revision, four file times, three counts, application name, security.
    EXPECT_EQ(bytes[52], 12);
    TSummaryInformation read = Decode(bytes);
    EXPECT_EQ(read.AppName(), "");
    // A new summary starts at revision 1, and that value survives the round trip.
    EXPECT_EQ(read.RevNumber(), 1);
}

TEST(OlePropSet, DateTimesWithoutADayAreStoredAsZero)
{
    TSummaryInformation summary;
    // 0.75 is 18:00 on day 0, which has no date part.
    summary.SetCreated(0.75); // a time of day alone
    summary.SetLastSaved(0);
    const TSummaryInformation read = Decode(Encode(summary));
    EXPECT_EQ(read.Created(), 0);
    EXPECT_EQ(read.LastSaved(), 0);
}

// The rules under test: texts, revision, editing time and last-saved mark the summary modified
// only on a change of value; SetCreated never does; the counts and security always do, even with
// the value already held.
TEST(OlePropSet, SettersMarkTheSummaryModifiedAsTheirRulesSay)
{
    struct Case {
        const char* what;
        std::function<void(TSummaryInformation&)> set;
        bool modifies;
    };
    // Applied to a copy of EveryProperty(), so "same" means the value it already holds.
    const Case cases[] = {
        { "same title", [](auto& s) { s.SetTitle(s.Title()); }, false },
        { "new title", [](auto& s) { s.SetTitle("x"); }, true },
        { "same application", [](auto& s) { s.SetAppName("Vesk+"); }, false },
        { "new comments", [](auto& s) { s.SetComments(""); }, true },
        { "same revision", [](auto& s) { s.SetRevNumber(-42); }, false },
        { "new revision", [](auto& s) { s.SetRevNumber(1); }, true },
        { "same editing time", [](auto& s) { s.SetEditTime(2147483647); }, false },
        { "same last printed", [](auto& s) { s.SetLastPrinted(s.LastPrinted()); }, false },
        { "new last saved", [](auto& s) { s.SetLastSaved(1); }, true },
        { "created", [](auto& s) { s.SetCreated(1); }, false },
        { "same pages", [](auto& s) { s.SetPageCount(3); }, true },
        { "same words", [](auto& s) { s.SetWordCount(-1); }, true },
        { "same characters", [](auto& s) { s.SetCharCount(65536); }, true },
        { "same security", [](auto& s) { s.SetSecurity(secAllFlags); }, true },
    };
    for (const Case& test : cases) {
        // Each case gets a fresh copy with the flag cleared, so only the setter under test can set
        // it.
        TSummaryInformation summary = EveryProperty();
        summary.SetModified(false);
        test.set(summary);
        EXPECT_EQ(summary.Modified(), test.modifies) << test.what;
    }
}

TEST(OlePropSet, ANewSummaryStartsAtRevisionOneNow)
{
    // The two calls to Now bracket the constructor, which takes the creation time itself.
    const TDateTime before = Now();
    TSummaryInformation summary;
    EXPECT_GE(summary.Created(), before);
    EXPECT_LE(summary.Created(), Now());
    // Editing time starts being counted from the creation moment.
    EXPECT_EQ(summary.EditStart(), summary.Created());
    EXPECT_EQ(summary.RevNumber(), 1);
    EXPECT_FALSE(summary.Modified());
    EXPECT_EQ(summary.Title(), "");
    EXPECT_EQ(summary.PageCount(), 0);
}

TEST(OlePropSet, ReadingTakesUnknownIdsOrderAndAlignmentAsTheyCome)
{
    // Pairs out of order, an id 0 pair pointing nowhere, unknown ids, a thumbnail id holding an
    // integer, 2-byte integers of both kinds into 4-byte fields, an unaligned value, and an
    // integer where a text belongs.
    Bytes bytes(kSmallSetBytes.begin(), kSmallSetBytes.begin() + 48);
    // Section size 0x81 = 129: size, count and eight pairs fill 72 bytes, then the values start at
    // 72, 80, 88, 96 (nine bytes), 105, 113 and 121, ending at 129.
    const Bytes section = FromHex("81 00 00 00  08 00 00 00"
                                  "10 00 00 00  48 00 00 00" // characters: unsigned 2 bytes at 72
                                  "00 00 00 00  FF FF FF 7F" // skipped without a look at its value
                                  "0E 00 00 00  50 00 00 00" // pages: signed 2 bytes at 80
                                  "11 00 00 00  58 00 00 00" // thumbnail id holding an integer, at 88
                                  "63 00 00 00  60 00 00 00" // unknown id 99, at 96
                                  "13 00 00 00  69 00 00 00" // security, unaligned at 105
                                  "02 00 00 00  71 00 00 00" // title as an integer, at 113
                                  "0C 00 00 00  79 00 00 00" // created as an integer day count, at 121
                                  "12 00 00 00  FF FF 00 00"
                                  "02 00 00 00  FE FF 00 00"
                                  "03 00 00 00  05 00 00 00"
                                  "1E 00 00 00  01 00 00 00  00"
                                  "13 00 00 00  FF 00 00 00"
                                  "03 00 00 00  2A 00 00 00"
                                  "03 00 00 00  10 00 00 00");
    bytes.insert(bytes.end(), section.begin(), section.end());
    const TSummaryInformation read = Decode(bytes);
    // FF FF read as unsigned 2 bytes gives 65535, and FE FF read as signed gives -2.
    EXPECT_EQ(read.CharCount(), 65535);
    EXPECT_EQ(read.PageCount(), -2);
    EXPECT_EQ(read.Security(), secAllFlags); // bits beyond the four flags are dropped
    EXPECT_EQ(read.Title(), "42");
    // The integer 16 is taken as a count of days.
    EXPECT_EQ(read.Created(), 16);
}

namespace {

// The exception type a damaged stream is expected to raise.
enum class Failure { Read, Convert };

// One damage case: a name, how it changes a copy of kSmallSetBytes, the exception kind and the
// exact what() text.
struct BrokenStream {
    const char* what;
    std::function<void(Bytes&)> damage;
    Failure kind;
    std::string message;
};

// Writes value little-endian into four existing bytes starting at at.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Positions in kSmallSetBytes.
constexpr std::size_t kTitlePair = 48 + 8 + 2 * 8;
// The section starts at 48 and the title pair says the title value is at 0x80 within it.
// kTitlePair is 48 + 8 for size and count + 2 * 8 for the code-page and locale pairs = 72, and + 4
// on it is that pair's offset field.
constexpr std::size_t kTitleValue = 48 + 128;
// The revision value is at 0x90 in the section: + 4 is its length field and + 8 its first
// character.
constexpr std::size_t kRevisionValue = 48 + 144;

// Offsets used below: 24 is the section count, 28 the locator's format id, 44 the section offset
// and 52 the property count.
const BrokenStream kBrokenStreams[] = {
    { "empty", [](Bytes& b) { b.clear(); }, Failure::Read, "Stream read error" },
    { "header cut short", [](Bytes& b) { b.resize(27); }, Failure::Read, "Stream read error" },
    { "byte order swapped", [](Bytes& b) { std::swap(b[0], b[1]); }, Failure::Read,
        "Invalid property stream" },
    { "format 1", [](Bytes& b) { b[2] = 1; }, Failure::Read, "Invalid property stream" },
    { "no section", [](Bytes& b) { PutU32(b, 24, 0); }, Failure::Read, "Invalid property stream" },
    { "document summary section",
        [](Bytes& b) {
            const Bytes other = FromHex("02 D5 CD D5 9C 2E 1B 10 93 97 08 00 2B 2C F9 AE");
            // Another format id is written over the one in the locator at offset 28.
            std::copy(other.begin(), other.end(), b.begin() + 28);
        },
        Failure::Read, "Invalid SummaryInformation" },
    { "locator cut short", [](Bytes& b) { b.resize(40); }, Failure::Read, "Stream read error" },
    { "section past the end", [](Bytes& b) { PutU32(b, 44, 0x10000); }, Failure::Read, "Stream read error" },
    { "section offset near 4 GB", [](Bytes& b) { PutU32(b, 44, 0xFFFFFFF0); }, Failure::Read,
        "Stream read error" },
    { "property count past the end", [](Bytes& b) { PutU32(b, 52, 0xFFFFFFFF); }, Failure::Read,
        "Stream read error" },
    { "value past the end", [](Bytes& b) { PutU32(b, kTitlePair + 4, 0x7FFFFFFF); }, Failure::Read,
        "Stream read error" },
    { "text longer than the stream", [](Bytes& b) { PutU32(b, kTitleValue + 4, 0x7FFFFFF0); }, Failure::Read,
        "Stream read error" },
    { "value cut short", [](Bytes& b) { b.resize(kTitleValue + 10); }, Failure::Read, "Stream read error" },
    { "thumbnail", [](Bytes& b) { PutU32(b, kTitleValue, 71); }, Failure::Read,
        "Unsupported property type: 71" },
    { "wide text", [](Bytes& b) { PutU32(b, kTitleValue, 31); }, Failure::Read,
        "Unsupported property type: 31" },
    { "type word with high bits", [](Bytes& b) { PutU32(b, kTitleValue, 0x1001E); }, Failure::Read,
        "Unsupported property type: 65566" },
    { "revision not a number", [](Bytes& b) { b[kRevisionValue + 8] = 'x'; }, Failure::Convert,
        "Could not convert variant of type (String) into type (Integer)" },
};

} // namespace

// Runs RaisesItsMessage once for each entry of kBrokenStreams.
class OlePropSetBroken : public testing::TestWithParam<BrokenStream> { };

TEST_P(OlePropSetBroken, RaisesItsMessage)
{
    // Each case damages its own copy of the reference bytes.
    Bytes bytes = kSmallSetBytes;
    GetParam().damage(bytes);
    try {
        Decode(bytes);
        // Reached only when Decode does not throw.
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(GetParam().kind, Failure::Read);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    } catch (const EConvertError& error) {
        EXPECT_EQ(GetParam().kind, Failure::Convert);
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "format 1" becomes "format_1".
INSTANTIATE_TEST_SUITE_P(Streams, OlePropSetBroken, testing::ValuesIn(kBrokenStreams), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

namespace {

// What a fresh summary reads from the summary stream of a file, without the revision count-up.
TSummaryInformation Stored(const std::string& path)
{
    // The set is read from the stream itself rather than through LoadFromStorage, which counts the
    // revision up after reading.
    TKOleStorage storage(nullptr, path, kRead);
    TKOleStream stream(SummaryStreamName, storage, kRead);
    TSummaryInformation summary;
    summary.ReadPropertySet(stream);
    return summary;
}

} // namespace

TEST(OlePropSet, RevisionsCountFromOneAcrossSaves)
{
    test::TempFolder folder;
    const std::string first = folder.PathOf("first.vesk");
    const std::string second = folder.PathOf("second.vesk");

    TSummaryInformation summary = EveryProperty();
    // Saving starts from revision 1.
    summary.SetRevNumber(1);
    {
        TKOleStorage storage(nullptr, first, kCreate);
        // The save writes the current revision, then counts the in-memory one up and clears the
        // modified flag, as the checks below show.
        summary.SaveToStorage(storage);
        storage.Commit();
    }
    EXPECT_EQ(Stored(first).RevNumber(), 1);
    EXPECT_EQ(summary.RevNumber(), 2);
    EXPECT_FALSE(summary.Modified());

    TSummaryInformation reopened;
    {
        // A file opened read-only still gives its summary.
        TKOleStorage storage(nullptr, first, kRead);
        // Loading reads the stored 1 and counts it up to 2.
        reopened.LoadFromStorage(storage);
    }
    EXPECT_EQ(reopened.RevNumber(), 2);
    EXPECT_FALSE(reopened.Modified());
    ExpectSameProperties(reopened, summary);
    {
        TKOleStorage storage(nullptr, second, kCreate);
        // This save stores 2 and leaves 3 in memory.
        reopened.SaveToStorage(storage);
        storage.Commit();
    }
    EXPECT_EQ(Stored(second).RevNumber(), 2);
    EXPECT_EQ(reopened.RevNumber(), 3);
}

TEST(OlePropSet, SavingAddsTheWholeSecondsSinceEditingStarted)
{
    test::TempFolder folder;
    TSummaryInformation summary;
    summary.SetEditTime(1000);
    // 119 seconds expressed in days, so editing began just under two minutes ago.
    summary.SetEditStart(Now() - 119.0 / 86400.0);
    TKOleStorage storage(nullptr, folder.PathOf("time.vesk"), kCreate);
    summary.SaveToStorage(storage);
    storage.Commit();
    // 1000 + 119 whole seconds; the fraction of a second taken by the save itself is not counted.
    EXPECT_EQ(summary.EditTime(), 1119);
    EXPECT_EQ(Stored(folder.PathOf("time.vesk")).EditTime(), 1119);
    // Saving restarts the editing clock, so the next save counts only the time after this one.
    EXPECT_NEAR(summary.EditStart(), Now(), 5.0 / 86400.0);
    // 1119 / 60 = 18 by integer division.
    EXPECT_EQ(summary.EditTime() / 60, 18); // what the statistics page shows as minutes
}

TEST(OlePropSet, LoadingWithoutASummaryStreamFails)
{
    test::TempFolder folder;
    // This file is committed with no streams at all.
    const std::string path = folder.PathOf("bare.vesk");
    {
        TKOleStorage storage(nullptr, path, kCreate);
        storage.Commit();
    }
    TKOleStorage storage(nullptr, path, kRead);
    TSummaryInformation summary;
    try {
        summary.LoadFromStorage(storage);
        FAIL() << "no error";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), STG_E_FILENOTFOUND);
        // The message names the stream with its leading \005 byte.
        EXPECT_EQ(std::string(error.what()), "\005SummaryInformation could not be found.");
    }
    // A failed load leaves the revision of a new summary untouched.
    EXPECT_EQ(summary.RevNumber(), 1);
}

TEST(OlePropSet, ATextEndsAtItsFirstZeroByte)
{
    // Word counts the padding of a text into its length: "7" stored as 37 00 00 00, count 4.
    Bytes bytes = kSmallSetBytes;
    // The length field of the revision text becomes 4; reading stops at the first zero byte and
    // still gives "7".
    bytes[kRevisionValue + 4] = 4;
    EXPECT_EQ(Decode(bytes).RevNumber(), 7);
}
