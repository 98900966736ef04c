/*
 * Tests the reader and writer of the older flat record format, using byte images built by hand
 * with ByteWriter. A file is a six-byte header, then records that each have an eight-byte header,
 * with an options record, a summary, notes and an end record. The helpers below produce exactly
 * the bytes the writer is expected to emit, so export is checked byte for byte and import is
 * checked against crafted files. The fixture writes to and reads from memory streams, and scripted
 * prompts answer each password request. The tests cover flattening the tree into path-titled
 * notes, enciphering each note separately under two key schedules, the message for each kind of
 * damage, the cut-off limits and the signature check.
 */
#include "native/Vesk1File.h"

#include "core/DocView.h"
#include "core/ScriptedPrompts.h"
#include "core/VUtility.h"
#include "storage/CRC32.h"
#include "storage/OlePropSet.h"
#include "storage/ZCrypt.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>

using namespace vesk;
using namespace vesk::native_test;

namespace {

// The note check is a CRC32 over the title and text joined into one buffer, so "\\Plan" and "step
// one" are hashed as 13 bytes.
std::uint32_t checkOf(const std::string& title, const std::string& text)
{
    const std::string both = title + text;
    return CRC32(both.data(), both.size());
}

// The values are written little-endian, so the signature 0xD58C starts a file as 8C D5, as the
// CanRead cases show. The defaults give a file the reader accepts; the damage cases change kind to
// 2 or version to 6.
ByteWriter fileHeader(std::uint16_t signature = 0xD58C, std::uint16_t kind = 1, std::uint16_t version = 5)
{
    ByteWriter out;
    out.u16(signature).u16(kind).u16(version);
    return out;
}

// Every record starts with the mark 0x0501, then its type and the count of bytes that follow the
// eight-byte header. Any other mark is read as "Bad record header".
ByteWriter& record(ByteWriter& out, std::uint16_t type, std::uint32_t length)
{
    return out.u16(0x0501).u16(type).u32(length);
}

// The options record holds the note count, a damaged flag (1 stops the load with "File may be
// corrupted") and the cipher kind. Kind 0 is plain, kind 1 reads under the legacy schedule and
// kind 2 under the standard one.
ByteWriter& options(ByteWriter& out, std::uint16_t count, std::uint8_t damaged = 0, std::uint8_t cipher = 0)
{
    return record(out, v1Options, 4).u16(count).u8(damaged).u8(cipher);
}

ByteWriter& summary(ByteWriter& out, std::uint16_t count, std::int32_t created, std::int32_t lastSaved,
    std::int32_t revision, const std::string& title)
{
    // The fixed fields take 16 bytes (count, zero word and three stamps), so the 17 leaves one
    // byte beyond the title for shortString.
    record(out, v1Summary, 17 + static_cast<std::uint32_t>(title.size()));
    return out.u16(count).u16(0).i32(created).i32(lastSaved).i32(revision).shortString(title);
}

// A plain note record; lengthCut 8 writes the shorter length some writers used.
ByteWriter& plainNote(
    ByteWriter& out, const std::string& title, const std::string& text, std::uint32_t lengthCut = 0)
{
    // Two sizes and the check take 8 bytes, so "\\A" with "alpha" gives 15. A lengthCut of 8
    // leaves only title plus text, which is 7 for the same note.
    record(out, v1Note, 8 + static_cast<std::uint32_t>(title.size() + text.size()) - lengthCut);
    out.u16(static_cast<std::uint16_t>(title.size())).u16(static_cast<std::uint16_t>(text.size()));
    return out.u32(checkOf(title, text)).raw(title).raw(text);
}

// Short names used in the parameter tables.
constexpr TKeySchedule standard = TKeySchedule::Standard;
constexpr TKeySchedule legacy = TKeySchedule::Legacy;

// A note record enciphered on its own under the password with the chosen key schedule.
ByteWriter& secretNote(ByteWriter& out, const std::string& title, const std::string& text,
    const std::string& password, TKeySchedule schedule)
{
    // The enciphered part is ten filler bytes, the check's two high bytes, then title and text,
    // all run through one cipher. The full check stays in clear in the record, and the length adds
    // these 12 bytes to the usual 8.
    const std::uint32_t check = checkOf(title, text);
    std::string payload = "0123456789";
    payload += static_cast<char>((check >> 16) & 0xFF);
    payload += static_cast<char>((check >> 24) & 0xFF);
    payload += title + text;
    TZCipher(password, schedule).EncodeBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    record(out, v1Note, 20 + static_cast<std::uint32_t>(title.size() + text.size()));
    out.u16(static_cast<std::uint16_t>(title.size())).u16(static_cast<std::uint16_t>(text.size()));
    return out.u32(check).raw(payload);
}

ByteWriter& endRecord(ByteWriter& out)
{
    return record(out, v1End, 0);
}

std::vector<std::string> topLevelTitles(TVeskDocument& document)
{
    // A root without a children list gives an empty vector.
    std::vector<std::string> titles;
    if (TNoteList* top = document.Root().Children())
        for (int i = 0; i < top->Count(); ++i)
            titles.push_back(top->Items(i)->Title());
    return titles;
}

class Vesk1File : public testing::Test {
protected:
    // The document must be initialized before notes can be added to it.
    Vesk1File() { document.Initialize(); }

    std::string write(TVeskDocument& source, TKProgress* progress = nullptr)
    {
        TMemoryStream memory;
        TDocIOContext context { &memory, &source, progress, 0 };
        format.Write(context);
        return BytesOf(memory);
    }

    // Each call reads into a fresh document, and any exception leaves it behind. The test that
    // inspects a partly read document builds its own target for that reason.
    std::unique_ptr<TVeskDocument> read(const std::string& bytes, TKProgress* progress = nullptr)
    {
        auto target = std::make_unique<TVeskDocument>();
        target->Initialize();
        TMemoryStream memory;
        Fill(memory, bytes);
        TDocIOContext context { &memory, target.get(), progress, 0 };
        // Password requests during the read are answered from prompts, so every test must queue
        // exactly the answers the reader will ask for.
        PromptsScope scope(prompts);
        format.Read(context);
        return target;
    }

    // The note goes under the root when no parent is given. The returned pointer stays owned by
    // the document.
    TNote* add(const std::string& title, const std::string& text, TNote* parent = nullptr)
    {
        auto note = std::make_unique<TNote>(title);
        note->SetText(text);
        TNote* added = note.get();
        document.AddChild(std::move(note), parent ? parent : &document.Root());
        return added;
    }

    // Summary dates go through time conversions, so the zone is pinned to keep the expected stamps
    // fixed.
    TimeZoneScope utc { "UTC" };
    TVesk1Template format;
    TVeskDocument document;
    ScriptedPrompts prompts;
};

TEST_F(Vesk1File, RegistersForImportAndExport)
{
    EXPECT_EQ(format.Name(), "Vesk1");
    EXPECT_EQ(format.Description(), "Vesk 1.x Files");
    EXPECT_EQ(format.Pattern(), "*.vesk");
    EXPECT_EQ(format.DefaultExt(), "vesk");
    EXPECT_EQ(format.ClipFormat(), 0);
    EXPECT_EQ(format.Flags(), tfImport | tfExport);
}

TEST_F(Vesk1File, ExportFlattensTheTreeIntoPathTitledRecords)
{
    TNote* a = add("A", "alpha");
    add("B", "line one\r\nline two", a);
    document.SummaryInfo()->SetCreated(UnixToDateTime(1000000000));
    document.SummaryInfo()->SetLastSaved(0);
    document.SummaryInfo()->SetRevNumber(3);
    document.SummaryInfo()->SetTitle("Notes");

    // A count of 3 covers the root, written as "\\DOCUMENT", plus A and B. Each title is the
    // note's backslash path, and the nesting is lost.
    ByteWriter expected = fileHeader();
    options(expected, 3);
    summary(expected, 3, 1000000000, 0, 3, "Notes");
    plainNote(expected, "\\DOCUMENT", "");
    plainNote(expected, "\\A", "alpha");
    plainNote(expected, "\\A\\B", "line one\r\nline two");
    endRecord(expected);
    EXPECT_EQ(write(document), expected.bytes());
}

TEST_F(Vesk1File, ReadingMakesEveryRecordATopLevelNoteAndTakesTheSummary)
{
    ByteWriter file = fileHeader();
    options(file, 3);
    summary(file, 3, 1000000000, 1000086400, 7, "Old notes");
    plainNote(file, "\\DOCUMENT", "");
    plainNote(file, "\\A\\B", "bee");
    plainNote(file, "\\A", "alpha");
    endRecord(file);

    // Records stay flat on reading: "\\A\\B" becomes a sibling of "\\A", not its child.
    std::unique_ptr<TVeskDocument> back = read(file.bytes());
    // The new document's top-level list sorts by title.
    EXPECT_EQ(topLevelTitles(*back), (std::vector<std::string> { "\\A", "\\A\\B", "\\DOCUMENT" }));
    const TNote* bee = back->Root().Children()->Items(1);
    EXPECT_EQ(bee->Text(), "bee");
    EXPECT_FALSE(bee->HasChildren());
    const TSummaryInformation& info = *back->SummaryInfo();
    EXPECT_EQ(info.Created(), UnixToDateTime(1000000000));
    EXPECT_EQ(info.LastSaved(), UnixToDateTime(1000086400));
    EXPECT_EQ(info.RevNumber(), 7);
    EXPECT_EQ(info.Title(), "Old notes");
    // A note's created and modified times both come from the summary's created stamp, not from the
    // note record.
    EXPECT_EQ(bee->Created(), UnixToDateTime(1000000000));
    EXPECT_EQ(bee->Modified(), UnixToDateTime(1000000000));
    EXPECT_EQ(back->Template(), &format);
    EXPECT_FALSE(back->Encrypted());
    // New ids, one per note.
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(back->Root().Children()->Items(i)->Id());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int> { 1, 2, 3 }));
}

TEST_F(Vesk1File, ZeroDatesStayZeroAndDatesBefore1970AreNegativeSeconds)
{
    // -86400 * 365 is one 365-day year before 1970, written as -31536000. A LastSaved of 0.5 is
    // expected to come out as 0.
    document.SummaryInfo()->SetCreated(UnixToDateTime(-86400 * 365));
    document.SummaryInfo()->SetLastSaved(0.5);
    const std::string bytes = write(document);
    // Header, options record, then the summary fields after count and zero word.
    ByteWriter stamps;
    stamps.i32(-86400 * 365).i32(0);
    // Offset 30 is the 6-byte header, the 12-byte options record, the 8-byte summary header and
    // the 4 bytes of count and zero word.
    EXPECT_EQ(bytes.substr(6 + 12 + 8 + 4, 8), stamps.bytes());

    ByteWriter file = fileHeader();
    options(file, 1);
    summary(file, 1, 0, 0, 1, "");
    endRecord(file);
    // A zero stamp is read back as zero, not as the 1970 date.
    EXPECT_EQ(read(file.bytes())->SummaryInfo()->Created(), 0);
}

TEST_F(Vesk1File, PasswordEnciphersEachNoteOnItsOwnUnderTheStandardSchedule)
{
    add("Plan", "step one");
    add("Diary", "dear diary");
    document.SetPassword("Pa55");
    document.SetEncrypted(true);
    const std::string bytes = write(document);
    // Cipher kind 2 in the options record.
    EXPECT_EQ(bytes.substr(6 + 8, 4), ByteWriter().u16(3).u8(0).u8(2).bytes());

    prompts.pushPassword("Pa55");
    std::unique_ptr<TVeskDocument> back = read(bytes);
    // "\\Diary" sorts before "\\DOCUMENT", so the top-level order is not raw byte order, where 'O'
    // comes before 'i'.
    EXPECT_EQ(topLevelTitles(*back), (std::vector<std::string> { "\\Diary", "\\DOCUMENT", "\\Plan" }));
    EXPECT_EQ(back->Root().Children()->Items(0)->Text(), "dear diary");
    EXPECT_TRUE(back->Encrypted());
    EXPECT_EQ(back->Password(), "Pa55");
}

TEST_F(Vesk1File, NotesDecipherIndependentlyOfEachOther)
{
    add("Plan", "step one");
    document.SetPassword("Pa55");
    document.SetEncrypted(true);
    const std::string bytes = write(document);
    // Header, options, empty-titled summary, the root's record; then the note "\Plan".
    const std::size_t rootRecord = 6 + 12 + 25;
    const std::size_t rootLength = static_cast<std::uint8_t>(bytes[rootRecord + 4]);
    const std::size_t plan = rootRecord + 8 + rootLength;
    ASSERT_EQ(bytes.substr(plan, 4), ByteWriter().u16(0x0501).u16(v1Note).bytes());
    // The payload starts 16 bytes into the record, after its header, the two sizes and the check.
    // It runs for 12 prefix bytes plus 5 of title and 8 of text.
    std::string payload = bytes.substr(plan + 16, 12 + 5 + 8);
    // A fresh cipher deciphers this note correctly, which shows that no cipher state is carried
    // over from the root record before it.
    TZCipher("Pa55").DecodeBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(payload.substr(12), "\\Planstep one");
    const std::uint32_t check = checkOf("\\Plan", "step one");
    EXPECT_EQ(static_cast<std::uint8_t>(payload[10]), (check >> 16) & 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(payload[11]), (check >> 24) & 0xFF);
}

struct ScheduleCase {
    std::uint8_t cipherKind;
    TKeySchedule writtenWith;
    bool reads;
};

class Vesk1Schedules : public Vesk1File, public testing::WithParamInterface<ScheduleCase> { };

TEST_P(Vesk1Schedules, FileReadsOnlyUnderTheScheduleItsCipherKindNames)
{
    const ScheduleCase& c = GetParam();
    ByteWriter file = fileHeader();
    options(file, 1, 0, c.cipherKind);
    secretNote(file, "\\Secret", "hidden text", "Key", c.writtenWith);
    endRecord(file);
    // A password that does not decipher the first note is asked for three times in all.
    for (int tries = c.reads ? 1 : 3; tries > 0; --tries)
        prompts.pushPassword("Key");
    if (c.reads) {
        std::unique_ptr<TVeskDocument> back = read(file.bytes());
        EXPECT_EQ(back->Root().Children()->Items(0)->Text(), "hidden text");
    } else {
        try {
            read(file.bytes());
            FAIL();
        } catch (const EBadPassword& e) {
            EXPECT_STREQ(e.what(), "Invalid password");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Vesk1Schedules,
    testing::Values(ScheduleCase { 1, legacy, true }, ScheduleCase { 1, standard, false },
        ScheduleCase { 2, standard, true }, ScheduleCase { 2, legacy, false }));

// The legacy schedule belongs to the one read: a standard file reads after a legacy read that
// failed half-way, and a legacy one after a standard read.
TEST_F(Vesk1File, EachReadUsesTheScheduleOfItsOwnFile)
{
    // The options record names the legacy cipher, then a bad record mark ends the read after the
    // password has been given.
    ByteWriter broken = fileHeader();
    options(broken, 1, 0, v1LegacyCipher);
    broken.u16(0x0502);
    prompts.pushPassword("Key");
    EXPECT_THROW(read(broken.bytes()), ECorruptFile);

    for (const auto& [kind, schedule] :
        { std::pair { v1StandardCipher, standard }, std::pair { v1LegacyCipher, legacy } }) {
        ByteWriter file = fileHeader();
        options(file, 1, 0, kind);
        secretNote(file, "\\Secret", "hidden text", "Key", schedule);
        endRecord(file);
        prompts.pushPassword("Key");
        EXPECT_EQ(read(file.bytes())->Root().Children()->Items(0)->Text(), "hidden text");
    }
}

// A damaged file, the password typed (nothing: the prompt is not expected), and what it raises.
struct DamageCase {
    const char* name;
    std::string bytes;
    // An outer nullopt means no prompt is expected. An inner nullopt is a cancelled prompt, and an
    // inner "" is an empty password typed in.
    std::optional<std::optional<std::string>> password;
    const char* message;
};

// The header and a one-note options record come first; no end record is added, so each body
// decides how the file ends.
std::string fileWith(ByteWriter body)
{
    ByteWriter out = fileHeader();
    options(out, 1);
    out.raw(body.bytes());
    return out.bytes();
}

// A one-note file enciphered under the standard schedule, used for the password cases.
std::string enciphered(const std::string& password)
{
    ByteWriter out = fileHeader();
    options(out, 1, 0, v1StandardCipher);
    secretNote(out, "\\T", "text", password, standard);
    endRecord(out);
    return out.bytes();
}

TEST_F(Vesk1File, MistypedPasswordIsAskedForAgain)
{
    // The first answer is wrong, so the reader asks again and the second answer opens the file.
    prompts.pushPassword("PW");
    prompts.pushPassword("pw");
    std::unique_ptr<TVeskDocument> back = read(enciphered("pw"));
    EXPECT_EQ(back->Root().Children()->Items(0)->Text(), "text");
    EXPECT_EQ(prompts.transcript().size(), 2u);
}

// The right length for "\\T" with "abc" is 8 + 2 + 3 = 13. The cases use 14 and 4 to make the
// length disagree with the sizes.
ByteWriter noteWithLength(std::uint32_t length)
{
    ByteWriter out;
    record(out, v1Note, length).u16(2).u16(3).u32(checkOf("\\T", "abc")).raw("\\Tabc");
    return endRecord(out);
}

class Vesk1Damage : public Vesk1File, public testing::WithParamInterface<DamageCase> { };

TEST_P(Vesk1Damage, RaisesTheProgramsMessage)
{
    const DamageCase& c = GetParam();
    // A typed password that is wrong is asked for again, up to three times: typed the same each time.
    if (c.password)
        for (int tries = c.password->value_or("").empty() ? 1 : 3; tries > 0; --tries)
            prompts.pushPassword(*c.password);
    try {
        read(c.bytes);
        FAIL() << c.name << " was read";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    // Each scripted answer must be used, so the reader asked exactly as often as expected.
    EXPECT_EQ(prompts.unused(), 0u);
}

// "note cut short" keeps 14 bytes: the header, both sizes and half of the check. The oversized
// unknown record shows that unknown records are passed over by their length, which here runs past
// the end of the file.
INSTANTIATE_TEST_SUITE_P(Files, Vesk1Damage,
    testing::Values(DamageCase { "empty", "", std::nullopt, "Stream read error" },
        DamageCase { "one byte", "\x8C", std::nullopt, "Stream read error" },
        DamageCase { "native file", "\x91\xFB\x10\xD6\x01\x01", std::nullopt, "Incorrect file format" },
        DamageCase { "kind 2", fileHeader(0xD58C, 2).bytes(), std::nullopt, "Not a Vesk file" },
        DamageCase { "version 6", fileHeader(0xD58C, 1, 6).bytes(), std::nullopt, "Newer version required" },
        DamageCase { "header only", fileHeader().bytes(), std::nullopt, "Stream read error" },
        DamageCase { "bad record mark", fileWith(ByteWriter().u16(0x0502).u16(0).u32(0)), std::nullopt,
            "Bad record header" },
        DamageCase { "no end record", fileWith(ByteWriter()), std::nullopt, "Stream read error" },
        DamageCase { "damage flag",
            [] {
                ByteWriter b = fileHeader();
                options(b, 1, 1);
                return endRecord(b).bytes();
            }(),
            std::nullopt, "File may be corrupted" },
        DamageCase { "password prompt cancelled", enciphered("pw"), std::optional<std::string>(),
            "Password required to access this file" },
        DamageCase { "empty password", enciphered("pw"), std::optional<std::string>(""),
            "Password required to access this file" },
        DamageCase {
            "wrong password", enciphered("pw"), std::optional<std::string>("PW"), "Invalid password" },
        DamageCase { "note length too long", fileWith(noteWithLength(14)), std::nullopt, "Corrupt note?" },
        DamageCase { "note length too short", fileWith(noteWithLength(4)), std::nullopt, "Corrupt note?" },
        DamageCase { "note cut short", fileWith(ByteWriter().raw(noteWithLength(13).bytes().substr(0, 14))),
            std::nullopt, "Stream read error" },
        DamageCase { "summary cut short", fileWith(ByteWriter().u16(0x0501).u16(v1Summary).u32(20).u16(1)),
            std::nullopt, "Stream read error" },
        DamageCase { "unknown record longer than the file",
            fileWith(ByteWriter().u16(0x0501).u16(77).u32(99)), std::nullopt, "Stream read error" }),
    [](const testing::TestParamInfo<DamageCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes '_'.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(Vesk1File, NotesReadBeforeADamagedRecordStayInTheDocumentBeingBuilt)
{
    ByteWriter body;
    plainNote(body, "\\first", "1");
    body.u16(0x0666);
    const std::string bytes = fileWith(body);
    auto target = std::make_unique<TVeskDocument>();
    target->Initialize();
    TMemoryStream memory;
    Fill(memory, bytes);
    TDocIOContext context { &memory, target.get(), nullptr, 0 };
    // The bad mark 0x0666 fails the read after one whole note has been read. The note is not
    // removed from the target.
    EXPECT_THROW(format.Read(context), ECorruptFile);
    EXPECT_EQ(topLevelTitles(*target), std::vector<std::string> { "\\first" });
}

TEST_F(Vesk1File, ShorterNoteLengthAndUnknownRecordsReadTheSame)
{
    ByteWriter file = fileHeader();
    options(file, 2);
    plainNote(file, "\\one", "first", 8);
    // Type 4711 is unknown and its five bytes are skipped. The second options record's longer
    // length, with three extra bytes, is accepted as well.
    record(file, 4711, 5).raw("xxxxx");
    plainNote(file, "\\two", "second");
    record(file, v1Options, 7).u16(2).u8(0).u8(0).raw("abc");
    endRecord(file);
    std::unique_ptr<TVeskDocument> back = read(file.bytes());
    EXPECT_EQ(topLevelTitles(*back), (std::vector<std::string> { "\\one", "\\two" }));
    EXPECT_EQ(back->Root().Children()->Items(0)->Text(), "first");
}

TEST_F(Vesk1File, OptionsWithNoNotesStillRead)
{
    ByteWriter file = fileHeader();
    options(file, 0);
    endRecord(file);
    TKProgress progress;
    std::unique_ptr<TVeskDocument> back = read(file.bytes(), &progress);
    EXPECT_FALSE(back->Root().HasChildren());
    // A count of zero still runs the progress to its completed text.
    EXPECT_EQ(progress.Text(), "Loading... Completed");
}

TEST_F(Vesk1File, LongTitlesAndBodiesAreCut)
{
    const std::string longTitle(200, 't');
    TNote* parent = add(longTitle, "");
    add(std::string(100, 'u'), std::string(70000, 'x'), parent);
    std::unique_ptr<TVeskDocument> back = read(write(document));
    // After "\\DOCUMENT" and the parent.
    const TNote* child = back->Root().Children()->Items(2);
    // The path is 202 + 100 characters, and only the first 255 are kept; the 70000-character body
    // is cut to 65000.
    EXPECT_EQ(child->Title(), ("\\" + longTitle + "\\" + std::string(100, 'u')).substr(0, 255));
    EXPECT_EQ(child->Text().size(), 65000u);
    EXPECT_EQ(child->Text().find_first_not_of('x'), std::string::npos);
}

TEST_F(Vesk1File, AtMost8000NotesAreWrittenInPreOrder)
{
    // With no sorting, the children keep the order in which they were added, so the pre-order walk
    // is root, group, then n0 onwards.
    document.Root().GetChildren().SetSortOrder(soNone);
    TNote* group = add("group", "");
    group->GetChildren().SetSortOrder(soNone);
    for (int i = 0; i < 8999; ++i)
        add("n" + std::to_string(i), "", group);
    const std::string bytes = write(document);
    // There are 9001 notes in all, and the count written is capped at 8000.
    EXPECT_EQ(bytes.substr(6 + 8, 2), ByteWriter().u16(8000).bytes());

    std::unique_ptr<TVeskDocument> back = read(bytes);
    const TNoteList& top = *back->Root().Children();
    ASSERT_EQ(top.Count(), 8000);
    std::vector<std::string> titles = topLevelTitles(*back);
    // The root and the group use two of the 8000 places, leaving n0 through n7997 and dropping
    // n7998 onwards.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "\\group\\n7997"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "\\group\\n7998"), titles.end());
}

TEST_F(Vesk1File, RandomTreeRoundTripsAsFlatNotesWithAndWithoutPassword)
{
    for (const std::string password : { "", "\u00DCber" }) {
        // The seed differs by password length, so each of the two passes builds a different tree.
        std::mt19937 random(password.size() + 21);
        TVeskDocument source;
        source.Initialize();
        FillRandomTree(source.Data(), random, 300);
        source.SetPassword(password);
        source.SetEncrypted(!password.empty());
        if (!password.empty())
            prompts.pushPassword(password);

        // A multimap is used because random trees can repeat a path. Each expected body is the
        // note's text as plain text, cut to 65000, and each path is cut to 255.
        std::multimap<std::string, std::string> written;
        for (TNote* note : source.AllNotes())
            written.emplace(
                note->GetPath().substr(0, 255), TVHelper::Helper().RtfToText(note->Text()).substr(0, 65000));

        std::unique_ptr<TVeskDocument> back = read(write(source));
        std::multimap<std::string, std::string> stored;
        for (int i = 0; i < back->Root().Children()->Count(); ++i) {
            const TNote* note = back->Root().Children()->Items(i);
            stored.emplace(note->Title(), note->Text());
        }
        EXPECT_TRUE(stored == written) << "password '" << password << "'";
        EXPECT_EQ(back->Password(), password);
    }
    EXPECT_EQ(prompts.unused(), 0u);
}

TEST_F(Vesk1File, RtfBodiesAreExportedAsTheirPlainText)
{
    add("rich", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0\\par caf\\'e9}");
    add("plain", "{\\rtf2 stays as it is");
    std::unique_ptr<TVeskDocument> back = read(write(document));
    // Titles sort as "\\DOCUMENT", "\\plain", "\\rich".
    EXPECT_EQ(back->Root().Children()->Items(0)->Title(), "\\DOCUMENT");
    // A body starting "{\\rtf2" is not converted and is written exactly as it is.
    EXPECT_EQ(back->Root().Children()->Items(1)->Text(), "{\\rtf2 stays as it is");
    EXPECT_EQ(back->Root().Children()->Items(2)->Text(), "Hello bold\r\ncaf\xE9");
}

TEST_F(Vesk1File, ProgressCountsTheWrittenNotes)
{
    add("a", "");
    add("b", "");
    TKProgress progress;
    write(document, &progress);
    // The limit 3 counts the root's record and the two notes.
    EXPECT_EQ(progress.Limit(), 3);
    EXPECT_EQ(progress.Text(), "Saving... Completed");
}

struct CanReadCase {
    std::string bytes;
    bool recognised;
};

class Vesk1CanRead : public testing::TestWithParam<CanReadCase> { };

TEST_P(Vesk1CanRead, LooksForTheSignature)
{
    TVesk1Template format;
    TMemoryStream memory;
    Fill(memory, GetParam().bytes);
    // The first two bytes decide the result: shorter input is refused, and so are the reversed
    // signature and the start of a native file.
    EXPECT_EQ(format.CanRead(memory), GetParam().recognised);
}

INSTANTIATE_TEST_SUITE_P(Starts, Vesk1CanRead,
    testing::Values(CanReadCase { "", false }, CanReadCase { "\x8C", false },
        CanReadCase { "\x8C\xD5", true }, CanReadCase { "\x8C\xD5\x02\x00", true },
        CanReadCase { "\xD5\x8C", false }, CanReadCase { "\x91\xFB\x10\xD6", false }));

} // namespace
