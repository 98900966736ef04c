/*
 * Checks how a note and its subtree are written to and read back from the record layout. `saved`
 * and `read` wrap a memory stream in a data stream around SaveNote and ReadNote, and the expected
 * bytes are built field by field with ByteWriter. Most tests hand-build records, some cut or
 * damage them, and others round-trip random trees compared by TreeDifference. The fixture holds
 * the time zone at UTC for each test, so time stamps have known bytes.
 */
#include "native/NoteRecords.h"

#include "storage/DataStream.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::native_test;

namespace {

// 2020-01-01 12:00 in UTC as a file time: 132223536000000000 hundred-nanosecond units.
constexpr TDateTime noonNewYear2020 = 43831.5;
// Both constants must name the same instant; a change to one needs the matching change to the
// other.
constexpr std::uint64_t noonNewYear2020FileTime = 132223536000000000ULL;

// Writes the note with its whole subtree into a fresh memory stream and returns every byte
// written; progress is passed through unchanged.
std::string saved(TNote& note, TKProgress* progress = nullptr)
{
    TMemoryStream memory;
    TDataStream data(memory);
    SaveNote(data, note, progress);
    return BytesOf(memory);
}

// The stream starts at its first byte; any error ReadNote throws reaches the caller.
std::unique_ptr<TNote> read(const std::string& bytes, TKProgress* progress = nullptr)
{
    TMemoryStream memory;
    Fill(memory, bytes);
    TDataStream data(memory);
    return ReadNote(data, progress);
}

// The fields of a leaf note record with zero time stamps and no properties.
ByteWriter& leafRecord(ByteWriter& out, std::int32_t id, std::uint32_t stored, const std::string& title)
{
    // Field order: id, stored flags, two 8-byte zero stamps (created, modified), 1-byte-length
    // title, empty 4-byte-length text, zero property count. Bit 0 of `stored` says a children list
    // follows, so a caller that sets it must append that list itself.
    return out.i32(id).u32(stored).zeros(16).shortString(title).longString("").u16(0);
}

class NoteRecords : public testing::Test {
protected:
    // Set before each test body and restored when the fixture is destroyed.
    TimeZoneScope utc { "UTC" };
};

TEST_F(NoteRecords, RecordOfANoteWithOneChildHasTheLaidOutBytes)
{
    TNote note("Abc");
    note.SetId(5);
    note.SetText("{\\rtf1 x}");
    note.SetFlags(NoteFlagBit(nfMarked) | NoteFlagBit(nfNoPrint));
    note.Properties().SetInteger(7, 1440);
    note.SetCreated(noonNewYear2020);
    note.SetModified(0);
    note.GetChildren().SetSortOrder(soNone);
    auto child = std::make_unique<TNote>("\xE9");
    child->SetId(6);
    child->SetCreated(0);
    child->SetModified(0);
    note.GetChildren().Insert(std::move(child), -1);

    ByteWriter expected;
    // Stored flags 7 = marked 4 + no-print 2 + children bit 1. Next come the property list (count
    // 1, id 7, type tag, value), then the children list (order byte, count 1) and the child's
    // record.
    expected.i32(5).u32(7).u64(noonNewYear2020FileTime).u64(0).shortString("Abc").longString("{\\rtf1 x}");
    expected.u16(1).u16(7).u16(varInteger).i32(1440);
    expected.u8(soNone).i32(1);
    leafRecord(expected, 6, 0, "\xE9");
    EXPECT_EQ(saved(note), expected.bytes());

    std::unique_ptr<TNote> back = read(expected.bytes());
    EXPECT_EQ(TreeDifference(note, *back), "");
    // The stamp survives the trip through the UTC file time exactly.
    EXPECT_EQ(back->Created(), noonNewYear2020);
}

struct FlagCase {
    TNoteFlags flags;
    bool child;
    // The record's 32-bit flags; bit 0 is set only when the note has children.
    std::uint32_t stored;
};

class StoredFlags : public testing::TestWithParam<FlagCase> { };

TEST_P(StoredFlags, MapToTheirOwnBitOrder)
{
    const FlagCase& c = GetParam();
    TNote note("n");
    note.SetFlags(c.flags);
    if (c.child)
        note.GetChildren().Insert(std::make_unique<TNote>("c"), -1);
    // Checked both ways: flags to stored form, and stored form back to flags, where the children
    // bit is dropped.
    EXPECT_EQ(StoredNoteFlags(note), c.stored);
    EXPECT_EQ(NoteFlagsFromStored(c.stored), c.flags);
}

INSTANTIATE_TEST_SUITE_P(Flags, StoredFlags,
    testing::Values(FlagCase { 0, false, 0 }, FlagCase { NoteFlagBit(nfNoPrint), false, 2 },
        FlagCase { NoteFlagBit(nfMarked), false, 4 }, FlagCase { NoteFlagBit(nfNoSearch), false, 8 },
        FlagCase { NoteFlagBit(nfLocked), false, 16 }, FlagCase { NoteFlagBit(nfHighlight), false, 32 },
        FlagCase { NoteFlagBit(nfMarked) | NoteFlagBit(nfNoPrint), false, 6 },
        FlagCase { NoteFlagBit(nfMarked) | NoteFlagBit(nfNoPrint), true, 7 }, FlagCase { 31, true, 63 }));

TEST_F(NoteRecords, UnusedStoredBitsAreIgnoredAndBitZeroAloneDecidesOnChildren)
{
    ByteWriter bytes;
    // Every bit but bit 0: all five flags, and no children record follows.
    leafRecord(bytes, 1, 0xFFFFFFFE, "a");
    bytes.raw("trailing bytes that must stay unread");
    TMemoryStream memory;
    Fill(memory, bytes.bytes());
    TDataStream data(memory);
    std::unique_ptr<TNote> note = ReadNote(data);
    EXPECT_EQ(note->Flags(), 31);
    EXPECT_FALSE(note->HasChildren());
    // The trailing text is 36 bytes, so the reader must stop right after the property count.
    EXPECT_EQ(memory.Position(), static_cast<std::int64_t>(bytes.size() - 36));
}

TEST_F(NoteRecords, EmptyChildrenListIsNotStored)
{
    TNote note("a");
    // The sort order is set but there are no children, so bit 0 stays clear and no list is
    // written.
    note.GetChildren().SetSortOrder(soNumeric);
    note.SetCreated(0);
    note.SetModified(0);
    ByteWriter expected;
    expected.i32(0).u32(0).zeros(16).shortString("a").longString("").u16(0);
    EXPECT_EQ(saved(note), expected.bytes());
}

TEST_F(NoteRecords, TitleIsTakenAsStored)
{
    ByteWriter bytes;
    // Leading and trailing blanks and bytes 0x80 and 0xFF must come back unchanged.
    leafRecord(bytes, 3, 0, "  padded \x80\xFF ");
    EXPECT_EQ(read(bytes.bytes())->Title(), "  padded \x80\xFF ");
}

struct StampCase {
    TDateTime stored;
    TDateTime readBack;
};

class TimeStamps : public NoteRecords, public testing::WithParamInterface<StampCase> { };

TEST_P(TimeStamps, WithoutADayPartAreStoredAsZero)
{
    const StampCase& c = GetParam();
    TMemoryStream memory;
    TDataStream data(memory);
    WriteTimeStamp(data, c.stored);
    memory.SetPosition(0);
    // A read-back of zero means the stamp had no day part, so all 8 stored bytes must be zero.
    if (c.readBack == 0) {
        EXPECT_EQ(BytesOf(memory), std::string(8, '\0'));
    }
    EXPECT_EQ(ReadTimeStamp(data), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Stamps, TimeStamps,
    testing::Values(StampCase { 0, 0 }, StampCase { 0.5, 0 }, StampCase { -0.75, 0 },
        StampCase { noonNewYear2020, noonNewYear2020 }, StampCase { 1.25, 1.25 }));

TEST_F(NoteRecords, ChildrenOrderAboveFourReadsAsByTitle)
{
    ByteWriter bytes;
    bytes.i32(0).u32(1).zeros(16).shortString("root").longString("").u16(0);
    // Order byte 7 is past the five known orders; it reads as soString, so the stored c, a, b come
    // back as a, b, c.
    bytes.u8(7).i32(3);
    leafRecord(bytes, 1, 0, "c");
    leafRecord(bytes, 2, 0, "a");
    leafRecord(bytes, 3, 0, "b");
    std::unique_ptr<TNote> root = read(bytes.bytes());
    const TNoteList& children = *root->Children();
    EXPECT_EQ(children.SortOrder(), soString);
    ASSERT_EQ(children.Count(), 3);
    EXPECT_EQ(children.Items(0)->Title(), "a");
    EXPECT_EQ(children.Items(1)->Title(), "b");
    EXPECT_EQ(children.Items(2)->Title(), "c");
}

TEST_F(NoteRecords, ManualOrderKeepsTheStoredSequence)
{
    ByteWriter bytes;
    // LoadNoteList reads only a list: order byte, count, then the records.
    bytes.u8(soNone).i32(3);
    leafRecord(bytes, 9, 0, "c");
    leafRecord(bytes, 4, 0, "a");
    leafRecord(bytes, 7, 0, "b");
    TMemoryStream memory;
    Fill(memory, bytes.bytes());
    TDataStream data(memory);
    TNoteList list;
    LoadNoteList(data, list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.SortOrder(), soNone);
    EXPECT_EQ(list.Items(0)->Id(), 9);
    EXPECT_EQ(list.Items(1)->Id(), 4);
    EXPECT_EQ(list.Items(2)->Id(), 7);
}

TEST_F(NoteRecords, EveryCutOfARecordFailsWithReadError)
{
    std::mt19937 random(7);
    TVeskData tree;
    FillRandomTree(tree, random, 12);
    const std::string bytes = saved(tree.Root());
    // Each prefix from 0 to size-1 bytes must throw EReadError, while the whole byte string reads
    // back unchanged.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        try {
            read(bytes.substr(0, length));
            FAIL() << "a record cut to " << length << " bytes was read";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
    }
    EXPECT_EQ(TreeDifference(tree.Root(), *read(bytes)), "");
}

TEST_F(NoteRecords, ANoteCutShortIsNotInsertedAndTheListStaysUsable)
{
    ByteWriter bytes;
    bytes.u8(soString).i32(3);
    leafRecord(bytes, 1, 0, "b");
    leafRecord(bytes, 2, 0, "a");
    // The third note's record ends inside its text.
    bytes.i32(3).u32(0).zeros(16).shortString("c").u32(100).raw("only part");
    TMemoryStream memory;
    Fill(memory, bytes.bytes());
    TDataStream data(memory);
    TNoteList list;
    // The two complete notes stay in the list, sorted by title, and the container is no longer in
    // its updating state.
    EXPECT_THROW(LoadNoteList(data, list), EReadError);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Container().IsUpdating());
    EXPECT_EQ(list.Items(0)->Title(), "a");
    EXPECT_EQ(list.Items(1)->Title(), "b");
}

class DamagedCounts : public NoteRecords, public testing::WithParamInterface<std::int32_t> { };

TEST_P(DamagedCounts, FailBeforeAnyRoomIsTaken)
{
    ByteWriter bytes;
    // Negative counts and counts beyond the one record present must all fail with a read error.
    bytes.u8(soNone).i32(GetParam());
    leafRecord(bytes, 1, 0, "only one");
    TMemoryStream memory;
    Fill(memory, bytes.bytes());
    TDataStream data(memory);
    TNoteList list;
    try {
        LoadNoteList(data, list);
        FAIL() << "count " << GetParam() << " accepted";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    EXPECT_EQ(list.Count(), 0);
    // A small capacity shows the stored count was not used to reserve room before the records were
    // read.
    EXPECT_LT(list.Container().Capacity(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Counts, DamagedCounts, testing::Values(-1, INT32_MIN, 2, 1000000, INT32_MAX));

TEST_F(NoteRecords, RandomTreeSurvivesARoundTrip)
{
    // Five seeds with 300 notes each cover every value kind, order and flag mix.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 random(seed);
        TVeskData tree;
        FillRandomTree(tree, random, 300);
        const std::string bytes = saved(tree.Root());
        EXPECT_EQ(TreeDifference(tree.Root(), *read(bytes)), "") << "seed " << seed;
    }
}

TEST_F(NoteRecords, EmptyAndNullPropertiesAreDroppedOnWriting)
{
    TNote note("p");
    note.Properties().SetValue(1, TVariant());
    note.Properties().SetValue(2, TVariant::Null());
    note.Properties().SetValue(3, TVariant::Boolean(false));
    std::unique_ptr<TNote> back = read(saved(note));
    // Of the three properties only the Boolean survives; the empty and null values are not
    // written.
    ASSERT_EQ(back->Properties().Count(), 1);
    EXPECT_EQ(back->Properties().Items().At(0)->Id, 3);
}

TEST_F(NoteRecords, PropertyOfAnUnsupportedTypeStopsTheRead)
{
    ByteWriter bytes;
    bytes.i32(1).u32(0).zeros(16).shortString("a").longString("");
    // A varSingle tag followed by four bytes is rejected with a stream error, not read as a value.
    bytes.u16(1).u16(5).u16(varSingle).u32(0);
    try {
        read(bytes.bytes());
        FAIL();
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Unsupported variant value");
    }
}

TEST_F(NoteRecords, DeepTreesNeedNoDeepStack)
{
    // At 200000 levels, recursion in save, read or comparison could exhaust the stack.
    constexpr int depth = 200000;
    TNote root("DOCUMENT");
    TNote* parent = &root;
    for (int i = 1; i <= depth; ++i) {
        auto note = std::make_unique<TNote>("level");
        note->SetId(i);
        TNote* added = note.get();
        parent->GetChildren().Insert(std::move(note), -1);
        parent = added;
    }
    std::unique_ptr<TNote> back = read(saved(root));
    int levels = 0;
    // Follows the first child down, counting one level per note that has children.
    for (const TNote* note = back.get(); note->HasChildren(); note = note->Children()->Items(0))
        ++levels;
    EXPECT_EQ(levels, depth);
}

TEST_F(NoteRecords, LoadingIntoTheRootReplacesItsFieldsAndMovesTheTreeUnderIt)
{
    std::mt19937 random(11);
    TVeskData source;
    FillRandomTree(source, random, 50);
    const std::string bytes = saved(source.Root());

    TVeskData target;
    TMemoryStream memory;
    Fill(memory, bytes);
    TDataStream data(memory);
    LoadNote(data, target.Root());
    EXPECT_EQ(TreeDifference(source.Root(), target.Root()), "");
    // The root keeps having no parent list, and the loaded children point to it as their parent.
    EXPECT_EQ(target.Root().ParentList(), nullptr);
    EXPECT_EQ(target.Root().Children()->Items(0)->ParentNote(), &target.Root());
}

TEST_F(NoteRecords, ProgressMovesOncePerNoteAndStaysFullWhenTheCountWasLow)
{
    std::mt19937 random(3);
    TVeskData tree;
    FillRandomTree(tree, random, 20);

    TKProgress progress;
    progress.Start();
    progress.SetLimit(100);
    const std::string bytes = saved(tree.Root(), &progress);
    // 21 is the 20 random notes plus the root, one step each.
    EXPECT_EQ(progress.Position(), 21);

    progress.Start();
    progress.SetLimit(5);
    EXPECT_EQ(TreeDifference(tree.Root(), *read(bytes, &progress)), "");
    // Reading 21 notes against a limit of 5 leaves the position at 5, not past it.
    EXPECT_EQ(progress.Position(), 5);
}

TEST_F(NoteRecords, InactiveProgressIsLeftAlone)
{
    TNote note("a");
    TKProgress progress;
    saved(note, &progress);
    // The progress was never started, so saving leaves its position at 0.
    EXPECT_EQ(progress.Position(), 0);
}

} // namespace
