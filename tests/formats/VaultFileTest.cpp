/*
 * Checks TVaultTemplate, a flat file format: a 32-bit record count, then one record per note in
 * pre-order holding its title, body length, body, level and two more 16-bit fields. The fixture
 * writes its `document` into a memory stream and reads bytes into a second document, `back`,
 * through the same progress object; several tests check that object's final text. Reading rebuilds
 * the tree from the levels alone, placing each note relative to the one before it. Tests cover
 * detection by the count, the three body-length forms, level handling, damaged input and a random
 * round trip.
 */
#include "formats/VaultFile.h"

#include "core/DocView.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace vesk;
using native_test::ByteWriter;

namespace {

// The tree below the note as titles: children in brackets after their parent, in list order.
std::string outline(const TNote& note)
{
    // Siblings are joined by spaces, and brackets appear only after a child that has children; a
    // note with no child list gives an empty string. For example, "A[A1 A2] B".
    std::string text;
    if (const TNoteList* children = note.Children())
        for (int i = 0; i < children->Count(); ++i) {
            const TNote& child = *children->Items(i);
            text += (i ? " " : "") + child.Title();
            if (child.HasChildren())
                text += "[" + outline(child) + "]";
        }
    return text;
}

// A record with a short body.
ByteWriter& record(ByteWriter& out, const std::string& title, std::uint16_t level, std::uint16_t flag = 2,
    const std::string& text = "")
{
    // The int32 length is followed by the one-byte-length string, the form that the body-length
    // test shows bodies of up to 255 bytes take. The record then closes with the level, a zero and
    // the flag.
    return out.shortString(title)
        .i32(static_cast<std::int32_t>(text.size()))
        .shortString(text)
        .u16(level)
        .u16(0)
        .u16(flag);
}

class VaultFile : public testing::Test {
protected:
    // Both documents are initialised before any note is added or read.
    VaultFile()
    {
        document.Initialize();
        back.Initialize();
    }

    // A null parent puts the note at the top level, under the root.
    TNote* add(const std::string& title, TNote* parent = nullptr, const std::string& text = "")
    {
        auto note = std::make_unique<TNote>(title);
        note->SetText(text);
        TNote* added = note.get();
        document.AddChild(std::move(note), parent ? parent : &document.Root());
        return added;
    }

    std::string write()
    {
        TMemoryStream out;
        TDocIOContext context { &out, &document, &progress, 0 };
        format.Write(context);
        return native_test::BytesOf(out);
    }

    void read(const std::string& bytes)
    {
        // The shared stream is refilled on every call, so a test may read several times.
        native_test::Fill(stream, bytes);
        TDocIOContext context { &stream, &back, &progress, 0 };
        format.Read(context);
    }

    TVeskDocument document;
    TVeskDocument back;
    TVaultTemplate format;
    TKProgress progress;
    TMemoryStream stream;
};

TEST_F(VaultFile, RecognisesCountsFromOneBelow65535)
{
    // CanRead takes counts from 1 to 65534. It refuses 0, 65535 and -1, and a three-byte stream
    // too short to hold a count.
    const std::pair<std::string, bool> cases[] = {
        { ByteWriter().i32(1).bytes(), true },
        { ByteWriter().i32(65534).bytes(), true },
        { ByteWriter().i32(0).bytes(), false },
        { ByteWriter().i32(65535).bytes(), false },
        { ByteWriter().i32(-1).bytes(), false },
        { std::string("\x01\x00\x00", 3), false },
    };
    for (const auto& [bytes, expected] : cases) {
        native_test::Fill(stream, bytes);
        EXPECT_EQ(format.CanRead(stream), expected) << native_test::BytesOf(stream).size();
    }
}

TEST_F(VaultFile, WritesRecordsInPreOrderWithLevelsAndRebuildsTheTree)
{
    TNote* a = add("A", nullptr, "alpha");
    add("A1", a);
    add("A2", a);
    add("B");

    ByteWriter expected;
    expected.i32(4);
    // A, which has children, is written with 1 in the last field, and the leaves with 2.
    record(expected, "A", 0, 1, "alpha");
    record(expected, "A1", 1);
    record(expected, "A2", 1);
    record(expected, "B", 0);
    const std::string bytes = write();
    EXPECT_EQ(bytes, expected.bytes());
    EXPECT_EQ(progress.Text(), "Saving... Completed");

    read(bytes);
    EXPECT_EQ(outline(back.Root()), "A[A1 A2] B");
    EXPECT_EQ(back.Root().Children()->Items(0)->Text(), "alpha");
    EXPECT_EQ(progress.Text(), "Loading... Completed");
}

TEST_F(VaultFile, TheBodyLengthChoosesOneOfThreeForms)
{
    struct Case {
        std::size_t length;
        std::string marks; // between the integer length and the characters
    };
    // Up to 255 the length fits in one byte. From 256, a 255 mark is followed by a 16-bit length.
    // From 65536, the 16-bit field is 65535 and a 32-bit length follows; so 65535 still takes the
    // word form and 65536 the long one.
    const Case cases[] = {
        { 0, std::string("\x00", 1) },
        { 255, "\xFF" },
        { 256, ByteWriter().u8(255).u16(256).bytes() },
        { 65535, ByteWriter().u8(255).u16(65535).bytes() },
        { 65536, ByteWriter().u8(255).u16(65535).u32(65536).bytes() },
    };
    // The same note is rewritten for each case, so each file holds exactly one record.
    TNote* note = add("N");
    for (const Case& c : cases) {
        const std::string body(c.length, 'b');
        note->SetText(body);
        const std::string bytes = write();
        const std::string expected
            = ByteWriter().i32(1).shortString("N").u32(static_cast<std::uint32_t>(c.length)).bytes() + c.marks
            + body + ByteWriter().u16(0).u16(0).u16(2).bytes();
        EXPECT_EQ(bytes, expected) << c.length;

        TVeskDocument fresh;
        fresh.Initialize();
        native_test::Fill(stream, bytes);
        // A null progress pointer is accepted by Read.
        TDocIOContext context { &stream, &fresh, nullptr, 0 };
        format.Read(context);
        EXPECT_EQ(fresh.Root().Children()->Items(0)->Text(), body) << c.length;
    }
}

TEST_F(VaultFile, LevelsPlaceEachNoteAfterThePreviousOne)
{
    struct Case {
        std::vector<std::uint16_t> levels;
        const char* outline;
    };
    // Titles run from a, so that children, which are sorted by title, keep file order as well.
    const Case cases[] = {
        { { 0, 1, 1, 2, 0 }, "a[b c[d]] e" },
        { { 0, 3, 3, 0 }, "a[b c] d" },
        { { 0, 1, 2, 3, 1, 0 }, "a[b[c[d]] e] f" },
        { { 0, 3, 2 }, "a[b] c" },
        // Steps up that would pass the top level stop there.
        { { 0, 3, 1 }, "a[b] c" },
        // A first note has nothing to hang under.
        { { 2, 2, 3, 0 }, "a b[c] d" },
    };
    for (const Case& c : cases) {
        ByteWriter bytes;
        bytes.i32(static_cast<std::int32_t>(c.levels.size()));
        char title = 'a';
        for (std::uint16_t level : c.levels)
            record(bytes, std::string(1, title++), level);
        TVeskDocument fresh;
        fresh.Initialize();
        native_test::Fill(stream, bytes.bytes());
        TDocIOContext context { &stream, &fresh, nullptr, 0 };
        format.Read(context);
        EXPECT_EQ(outline(fresh.Root()), c.outline);
    }
}

TEST_F(VaultFile, TopLevelNotesKeepFileOrder)
{
    ByteWriter bytes;
    bytes.i32(3);
    record(bytes, "Zebra", 0);
    record(bytes, "apple", 0);
    record(bytes, "Mango", 0);
    // None of these titles is in alphabetical order, yet they keep file order, and the root's list
    // is left unsorted.
    read(bytes.bytes());
    EXPECT_EQ(outline(back.Root()), "Zebra apple Mango");
    EXPECT_EQ(back.Root().Children()->SortOrder(), soNone);
}

TEST_F(VaultFile, DamagedFilesFailWithTheirMessage)
{
    ByteWriter wordMark;
    // wordMark has length 256 with 254 where the 255 mark belongs. longMark has length 70000 with
    // 65534 in the 16-bit field instead of 65535.
    wordMark.i32(1).shortString("A").i32(256).u8(254);
    ByteWriter longMark;
    longMark.i32(1).shortString("A").i32(70000).u8(255).u16(65534);
    ByteWriter good;
    record(good.i32(2), "A", 0);
    record(good, "B", 0);
    ByteWriter hugeText;
    // Claims a body of 0x7FFFFFFF bytes but holds only nine, so the read runs out of stream.
    hugeText.i32(1).shortString("A").i32(70000).u8(255).u16(65535).i32(0x7FFFFFFF).raw("only this");
    const std::pair<std::string, const char*> cases[] = {
        { wordMark.bytes(), "Invalid text length" },
        { longMark.bytes(), "Invalid text length" },
        { good.bytes().substr(0, good.size() - 1), "Stream read error" },
        { ByteWriter().i32(60000).bytes() + good.bytes().substr(4), "Stream read error" },
        { hugeText.bytes(), "Stream read error" },
    };
    // Different damage raises different exception types, so only the message is compared.
    for (const auto& [bytes, message] : cases) {
        TVeskDocument fresh;
        fresh.Initialize();
        native_test::Fill(stream, bytes);
        TDocIOContext context { &stream, &fresh, &progress, 0 };
        try {
            format.Read(context);
            ADD_FAILURE() << message << ": no exception";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), message);
        } catch (const EDocView& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST_F(VaultFile, AnEmptyDocumentGivesAFileOfNoRecords)
{
    // Nothing but a zero count.
    EXPECT_EQ(write(), ByteWriter().i32(0).bytes());
    EXPECT_EQ(progress.Text(), "Saving... Completed");
}

TEST_F(VaultFile, ExportThenImportGivesTheSameTree)
{
    std::mt19937 random(7);
    std::vector<TNote*> parents { &document.Root() };
    // Roughly one body in five is 70000 bytes, long enough for the 32-bit length form; the others
    // stay under 600. Bytes span 0 to 255, and about a third of the notes become possible parents.
    for (int i = 0; i < 300; ++i) {
        std::string text
            = native_test::RandomBytes(random, random() % 5 == 0 ? 70000 : random() % 600, 0, 255);
        TNote* note = add(native_test::RandomTitle(random), parents[random() % parents.size()], text);
        if (random() % 3 == 0)
            parents.push_back(note);
    }
    // Leaving the top level unsorted makes the written order match the order AllNotes reports,
    // since reading keeps file order.
    document.Root().GetChildren().SetSortOrder(soNone);
    read(write());

    std::vector<TNote*> expected = document.AllNotes();
    std::vector<TNote*> actual = back.AllNotes();
    ASSERT_EQ(actual.size(), expected.size());
    // Starts at 1, leaving the first entry out; the root's title is checked separately below.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i]->Title(), expected[i]->Title()) << i;
        EXPECT_EQ(actual[i]->Text(), expected[i]->Text()) << i;
        EXPECT_EQ(actual[i]->Level(), expected[i]->Level()) << i;
    }
    EXPECT_EQ(back.Root().Title(), "DOCUMENT");
}

} // namespace
