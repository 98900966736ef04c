/*
 * Tests TNoteList, the list that owns the child notes of a TNote. The checks cover ordering by
 * title or by leading number with ids breaking ties, and a manual order. They also cover switching
 * order, including inside a bulk update that sorts once when it closes, and the ownership rules of
 * insert and remove. Further tests cover index checks, pre-order walks with a filter, moving all
 * notes from one list to another, and a chain deep enough to need non-recursive walks and
 * destruction. The insert helper gives each note an explicit id and returns a raw pointer that
 * stays valid while a list owns the note.
 */
#include "core/VeskData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace vesk;

namespace {

// The index is a position only in a manual list; -1 or an index past the end appends, and a sorted
// list places the note by its order.
TNote* insert(TNoteList& list, const std::string& title, std::int32_t id, int index = -1)
{
    auto note = std::make_unique<TNote>(title);
    note->SetId(id);
    TNote* raw = note.get();
    list.Insert(std::move(note), index);
    return raw;
}

std::vector<std::string> titles(const TNoteList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Items(i)->Title());
    return out;
}

std::vector<std::int32_t> ids(const TNoteList& list)
{
    std::vector<std::int32_t> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Items(i)->Id());
    return out;
}

// A sorted order keeps the notes in a TKSortedVector, and soNone uses another container, which
// this cast tells apart.
bool isSortedContainer(TNoteList& list)
{
    return dynamic_cast<TKSortedVector<TNote>*>(&list.Container()) != nullptr;
}

struct OrderCase {
    TNoteSortOrder order;
    std::vector<std::pair<std::string, std::int32_t>> notes; // title and id, in insertion order
    std::vector<std::int32_t> expectedIds;
};

class NoteOrder : public ::testing::TestWithParam<OrderCase> { };

} // namespace

// Each case runs twice: one by one, where every insert lands in place at once, and inside a bulk
// update, which sorts at EndUpdate. Both runs must give the same ids, and IndexOf must match each
// position.
TEST_P(NoteOrder, KeepsTheListInOrderOneByOneAndInBulk)
{
    const OrderCase& c = GetParam();
    for (bool bulk : { false, true }) {
        TNoteList list;
        list.SetSortOrder(c.order);
        if (bulk)
            list.Container().BeginUpdate();
        for (const auto& [title, id] : c.notes)
            insert(list, title, id);
        if (bulk)
            list.Container().EndUpdate();
        EXPECT_EQ(ids(list), c.expectedIds) << (bulk ? "bulk" : "one by one");
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.IndexOf(list.Items(i)), i);
    }
}

// Numeric order compares leading numbers as values, so "9 a" comes before "10 b", the reverse of
// text order. The int32 extremes must land at the ends. In reverse numeric order a title without a
// number comes last.
INSTANTIATE_TEST_SUITE_P(Orders, NoteOrder,
    ::testing::Values(
        // By title, letter case counting only after the letters, equal titles by id.
        OrderCase {
            soString, { { "cherry", 1 }, { "Banana", 2 }, { "apple", 3 }, { "Apple", 4 } }, { 3, 4, 2, 1 } },
        OrderCase { soString, { { "same", 9 }, { "same", 2 }, { "same", 5 } }, { 2, 5, 9 } },
        OrderCase { soStringReverse, { { "cherry", 1 }, { "Banana", 2 }, { "apple", 3 } }, { 1, 2, 3 } },
        OrderCase { soStringReverse, { { "same", 9 }, { "same", 2 }, { "same", 5 } }, { 9, 5, 2 } },
        // Numeric: a title without a number comes first; equal keys by id.
        OrderCase { soNumeric, { { "10 b", 1 }, { "9 a", 2 }, { "x", 3 } }, { 3, 2, 1 } },
        OrderCase { soNumeric, { { "7", 8 }, { "7", 4 }, { "-2147483648", 1 }, { "2147483647", 2 } },
            { 1, 4, 8, 2 } },
        OrderCase { soNumericReverse, { { "10 b", 1 }, { "9 a", 2 }, { "x", 3 } }, { 1, 2, 3 } },
        OrderCase { soNumericReverse, { { "7", 8 }, { "7", 4 }, { "y", 5 } }, { 8, 4, 5 } },
        // Manual: the order of insertion.
        OrderCase { soNone, { { "b", 2 }, { "a", 1 }, { "c", 3 } }, { 2, 1, 3 } }));

TEST(NoteList, ReverseOrdersAreExactNegations)
{
    std::vector<std::unique_ptr<TNote>> notes;
    for (const auto& [title, id] : std::vector<std::pair<std::string, int>> {
             { "a", 1 }, { "a", 2 }, { "B", 3 }, { "10", 4 }, { "9", 5 }, { "", 6 }, { "-1", 7 } }) {
        notes.push_back(std::make_unique<TNote>(title));
        notes.back()->SetId(id);
    }
    for (auto [forward, reverse] :
        { std::pair { soString, soStringReverse }, std::pair { soNumeric, soNumericReverse } })
        for (const auto& a : notes)
            for (const auto& b : notes) {
                // Reverse is the exact negation of forward, so ties broken by id reverse as well,
                // as the "same" titles giving 9, 5, 2 show.
                const int c = NoteComparison(forward)(a.get(), b.get());
                EXPECT_EQ(NoteComparison(reverse)(a.get(), b.get()), -c);
                // Zero comes only for a note compared with itself, which includes the empty title
                // and "-1".
                EXPECT_EQ(c == 0, a == b) << "ids make every order total";
            }
}

TEST(NoteList, ANewListIsSortedByTitle)
{
    TNoteList list;
    // A new list defaults to soString in a sorted container that owns its notes.
    EXPECT_EQ(list.SortOrder(), soString);
    EXPECT_TRUE(list.IsSorted());
    EXPECT_TRUE(isSortedContainer(list));
    EXPECT_TRUE(list.Container().OwnsItems());
}

TEST(NoteList, InsertIndexCountsOnlyInAManualList)
{
    TNoteList manual;
    manual.SetSortOrder(soNone);
    for (int id : { 1, 2, 3 })
        insert(manual, "n" + std::to_string(id), id);
    // Index 5 is past the 3 notes, so the note is appended at index 3; Insert returns where the
    // note landed.
    TNote* appended = insert(manual, "late", 4, 5);
    EXPECT_EQ(appended->Index(), 3);
    EXPECT_EQ(manual.Insert(std::make_unique<TNote>("front"), 0), 0);
    EXPECT_EQ(manual.Insert(std::make_unique<TNote>("second"), 1), 1);
    EXPECT_EQ(titles(manual), (std::vector<std::string> { "front", "second", "n1", "n2", "n3", "late" }));
    EXPECT_EQ(appended->ParentList(), &manual);

    TNoteList sorted;
    insert(sorted, "b", 1);
    insert(sorted, "c", 2);
    // In a sorted list the index argument is ignored: "a" asked for at 2 lands at 0, and "d" asked
    // for at 0 lands at 3.
    EXPECT_EQ(sorted.Insert(std::make_unique<TNote>("a"), 2), 0);
    EXPECT_EQ(sorted.Insert(std::make_unique<TNote>("d"), 0), 3);
    EXPECT_EQ(titles(sorted), (std::vector<std::string> { "a", "b", "c", "d" }));
}

TEST(NoteList, SwitchingToManualKeepsTheTitleOrder)
{
    TNoteList list;
    list.SetSortOrder(soNone);
    insert(list, "c", 1);
    insert(list, "a", 2);
    insert(list, "b", 3);
    EXPECT_FALSE(isSortedContainer(list));

    // Switching from manual to a sorted order re-sorts the notes already there.
    list.SetSortOrder(soString);
    EXPECT_TRUE(isSortedContainer(list));
    EXPECT_EQ(titles(list), (std::vector<std::string> { "a", "b", "c" }));
    list.SetSortOrder(soStringReverse);
    EXPECT_EQ(titles(list), (std::vector<std::string> { "c", "b", "a" }));
    list.SetSortOrder(soString);
    // Going back to soNone keeps the last sorted order as the manual one, and the new container
    // still owns the notes.
    list.SetSortOrder(soNone);
    EXPECT_FALSE(isSortedContainer(list));
    EXPECT_TRUE(list.Container().OwnsItems());
    EXPECT_EQ(titles(list), (std::vector<std::string> { "a", "b", "c" }));

    // By title "0 first?" would sort first; finding it last shows that the manual list appends.
    insert(list, "0 first?", 4);
    EXPECT_EQ(titles(list).back(), "0 first?") << "a manual list appends";
}

TEST(NoteList, SwitchingOrderInsideABulkUpdateSortsWhenItCloses)
{
    TNoteList list;
    list.SetSortOrder(soNone);
    list.Container().BeginUpdate();
    // The order changes during the update, so the inserts stay unsorted until EndUpdate sorts them
    // by number.
    list.SetSortOrder(soNumeric);
    insert(list, "3", 1);
    insert(list, "1", 2);
    insert(list, "2", 3);
    EXPECT_TRUE(list.Container().IsUpdating());
    list.Container().EndUpdate();
    EXPECT_EQ(titles(list), (std::vector<std::string> { "1", "2", "3" }));
}

TEST(NoteList, RemoveHandsTheNoteBackAndRefusesStrangers)
{
    TNoteList list;
    TNote* a = insert(list, "a", 1);
    insert(list, "b", 2);
    // Remove hands ownership back and clears ParentList; the note lives on in removed.
    std::unique_ptr<TNote> removed = list.Remove(a);
    EXPECT_EQ(removed.get(), a);
    EXPECT_EQ(a->ParentList(), nullptr);
    EXPECT_EQ(titles(list), (std::vector<std::string> { "b" }));

    // A note no longer in the list, or null, throws ERangeError with "Internal Error", and the
    // list keeps its count.
    for (TNote* stranger : { a, static_cast<TNote*>(nullptr) }) {
        try {
            list.Remove(stranger);
            FAIL() << "no exception";
        } catch (const ERangeError& e) {
            EXPECT_STREQ(e.what(), "Internal Error");
        }
    }
    EXPECT_EQ(list.Count(), 1);
}

TEST(NoteList, FindsTheVeryNoteAmongTwins)
{
    // Two notes with the same id and title, as a damaged file could hold them.
    for (TNoteSortOrder order : { soNone, soString, soNumericReverse }) {
        TNoteList list;
        list.SetSortOrder(order);
        TNote* first = insert(list, "twin", 5);
        TNote* second = insert(list, "twin", 5);
        // Both twins compare equal under every order, so IndexOf and Remove must go by identity to
        // find the second one at 1.
        EXPECT_EQ(list.IndexOf(second), 1) << int(order);
        std::unique_ptr<TNote> removed = list.Remove(second);
        EXPECT_EQ(removed.get(), second);
        EXPECT_EQ(list.Items(0), first);
        EXPECT_EQ(first->ParentList(), &list);
    }
}

TEST(NoteList, ANoteCannotBeInTwoLists)
{
    TNoteList one;
    TNoteList other;
    TNote* note = insert(one, "x", 1);
    // Inserting a note that already has a parent list, or null, throws EAssertionFailed; the note
    // stays at 0 in its first list and the other list stays empty.
    EXPECT_THROW(other.Insert(std::unique_ptr<TNote>(note), -1), EAssertionFailed);
    EXPECT_EQ(one.IndexOf(note), 0);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_THROW(other.Insert(nullptr, -1), EAssertionFailed);
}

TEST(NoteList, ItemsAndDeleteCheckTheIndex)
{
    TNoteList list;
    insert(list, "only", 1);
    // -1 and Count (here 1) are both out of range for reading and for deleting.
    for (int bad : { -1, 1 }) {
        EXPECT_THROW(list.Items(bad), ERangeError);
        EXPECT_THROW(list.Delete(bad), ERangeError);
    }
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(NoteList, ForEachWalksInPreOrderAndDescendsBelowFilteredNotes)
{
    TNote root("DOCUMENT");
    TNoteList& top = root.GetChildren();
    TNote* a = insert(top, "a", 1);
    TNote* b = insert(top, "b", 2);
    insert(a->GetChildren(), "a1", 3);
    TNote* a2 = insert(a->GetChildren(), "a2", 4);
    insert(a2->GetChildren(), "a2x", 5);
    insert(b->GetChildren(), "b1", 6);

    std::vector<std::string> all;
    // A null filter visits every note, each parent before its children and siblings in list order.
    top.ForEach(nullptr, [&](TNote* n) { all.push_back(n->Title()); });
    EXPECT_EQ(all, (std::vector<std::string> { "a", "a1", "a2", "a2x", "b", "b1" }));

    std::vector<std::string> leaves;
    // The filter picks which notes the action sees, not where the walk descends: a and a2 are
    // skipped, but a1 and a2x below them are reached.
    top.ForEach(
        [](const TNote* n) { return !n->HasChildren(); }, [&](TNote* n) { leaves.push_back(n->Title()); });
    EXPECT_EQ(leaves, (std::vector<std::string> { "a1", "a2x", "b1" }));
    // TotalCount counts every descendant: 2 top notes plus 4 below gives 6, and a's subtree a1,
    // a2, a2x gives 3.
    EXPECT_EQ(top.TotalCount(), 6);
    EXPECT_EQ(a->GetChildren().TotalCount(), 3);
}

TEST(NoteList, TakeFromReparentsTheNotesAndEmptiesTheOther)
{
    TNote oldOwner("old");
    TNote newOwner("new");
    oldOwner.GetChildren().SetSortOrder(soNumeric);
    TNote* one = insert(oldOwner.GetChildren(), "1", 1);
    TNote* two = insert(oldOwner.GetChildren(), "2", 2);
    insert(newOwner.GetChildren(), "discarded", 3);

    // TakeFrom drops the receiver's own note, takes the other list's notes together with its sort
    // order, and makes the new owner their parent.
    newOwner.GetChildren().TakeFrom(oldOwner.GetChildren());
    TNoteList& taken = newOwner.GetChildren();
    EXPECT_EQ(taken.SortOrder(), soNumeric);
    EXPECT_EQ(titles(taken), (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(one->ParentList(), &taken);
    EXPECT_EQ(two->ParentNote(), &newOwner);
    EXPECT_EQ(oldOwner.GetChildren().Count(), 0);
    // "9" before "10" shows the emptied list still sorts numerically.
    insert(oldOwner.GetChildren(), "10", 4);
    insert(oldOwner.GetChildren(), "9", 5);
    EXPECT_EQ(titles(oldOwner.GetChildren()), (std::vector<std::string> { "9", "10" }))
        << "the emptied list still works in its order";
}

// Nested destructors, recursion in walks or copies would need stack in proportion to the depth;
// a chain this deep would overflow the usual 8 MB stack.
TEST(NoteList, AVeryDeepTreeIsWalkedCopiedAndDestroyedWithoutRecursion)
{
    constexpr int depth = 100000;
    auto top = std::make_unique<TNote>("top");
    TNote* deepest = top.get();
    for (int i = 1; i <= depth; ++i)
        deepest = insert(deepest->GetChildren(), "n", i);

    // Notes directly under top are at level 1, so the last of the 100000 inserted notes is at
    // level 100000.
    EXPECT_EQ(deepest->Level(), depth);
    EXPECT_EQ(top->GetChildren().TotalCount(), depth);
    // The path grows by two entries per level, so 100000 levels give 200000.
    EXPECT_EQ(deepest->GetPath().size(), std::size_t(2 * depth));
    // Clone copies the whole chain, so the copy also counts 100000 descendants.
    std::unique_ptr<TNote> copy = top->Clone();
    EXPECT_EQ(copy->GetChildren().TotalCount(), depth);
    copy.reset();
    top.reset();
}
