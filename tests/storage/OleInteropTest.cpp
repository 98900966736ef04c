// Compound files and summary information against the outside world: files written by other
// programs read through our decoder, and our files read by an independent reader (Debian's
// python3-olefile).
#include "storage/OlePropSet.h"
#include "storage/OleStreams.h"
#include "tests/storage/TempFolder.h"
#include "util/DateTime.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>

using namespace vesk;

namespace {

// Creates a new compound file for reading and writing with exclusive sharing; kRead opens an
// existing one read-only.
constexpr std::uint32_t kCreate = stgmCreate | stgmReadWrite | stgmShareExclusive;
constexpr std::uint32_t kRead = stgmRead | stgmShareExclusive;

// Prints what olefile finds in a compound file, one "key value" line each: the streams, and the
// summary properties with texts in hex, date-times as file times and numbers as they are.
constexpr const char* kOlefileDump = R"PY(
import datetime, sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for path in ole.listdir(streams=True, storages=False):
    print('stream', '/'.join(path).encode('latin-1').hex())
meta = ole.get_metadata()
for key in ('title', 'subject', 'author', 'keywords', 'comments', 'template', 'last_saved_by',
            'revision_number', 'creating_application'):
    value = getattr(meta, key)
    if value is not None:
        print(key, value.hex())
for key in ('num_pages', 'num_words', 'num_chars', 'security', 'total_edit_time'):
    value = getattr(meta, key)
    if value is not None:
        print(key, value)
for key in ('create_time', 'last_saved_time', 'last_printed'):
    value = getattr(meta, key)
    if value is not None:
        print(key, (value - datetime.datetime(1601, 1, 1)) // datetime.timedelta(microseconds=1) * 10)
)PY";

// Lowercase hex, two digits per byte, the same form the script's hex() prints, so texts with high
// bytes compare as plain ASCII.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The script's output keyed by each line's first word; a multimap because "stream" lines repeat.
// Get gives the first value for a key, or "(absent)".
struct OlefileView {
    std::multimap<std::string, std::string> values;

    std::string Get(const std::string& key) const
    {
        const auto found = values.find(key);
        return found == values.end() ? "(absent)" : found->second;
    }
};

// Writes the script to a temporary folder and runs it under python3, with stderr merged into the
// output. If popen fails, the view comes back empty and every key reads "(absent)".
OlefileView RunOlefile(const std::string& path)
{
    test::TempFolder folder;
    const std::string script = folder.PathOf("dump.py");
    std::ofstream(script) << kOlefileDump;
    const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    OlefileView view;
    if (!pipe)
        return view;
    std::string output;
    char buffer[4096];
    // Reads until fread returns 0, at end of output or on error.
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, count);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        // A line with no space is stored under the whole line with an empty value.
        view.values.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
    }
    return view;
}

// Checks every summary property our decoder read against olefile's reading of the same file.
void ExpectSameAsOlefile(const TSummaryInformation& ours, const OlefileView& theirs)
{
    const std::pair<const char*, const std::string*> texts[] = {
        { "title", &ours.Title() },
        { "subject", &ours.Subject() },
        { "author", &ours.Author() },
        { "keywords", &ours.Keywords() },
        { "comments", &ours.Comments() },
        { "template", &ours.Template() },
        { "last_saved_by", &ours.LastAuthor() },
        { "creating_application", &ours.AppName() },
    };
    for (const auto& [key, text] : texts) {
        // olefile leaves out a property that is absent; ours is then empty.
        const std::string expected = theirs.Get(key) == "(absent)" ? "" : theirs.Get(key);
        EXPECT_EQ(Hex(*text), expected) << key;
    }
    // olefile reports the revision as stored text, so ours is turned into decimal text and then
    // hex before comparing.
    EXPECT_EQ(Hex(std::to_string(ours.RevNumber())), theirs.Get("revision_number"));
    const std::pair<const char*, std::int64_t> numbers[] = {
        { "num_pages", ours.PageCount() },
        { "num_words", ours.WordCount() },
        { "num_chars", ours.CharCount() },
        { "security", ours.Security() },
    };
    for (const auto& [key, number] : numbers) {
        // Numbers are compared only when olefile reports them; our default is not checked against
        // an absent one.
        if (theirs.Get(key) != "(absent)") {
            EXPECT_EQ(std::to_string(number), theirs.Get(key)) << key;
        }
    }
    if (theirs.Get("total_edit_time") != "(absent)") {
        EXPECT_EQ(std::to_string(ours.EditTime()), theirs.Get("total_edit_time"));
    }
    const std::pair<const char*, TDateTime> times[] = {
        { "create_time", ours.Created() },
        { "last_saved_time", ours.LastSaved() },
        { "last_printed", ours.LastPrinted() },
    };
    for (const auto& [key, time] : times) {
        if (theirs.Get(key) == "(absent)")
            continue;
        // Date-times keep the millisecond, olefile the microsecond.
        EXPECT_NEAR(static_cast<double>(DateTimeToFileTime(time)), std::stod(theirs.Get(key)), 10000.0)
            << key;
    }
}

// Builds the path under VESK_TESTDATA's cfb folder; with the variable unset, the path starts at
// "/cfb/".
std::string External(const std::string& name)
{
    const char* folder = std::getenv("VESK_TESTDATA");
    return std::string(folder ? folder : "") + "/cfb/" + name;
}

// The stored values, as a fresh summary reads them, without the revision count-up of a load.
TSummaryInformation ReadSummaryOf(const std::string& path)
{
    TKOleStorage storage(nullptr, path, kRead);
    TKOleStream stream(SummaryStreamName, storage, kRead);
    // A fresh object, so no earlier value can stand in for one missing from the file.
    TSummaryInformation summary;
    summary.ReadPropertySet(stream);
    return summary;
}

struct RealFile {
    const char* name;
    const char* refusal; // empty when the file is read
};

// Each refusal is the full message of the EReadError that LoadFromStorage must throw for that
// file; the other files must load.
const RealFile kRealFiles[] = {
    { "mscfb_novpapplan.doc", "" },
    { "mscfb_test.xls", "" }, // code page 65001: the UTF-8 bytes are taken as they stand
    { "olefile_test-ole-file.doc", "" },
    { "poi_TestChineseProperties.doc", "" },
    { "poi_TestMickey.doc", "" },
    { "poi_TestShiftJIS.doc", "" }, // code page 932: the Shift-JIS bytes are taken as they stand
    // A thumbnail (id 17) is stored as a clipboard value, type 71.
    { "mscfb_test.ppt", "Unsupported property type: 71" },
    { "poi_TestThumbnail.xls", "Unsupported property type: 71" },
    { "poi_TestGermanWord90.doc", "Unsupported property type: 71" },
    { "poi_TestVisioWithCodepage.vsd", "Unsupported property type: 71" },
    // Texts in UTF-16 (type 31) under code page 1200.
    { "poi_TestNon4ByteBoundary.doc", "Unsupported property type: 31" },
    // Properties written as empty values (type 0).
    { "poi_TestCorel.shw", "Unsupported property type: 0" },
};

} // namespace

class OleRealFiles : public testing::TestWithParam<RealFile> { };

// Files with a refusal must fail to load with exactly that message. The others are read and
// compared property by property with olefile's reading of them.
TEST_P(OleRealFiles, ReadOrRefusedAsTheirTypesSay)
{
    const std::string path = External(GetParam().name);
    ASSERT_TRUE(IsStorageFile(path)) << path;
    const std::string refusal = GetParam().refusal;
    if (!refusal.empty()) {
        TKOleStorage storage(nullptr, path, kRead);
        TSummaryInformation summary;
        try {
            summary.LoadFromStorage(storage);
            FAIL() << "read without error";
        } catch (const EReadError& error) {
            EXPECT_EQ(std::string(error.what()), refusal);
        }
        return;
    }
    ExpectSameAsOlefile(ReadSummaryOf(path), RunOlefile(path));
}

// Test names come from file names, with every character that is not a letter or digit turned into
// '_'. The cast to unsigned char keeps isalnum defined for high bytes.
INSTANTIATE_TEST_SUITE_P(External, OleRealFiles, testing::ValuesIn(kRealFiles), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(OleRealFiles, KnownValuesOfOlefilesOwnTestDocument)
{
    TKOleStorage storage(nullptr, External("olefile_test-ole-file.doc"), kRead);
    TSummaryInformation summary;
    summary.LoadFromStorage(storage);
    EXPECT_EQ(summary.Author(), "Laurence Ipsum");
    EXPECT_EQ(summary.Template(), "Normal.dotm");
    EXPECT_EQ(summary.AppName(), "Microsoft Office Word");
    EXPECT_EQ(summary.RevNumber(), 3); // "2" stored, one more for the next save
    EXPECT_EQ(summary.WordCount(), 7);
    EXPECT_EQ(summary.CharCount(), 40);
    // 11 April 2014 11:15 UTC.
    EXPECT_EQ(DateTimeToFileTime(summary.Created()), 130416885000000000);
    // Loading raises the revision but does not mark the summary modified.
    EXPECT_FALSE(summary.Modified());
}

// Writes a summary with every field set plus one data stream, then checks that olefile sees
// exactly those two streams and reads the same property values we read back.
TEST(OleInterop, OlefileReadsOurStreamsAndSummary)
{
    test::TempFolder folder;
    const std::string path = folder.PathOf("ours.vesk");
    TSummaryInformation summary;
    // The bytes 0x80 and 0xE9 check that texts are stored as raw bytes; they are compared in hex.
    summary.SetTitle("My notes \x80\xE9");
    summary.SetSubject("Subject");
    summary.SetAuthor("Ann");
    summary.SetKeywords("k1 k2");
    summary.SetComments("Two\r\nlines");
    summary.SetTemplate("Normal");
    summary.SetLastAuthor("Bob");
    summary.SetEditTime(3725);
    summary.SetCreated(ComposeDateTime(EncodeDate(2001, 2, 3), EncodeTime(4, 5, 6, 7)));
    summary.SetLastSaved(ComposeDateTime(EncodeDate(2024, 8, 9), EncodeTime(10, 11, 12, 0)));
    summary.SetLastPrinted(ComposeDateTime(EncodeDate(2023, 1, 1), EncodeTime(0, 0, 0, 0)));
    summary.SetPageCount(2);
    summary.SetWordCount(300);
    summary.SetCharCount(1800);
    summary.SetAppName("Vesk+");
    summary.SetSecurity(secReadOnlyRecommended);
    // 6000 bytes is above the 4096-byte cutoff under which the compound-file format keeps a stream
    // in the mini stream, so this one is stored in regular sectors.
    const std::string contents(6000, 'c');
    {
        TKOleStorage storage(nullptr, path, kCreate);
        summary.SaveToStorage(storage);
        {
            TKOleStream stream("CONTENTS", storage, kCreate);
            stream.WriteBuffer(contents.data(), contents.size());
        }
        // The inner stream is closed first; Commit then flushes everything before the storage is
        // destroyed and olefile opens the file.
        storage.Commit();
    }

    const OlefileView view = RunOlefile(path);
    std::multiset<std::string> streams;
    for (auto [it, end] = view.values.equal_range("stream"); it != end; ++it)
        streams.insert(it->second);
    EXPECT_EQ(streams, (std::multiset<std::string> { Hex(SummaryStreamName), Hex("CONTENTS") }));
    const TSummaryInformation stored = ReadSummaryOf(path);
    // ReadSummaryOf adds nothing to the revision, so 1 is the stored value, and olefile must
    // report the text "1".
    EXPECT_EQ(stored.RevNumber(), 1);
    EXPECT_EQ(stored.EditTime(), 3725);
    EXPECT_EQ(stored.Title(), summary.Title());
    ExpectSameAsOlefile(stored, view);
    // The creation time must match exactly, not just within the millisecond tolerance, since its 7
    // ms is a whole number of file-time units.
    EXPECT_EQ(view.Get("create_time"), std::to_string(DateTimeToFileTime(summary.Created())));
    EXPECT_EQ(view.Get("revision_number"), Hex("1"));
}
