/*
 * Tests the native Vesk2 document format end to end. A fixture writes a TVeskDocument into a
 * memory stream through TVesk2Template, then reads bytes back into a fresh document, answering
 * password prompts from a ScriptedPrompts queue. Expected files are built byte by byte with
 * ByteWriter, using header() for the plain header and noteRecord() for each note, so tests can
 * compare exact layouts, corrupt them or cut them short. Parameterised suites cover which header
 * versions open, which damaged inputs raise which messages, and which leading bytes CanRead
 * recognises. Tests that queue passwords finish by checking that no queued answer was left unused.
 */
#include "native/Vesk2File.h"

#include "core/DocView.h"
#include "core/ScriptedPrompts.h"
#include "storage/CRC32.h"
#include "storage/CryptStream.h"
#include "storage/DataStream.h"
#include "storage/ZCrypt.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace vesk;
using namespace vesk::native_test;

namespace {

// The 64-bit creation field the writer produces for the known note's created time 43831.5 while
// the time zone is pinned to UTC.
constexpr std::uint64_t noonNewYear2020FileTime = 132223536000000000ULL;

// The fields of a note record as the laid-out bytes.
ByteWriter& noteRecord(ByteWriter& out, std::int32_t id, std::uint32_t stored, std::uint64_t created,
    const std::string& title, const std::string& text)
{
    // Order is id, stored value, creation time, a second 64-bit field written as zero, title, text
    // and a trailing 16-bit zero; the tests set modified times to 0 so the zero field matches what
    // the writer emits.
    return out.i32(id).u32(stored).u64(created).u64(0).shortString(title).longString(text).u16(0);
}

// The defaults give a valid plain header, so damage tests can change just the version, options or
// check field.
ByteWriter header(std::uint16_t version = Vesk2Version, std::uint32_t options = 0, std::uint32_t check = 0)
{
    ByteWriter out;
    // Magic 4 bytes, version 2, options 4, check 4, then 52 zeros: 66 bytes in all, which the
    // tests treat as Vesk2HeaderSize, so options sit at offset 6 and the check at offset 10.
    out.u32(Vesk2Magic).u16(version).u32(options).u32(check).zeros(52);
    return out;
}

// A document file with no properties and a root without children, after the given header.
std::string minimalFile(ByteWriter out)
{
    // Zero properties, then a root whose stored value of 0 means no child block follows.
    out.u16(0);
    noteRecord(out, 0, 0, 0, "DOCUMENT", "");
    return out.bytes();
}

class Vesk2File : public testing::Test {
protected:
    // Initialize gives the document its default fonts and properties, which several tests compare
    // against.
    Vesk2File() { document.Initialize(); }

    // Fonts with known texts, so the property list has known bytes.
    void setKnownFonts()
    {
        // Each font is written as size, colour in hex, a style letter and the name, so these
        // values fix the property texts expected in the layout test.
        document.TextFont() = TVFont { "Times New Roman", 10, 0, 0 };
        document.TreeFont() = TVFont { "MS Sans Serif", 8, 0, clWindowText };
        document.PrintTitleFont() = TVFont { "Arial", 10, fsBold, 0 };
        document.HeaderFooterFont() = TVFont { "Arial", 8, 0, 0 };
    }

    // Root and one top-level note with known fields.
    void addKnownNote()
    {
        document.Root().SetCreated(0);
        document.Root().SetModified(0);
        auto note = std::make_unique<TNote>("A");
        note->SetText("{\\rtf1 x}");
        note->SetFlags(NoteFlagBit(nfMarked) | NoteFlagBit(nfNoPrint));
        // Written as noonNewYear2020FileTime in the record because the fixture pins the time zone
        // to UTC.
        note->SetCreated(43831.5);
        note->SetModified(0);
        document.AddNote(std::move(note));
    }

    std::string write(TVeskDocument& source, TKProgress* progress = nullptr)
    {
        TMemoryStream memory;
        // A null progress is allowed, and the writer then reports nothing.
        TDocIOContext context { &memory, &source, progress, 0 };
        format.Write(context);
        return BytesOf(memory);
    }

    std::string write() { return write(document); }

    // Reads into a fresh document, answering the password prompt from the script.
    std::unique_ptr<TVeskDocument> read(const std::string& bytes, TKProgress* progress = nullptr)
    {
        // A fresh initialised document, so fields the file leaves out show their defaults instead
        // of values left over from another read.
        auto target = std::make_unique<TVeskDocument>();
        target->Initialize();
        TMemoryStream memory;
        Fill(memory, bytes);
        TDocIOContext context { &memory, target.get(), progress, 0 };
        // The scripted prompts stay installed only while Read runs; a prompt with nothing queued
        // would not be answered from the script.
        PromptsScope scope(prompts);
        format.Read(context);
        return target;
    }

    // Pins the time zone so date fields convert to the same bytes on every machine.
    TimeZoneScope utc { "UTC" };
    // Clip format 0xC123 is the value RegistersAsTheNativeFormat expects back.
    TVesk2Template format { 0xC123 };
    TVeskDocument document;
    ScriptedPrompts prompts;
};

TEST_F(Vesk2File, RegistersAsTheNativeFormat)
{
    EXPECT_EQ(format.Name(), "Vesk2");
    EXPECT_EQ(format.Description(), "Vesk+ Files");
    EXPECT_EQ(format.Pattern(), "*.vesk");
    EXPECT_EQ(format.DefaultExt(), "vesk");
    EXPECT_EQ(format.ClipFormat(), 0xC123);
    EXPECT_EQ(format.Flags(), tfNative | tfCompound | tfImport | tfExport);
}

TEST_F(Vesk2File, ContentsOfASmallDocumentHaveTheLaidOutBytes)
{
    setKnownFonts();
    addKnownNote();
    const std::string bytes = write();

    // The writer stamps version 257, with options 0 because there is no password.
    ByteWriter expected = header(257, 0, 0);
    expected.u16(6);
    // NextId is 2 and NoteCount 1 after the one known note is added.
    expected.u16(pidNextId).u16(varInteger).i32(2);
    expected.u16(pidNoteCount).u16(varInteger).i32(1);
    expected.u16(pidTextFont).u16(varString).longString("10,0,N,Times New Roman");
    // clWindowText is written in hex, and style N means no style bits.
    expected.u16(pidTreeFont).u16(varString).longString("8,80000008,N,MS Sans Serif");
    expected.u16(pidPrintTitleFont).u16(varString).longString("10,0,B,Arial");
    expected.u16(pidHeaderFooterFont).u16(varString).longString("8,0,N,Arial");
    // Root stored value 1 here, where a child block follows, against 0 in minimalFile where none
    // does.
    expected.i32(0).u32(1).u64(0).u64(0).shortString("DOCUMENT").longString("").u16(0);
    // Child block: sort order byte, then the number of children.
    expected.u8(soString).i32(1);
    // The marked and no-print flags of the known note appear as stored value 6.
    noteRecord(expected, 1, 6, noonNewYear2020FileTime, "A", "{\\rtf1 x}");

    ASSERT_EQ(bytes.size(), expected.size());
    // Bytes 10 to 13 hold a random value when there is no password.
    EXPECT_EQ(bytes.substr(0, 10), expected.bytes().substr(0, 10));
    EXPECT_EQ(bytes.substr(14), expected.bytes().substr(14));
}

TEST_F(Vesk2File, CheckFieldWithoutPasswordIsRandom)
{
    // Four saves of the same document; two or more distinct check fields show the value is not
    // fixed.
    std::set<std::string> checks;
    for (int i = 0; i < 4; ++i)
        checks.insert(write().substr(10, 4));
    EXPECT_GT(checks.size(), 1u);
}

TEST_F(Vesk2File, EmptyDocumentIsHeaderPropertiesAndARootWithoutChildren)
{
    document.Root().SetCreated(0);
    document.Root().SetModified(0);
    const std::string bytes = write();
    TMemoryStream memory;
    // Skips the header and parses the property list so that memory.Position() marks where the root
    // record starts.
    Fill(memory, bytes.substr(Vesk2HeaderSize));
    TDataStream data(memory);
    TKPropertyList properties;
    properties.LoadFromStream(data);
    EXPECT_EQ(properties.Count(), 6);
    ByteWriter root;
    root.i32(0).u32(0).u64(0).u64(0).shortString("DOCUMENT").longString("").u16(0);
    // After the six properties, all that remains is one root record with no child block.
    EXPECT_EQ(bytes.substr(Vesk2HeaderSize + static_cast<std::size_t>(memory.Position())), root.bytes());
}

TEST_F(Vesk2File, PasswordEnciphersEverythingAfterThePlainHeader)
{
    setKnownFonts();
    addKnownNote();
    const std::string plain = write();
    document.SetPassword("Secret");
    document.SetEncrypted(true);
    const std::string enciphered = write();

    ASSERT_EQ(enciphered.size(), plain.size());
    // Options 1 marks a protected file, and the check field holds the CRC32 of the password bytes,
    // so a reader can test a typed password before deciphering.
    ByteWriter expectedHeader = header(257, 1, CRC32("Secret", 6));
    EXPECT_EQ(enciphered.substr(0, Vesk2HeaderSize), expectedHeader.bytes());

    std::string body = enciphered.substr(Vesk2HeaderSize);
    EXPECT_NE(body, plain.substr(Vesk2HeaderSize));
    // Same size as the plain save, so the cipher adds no bytes; deciphering the whole body in one
    // pass must restore the plain body exactly.
    TZCipher("Secret").DecodeBuffer(body.data(), static_cast<std::int64_t>(body.size()));
    EXPECT_EQ(body, plain.substr(Vesk2HeaderSize));
    // The first enciphered byte is the low byte of the property count.
    EXPECT_EQ(static_cast<std::uint8_t>(body[0]), 6);
}

TEST_F(Vesk2File, RandomTreeRoundTripsWithAndWithoutPassword)
{
    // One pass without a password, one with letters inside Windows-1252, so both the plain and the
    // compatible cipher paths round trip.
    for (const std::string password : { "", "p\u00E4ss w\u00F6rd" }) {
        // Seeding from the password length gives each pass a different but repeatable tree.
        std::mt19937 random(password.size() + 1);
        TVeskDocument source;
        source.Initialize();
        FillRandomTree(source.Data(), random, 400);
        source.TextFont() = TVFont { "Courier New", 11, fsItalic | fsStrikeOut, 0x00FF00 };
        source.HeaderFooterFont() = TVFont { "Caf\xE9", 7, fsUnderline, clWindowText };
        source.Properties().SetInteger(6, 2);
        source.Properties().SetBool(15, true);
        source.SetPassword(password);
        source.SetEncrypted(!password.empty());
        // A prompt is queued only for the protected pass; unused() at the end shows each queued
        // answer was used.
        if (!password.empty())
            prompts.pushPassword(password);

        std::unique_ptr<TVeskDocument> back = read(write(source));
        EXPECT_EQ(TreeDifference(source.Root(), back->Root()), "") << "password '" << password << "'";
        EXPECT_EQ(PropertiesDifference(source.Properties(), back->Properties()), "");
        EXPECT_EQ(back->NextId(), source.NextId());
        EXPECT_EQ(back->NoteCount(), source.NoteCount());
        EXPECT_EQ(back->TextFont(), source.TextFont());
        EXPECT_EQ(back->TreeFont(), source.TreeFont());
        EXPECT_EQ(back->PrintTitleFont(), source.PrintTitleFont());
        EXPECT_EQ(back->HeaderFooterFont(), source.HeaderFooterFont());
        EXPECT_EQ(back->Encrypted(), !password.empty());
        EXPECT_EQ(back->Password(), password);
    }
    EXPECT_EQ(prompts.unused(), 0u);
}

TEST_F(Vesk2File, DocumentReadWithAPasswordIsSavedUnderItAgain)
{
    addKnownNote();
    document.SetPassword("Key");
    document.SetEncrypted(true);
    prompts.pushPassword("Key");
    std::unique_ptr<TVeskDocument> back = read(write());
    // The read document keeps the password it was opened with, so saving it again writes options 1
    // and that password's check.
    const std::string again = write(*back);
    EXPECT_EQ(again.substr(6, 8), ByteWriter().u32(1).u32(CRC32("Key", 3)).bytes());

    back->SetPassword("");
    back->SetEncrypted(false);
    const std::string unprotected = write(*back);
    // Clearing the password writes options 0, and the result reads back without any prompt.
    EXPECT_EQ(unprotected.substr(6, 4), ByteWriter().u32(0).bytes());
    EXPECT_EQ(TreeDifference(back->Root(), read(unprotected)->Root()), "");
}

// The compatible cipher keys on a password's Windows-1252 bytes, as Vesk+ 2.0 does; a password
// with a character outside them is refused on saving and on opening, never keyed as something
// else.
TEST_F(Vesk2File, CompatibleCipherTakesThePasswordAsWindows1252)
{
    addKnownNote();
    document.SetPassword("p\u00E4ss\u20AC");
    document.SetEncrypted(true);
    const std::string bytes = write();
    // The euro sign becomes byte 0x80, so the check is the CRC32 of the five Windows-1252 bytes,
    // not of UTF-8.
    EXPECT_EQ(bytes.substr(10, 4), ByteWriter().u32(CRC32("p\xE4ss\x80", 5)).bytes());

    document.SetPassword("\u043F\u0430ss");
    try {
        write();
        ADD_FAILURE() << "saved under a password the cipher cannot take";
    } catch (const EBadPassword& e) {
        EXPECT_STREQ(e.what(), kPasswordOutsideCp1252);
    }
    // The refusal on opening comes from the typed password, since these bytes were saved under a
    // password the cipher accepts.
    prompts.pushPassword("\u043F\u0430ss");
    try {
        read(bytes);
        ADD_FAILURE() << "opened under a password the cipher cannot take";
    } catch (const EBadPassword& e) {
        EXPECT_STREQ(e.what(), kPasswordOutsideCp1252);
    }
}

// Every save enciphers with a cipher of its own: two password-protected documents saved over and
// over on two threads at once give the bytes each gives alone.
TEST_F(Vesk2File, TwoDocumentsSavedAtOnceGiveTheBytesEachGivesAlone)
{
    // Each thread compares every save with its document's lone save; any shared cipher state would
    // corrupt some outputs.
    constexpr int saves = 20;
    std::array<TVeskDocument, 2> sources;
    std::array<std::string, 2> alone;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        std::mt19937 random(static_cast<std::uint32_t>(i + 1));
        sources[i].Initialize();
        FillRandomTree(sources[i].Data(), random, 200);
        sources[i].SetPassword(i == 0 ? "first" : "s\u00E9cond");
        sources[i].SetEncrypted(true);
        alone[i] = write(sources[i]);
    }
    std::array<int, 2> same {};
    const auto saveOverAndOver = [&](std::size_t i) {
        for (int n = 0; n < saves; ++n)
            same[i] += write(sources[i]) == alone[i];
    };
    {
        // The jthread joins at the end of this block, before the counts are checked.
        std::jthread other(saveOverAndOver, 1);
        saveOverAndOver(0);
    }
    EXPECT_EQ(same, (std::array<int, 2> { saves, saves }));
}

struct VersionCase {
    std::uint16_t version;
    bool opens;
};

class Vesk2Versions : public Vesk2File, public testing::WithParamInterface<VersionCase> { };

TEST_P(Vesk2Versions, OnlyVersions256To511Open)
{
    const VersionCase& c = GetParam();
    // A minimal valid file, so the header version is the only thing that decides whether it opens.
    const std::string bytes = minimalFile(header(c.version));
    if (c.opens) {
        EXPECT_EQ(read(bytes)->Root().Title(), "DOCUMENT");
        return;
    }
    try {
        read(bytes);
        FAIL() << "version " << c.version << " opened";
    } catch (const EFileFormat& e) {
        EXPECT_STREQ(e.what(), "This file cannot be read by this version of Vesk+ - upgrade?");
    }
}

// Cases sit on both sides of each bound (255/256 and 511/512) plus the extremes 0 and 0xFFFF.
INSTANTIATE_TEST_SUITE_P(Versions, Vesk2Versions,
    testing::Values(VersionCase { 0, false }, VersionCase { 255, false }, VersionCase { 256, true },
        VersionCase { 257, true }, VersionCase { 511, true }, VersionCase { 512, false },
        VersionCase { 0xFFFF, false }));

// A damaged file, the password typed (nothing: the prompt is not expected), and what it raises.
struct DamageCase {
    const char* name;
    std::string bytes;
    // Outer empty: no prompt expected. Inner empty: the prompt is cancelled. A string: the
    // password typed.
    std::optional<std::optional<std::string>> password;
    const char* message;
};

std::string withFontText(const std::string& text)
{
    // One property, the tree font, with the given text, followed by a root with no children.
    ByteWriter out = header();
    out.u16(1).u16(pidTreeFont).u16(varString).longString(text);
    noteRecord(out, 0, 0, 0, "DOCUMENT", "");
    return out.bytes();
}

std::string withUnsupportedVariant()
{
    ByteWriter out = header();
    // Property id 9 with varSingle and four bytes of value, a variant the reader refuses.
    out.u16(1).u16(9).u16(varSingle).u32(0);
    noteRecord(out, 0, 0, 0, "DOCUMENT", "");
    return out.bytes();
}

// Check for the password "Secret", so the damage cases can offer wrong passwords against it.
const std::uint32_t secretCheck = CRC32("Secret", 6);

class Vesk2Damage : public Vesk2File, public testing::WithParamInterface<DamageCase> { };

TEST_P(Vesk2Damage, RaisesTheProgramsMessage)
{
    const DamageCase& c = GetParam();
    // A typed password that is wrong is asked for again, up to three times: typed the same each time.
    if (c.password)
        for (int tries = c.password->has_value() ? 3 : 1; tries > 0; --tries)
            prompts.pushPassword(*c.password);
    try {
        read(c.bytes);
        FAIL() << c.name << " was read";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    EXPECT_EQ(prompts.unused(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, Vesk2Damage,
    testing::Values(DamageCase { "empty", "", std::nullopt, "Stream read error" },
        DamageCase { "three bytes", header().bytes().substr(0, 3), std::nullopt, "Stream read error" },
        DamageCase { "wrong magic", "\x91\xFB\x10\xD7" + minimalFile(header()).substr(4), std::nullopt,
            "Not a Vesk+ file" },
        DamageCase {
            "legacy file", ByteWriter().u16(0xD58C).u16(1).u16(5).bytes(), std::nullopt, "Not a Vesk+ file" },
        DamageCase { "header only", header().bytes(), std::nullopt, "Stream read error" },
        DamageCase { "header cut in reserved part", header().bytes().substr(0, 40), std::nullopt,
            "Stream read error" },
        DamageCase { "prompt cancelled", minimalFile(header(257, 1, secretCheck)),
            std::optional<std::string>(), "File is password-protected" },
        DamageCase { "wrong password", minimalFile(header(257, 1, secretCheck)),
            std::optional<std::string>("Secrets"), "Access Denied: Incorrect password" },
        DamageCase { "password in another letter case", minimalFile(header(257, 0xFFFFFFFF, secretCheck)),
            std::optional<std::string>("secret"), "Access Denied: Incorrect password" },
        DamageCase { "font text without commas", withFontText("10 0 N Arial"), std::nullopt, "Syntax error" },
        DamageCase {
            "font text with a bad size", withFontText("ten,0,N,Arial"), std::nullopt, "Syntax error" },
        DamageCase {
            "unsupported variant", withUnsupportedVariant(), std::nullopt, "Unsupported variant value" }),
    [](const testing::TestParamInfo<DamageCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes an underscore.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(Vesk2File, EveryCutOfTheBodyFailsWithReadError)
{
    std::mt19937 random(5);
    FillRandomTree(document.Data(), random, 6);
    for (const std::string password : { "", "pw" }) {
        document.SetPassword(password);
        document.SetEncrypted(!password.empty());
        const std::string bytes = write();
        // The step grows with the length: 1 up to 63, then 2 from 64, and 3 from 128, so short
        // cuts are all tried while long bodies stay quick.
        for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 64) {
            // Once the options and check fields are present (14 bytes), the prompt is asked before
            // the rest is read, even when the cut falls in the reserved part.
            if (!password.empty() && length >= 14)
                prompts.pushPassword(password);
            try {
                read(bytes.substr(0, length));
                FAIL() << "cut to " << length << " bytes was read";
            } catch (const EReadError& e) {
                EXPECT_STREQ(e.what(), "Stream read error");
            }
        }
        EXPECT_EQ(prompts.unused(), 0u);
    }
}

TEST_F(Vesk2File, ChildrenOrderByteSevenReadsAsByTitle)
{
    ByteWriter out = header();
    out.u16(0);
    out.i32(0).u32(1).u64(0).u64(0).shortString("DOCUMENT").longString("").u16(0);
    // Order byte 7 is read as soString, and the children come out sorted by title even though "b"
    // was written first.
    out.u8(7).i32(2);
    noteRecord(out, 1, 0, 0, "b", "");
    noteRecord(out, 2, 0, 0, "a", "");
    std::unique_ptr<TVeskDocument> back = read(out.bytes());
    const TNoteList& top = *back->Root().Children();
    EXPECT_EQ(top.SortOrder(), soString);
    EXPECT_EQ(top.Items(0)->Title(), "a");
    EXPECT_EQ(top.Items(1)->Title(), "b");
}

TEST_F(Vesk2File, MissingDocumentPropertiesTakeTheirDefaults)
{
    document.TextFont() = TVFont { "Keep Me", 13, fsBold, 0x123 };
    TMemoryStream memory;
    Fill(memory, minimalFile(header()));
    // Reads into the fixture's own document rather than a fresh one, to show which fields a read
    // resets and which it leaves.
    TDocIOContext context { &memory, &document, nullptr, 0 };
    document.SetNextId(77);
    document.SetNoteCount(5);
    format.Read(context);
    // A file without NextId or NoteCount resets them to 1 and 0, but a font missing from the file
    // keeps its current value.
    EXPECT_EQ(document.NextId(), 1);
    EXPECT_EQ(document.NoteCount(), 0);
    EXPECT_EQ(document.TextFont(), (TVFont { "Keep Me", 13, fsBold, 0x123 }));
    EXPECT_FALSE(document.Encrypted());
}

TEST_F(Vesk2File, EmptyFontTextLeavesTheFontAndStylesAreAdded)
{
    ByteWriter out = header();
    // An empty font text leaves the font as it was; the second property supplies size 12, colour
    // FF, italic style and name Tahoma.
    out.u16(2).u16(pidTextFont).u16(varString).longString("");
    out.u16(pidPrintTitleFont).u16(varString).longString("12,FF,I,Tahoma");
    noteRecord(out, 0, 0, 0, "DOCUMENT", "");
    std::unique_ptr<TVeskDocument> back = read(out.bytes());
    TVeskDocument fresh;
    EXPECT_EQ(back->TextFont(), fresh.TextFont());
    EXPECT_EQ(back->PrintTitleFont().Name, "Tahoma");
    EXPECT_EQ(back->PrintTitleFont().Size, 12);
    EXPECT_EQ(back->PrintTitleFont().Color, 0xFFu);
    // The new document's bold stays; the italic read is added.
    EXPECT_EQ(back->PrintTitleFont().Style, fresh.PrintTitleFont().Style | fsItalic);
}

TEST_F(Vesk2File, ProgressRunsFromLoadingToCompleted)
{
    std::mt19937 random(9);
    FillRandomTree(document.Data(), random, 30);
    TKProgress progress;
    const std::string bytes = write(document, &progress);
    EXPECT_EQ(progress.Text(), "Saving... Completed");
    // The limit is one more than the 30 notes asked of FillRandomTree, for both saving and
    // loading.
    EXPECT_EQ(progress.Limit(), 31);

    read(bytes, &progress);
    EXPECT_EQ(progress.Title(), "Loading...");
    EXPECT_EQ(progress.Text(), "Loading... Completed");
    EXPECT_EQ(progress.Limit(), 31);
    // After the load the progress is no longer active, and its text reports completion.
    EXPECT_FALSE(progress.Active());
}

TEST_F(Vesk2File, NoteCountThatIsOnlyAHintNeverStopsALoad)
{
    std::mt19937 random(4);
    FillRandomTree(document.Data(), random, 30);
    // Negative, zero, too small and huge hints; the loader must read the whole tree whatever the
    // stored count says, and keep the hint as it was.
    for (std::int32_t hint : { -5, 0, 3, INT32_MAX }) {
        document.SetNoteCount(hint);
        TKProgress progress;
        std::unique_ptr<TVeskDocument> back = read(write(document, &progress), &progress);
        EXPECT_EQ(TreeDifference(document.Root(), back->Root()), "") << hint;
        EXPECT_EQ(back->NoteCount(), hint);
    }
}

struct CanReadCase {
    std::string bytes;
    bool recognised;
};

class Vesk2CanRead : public testing::TestWithParam<CanReadCase> { };

TEST_P(Vesk2CanRead, LooksForTheMagicNumber)
{
    // The clip format plays no part in CanRead.
    TVesk2Template format(0);
    TMemoryStream memory;
    Fill(memory, GetParam().bytes);
    EXPECT_EQ(format.CanRead(memory), GetParam().recognised);
}

// Recognition needs all four magic bytes in order; fewer bytes, the reversed order or the start of
// another file is refused, and any bytes after the magic are ignored.
INSTANTIATE_TEST_SUITE_P(Starts, Vesk2CanRead,
    testing::Values(CanReadCase { "", false }, CanReadCase { "\x91\xFB\x10", false },
        CanReadCase { "\x91\xFB\x10\xD6", true },
        CanReadCase { std::string("\x91\xFB\x10\xD6\0\0", 6), true },
        CanReadCase { "\xD6\x10\xFB\x91", false }, CanReadCase { "\x8C\xD5\x01\x00", false }));

} // namespace
