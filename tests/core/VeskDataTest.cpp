/*
 * Tests the note tree held by TVeskData: the root, id allocation, adding, inserting, deleting,
 * renaming, marking and merging, and how sorted lists place notes. The fixture owns one TVeskData.
 * add and addChild move a fresh note into it and return a raw pointer taken before the move, which
 * the tests then use to reach the note inside the tree. titles reads a list in index order, and
 * messageOf runs a call and returns the message of one exception type.
 */
#include "core/VeskData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// Index order is the list's stored order, which for a sorted list is its sort order.
std::vector<std::string> titles(const TNoteList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Items(i)->Title());
    return out;
}

class VeskData : public ::testing::Test {
protected:
    TNote* add(const std::string& title)
    {
        auto note = std::make_unique<TNote>(title);
        // The pointer is taken first because the unique_ptr is empty after std::move.
        TNote* raw = note.get();
        data.AddNote(std::move(note));
        return raw;
    }

    TNote* addChild(const std::string& title, TNote* parent)
    {
        auto note = std::make_unique<TNote>(title);
        TNote* raw = note.get();
        data.AddChild(std::move(note), parent);
        return raw;
    }

    // The root's child list, where AddNote places notes.
    TNoteList& top() { return data.Root().GetChildren(); }

    TVeskData data;
};

// Exceptions of any other type propagate to the test. When nothing is thrown, the fixed text "(no
// exception)" is returned.
template <typename Error> std::string messageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace

TEST_F(VeskData, StartsWithAnEmptyRootAndIdOne)
{
    // The root has the fixed title "DOCUMENT" and id 0, so the first id handed out is 1.
    EXPECT_EQ(data.Root().Title(), "DOCUMENT");
    EXPECT_EQ(data.Root().Id(), 0);
    EXPECT_EQ(data.NextId(), 1);
    EXPECT_EQ(data.NoteCount(), 0);
    EXPECT_FALSE(data.Encrypted());
    EXPECT_EQ(data.Password(), "");
    EXPECT_FALSE(data.Root().HasChildren());
    data.SetEncrypted(true);
    EXPECT_TRUE(data.Encrypted());
    data.SetEncrypted(false);
    EXPECT_FALSE(data.Encrypted());
}

// A subtree built outside the data gets its ids only when it is added, numbered in pre-order:
// parent 1, child 2, grandchild 3, second child 4, after which NextId is 5. NoteCount rises by one
// per add call, however many notes the subtree holds.
TEST_F(VeskData, AddsGiveIdsInPreOrderAndCountOnePerCall)
{
    auto parent = std::make_unique<TNote>("parent");
    TNote* raw = parent.get();
    auto child = std::make_unique<TNote>("child");
    auto grandchild = std::make_unique<TNote>("grandchild");
    child->GetChildren().Insert(std::move(grandchild), -1);
    parent->GetChildren().Insert(std::move(child), -1);
    parent->GetChildren().Insert(std::make_unique<TNote>("second child"), -1);
    data.AddNote(std::move(parent));

    std::vector<std::pair<std::string, int>> seen { { raw->Title(), raw->Id() } };
    // The walk visits the descendants in pre-order, as the expected vector shows.
    raw->GetChildren().ForEach(nullptr, [&](TNote* n) { seen.push_back({ n->Title(), n->Id() }); });
    EXPECT_EQ(seen,
        (std::vector<std::pair<std::string, int>> {
            { "parent", 1 }, { "child", 2 }, { "grandchild", 3 }, { "second child", 4 } }));
    EXPECT_EQ(data.NextId(), 5);
    EXPECT_EQ(data.NoteCount(), 1) << "a progress hint: one per add";
    addChild("leaf", raw);
    EXPECT_EQ(data.NoteCount(), 2);
    EXPECT_EQ(raw->GetChildren().Count(), 3);
}

TEST_F(VeskData, InsertNotePlacesTheNoteRightAfterItsSibling)
{
    // With soNone the requested place is honoured, so InsertNote puts b right after a and returns
    // its index 1.
    top().SetSortOrder(soNone);
    TNote* a = add("a");
    add("c");
    auto b = std::make_unique<TNote>("b");
    EXPECT_EQ(data.InsertNote(std::move(b), a), 1);
    EXPECT_EQ(titles(top()), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(data.NoteCount(), 3);

    // After switching to reverse string order, the insert lands by sort position and the sibling
    // argument has no effect.
    top().SetSortOrder(soStringReverse);
    data.InsertNote(std::make_unique<TNote>("d"), a);
    EXPECT_EQ(titles(top()), (std::vector<std::string> { "d", "c", "b", "a" }))
        << "a sorted list ignores the place";
}

TEST_F(VeskData, MissingArgumentsAreReported)
{
    TNote* a = add("a");
    // Null arguments to InsertNote throw ENilPointer with a message that names the missing
    // argument.
    EXPECT_EQ(messageOf<ENilPointer>([&] { data.InsertNote(nullptr, a); }), "Invalid note");
    EXPECT_EQ(messageOf<ENilPointer>([&] { data.InsertNote(std::make_unique<TNote>("x"), nullptr); }),
        "Invalid sibling");

    // These calls throw EAssertionFailed tagged with the unit "VeskData". The root lies in no
    // list, so deleting it fails.
    const std::vector<std::pair<const char*, std::function<void()>>> assertions = {
        { "AddChild without parent", [&] { data.AddChild(std::make_unique<TNote>("x"), nullptr); } },
        { "DeleteNote without list", [&] { data.DeleteNote(&data.Root()); } },
        { "DeleteNote of nothing", [&] { data.DeleteNote(nullptr); } },
    };
    for (const auto& [name, call] : assertions) {
        try {
            call();
            ADD_FAILURE() << name << ": no exception";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.unit(), "VeskData") << name;
        }
    }
    // The refused calls change neither the count nor NextId.
    EXPECT_EQ(data.NoteCount(), 1);
    EXPECT_EQ(data.NextId(), 2) << "a refused add hands out no ids";
}

// Deleting a also removes its child a1, yet NoteCount only falls from 3 to 2: it drops by one per
// delete call, not by the size of the subtree.
TEST_F(VeskData, DeleteNoteDestroysTheSubtreeAndCountsDown)
{
    TNote* a = add("a");
    addChild("a1", a);
    add("b");
    data.DeleteNote(a);
    EXPECT_EQ(titles(top()), (std::vector<std::string> { "b" }));
    EXPECT_EQ(data.NoteCount(), 2);
}

TEST_F(VeskData, RenameMovesTheNoteInASortedListOnly)
{
    for (TNoteSortOrder order : { soString, soNone }) {
        TVeskData tree;
        tree.Root().GetChildren().SetSortOrder(order);
        for (const char* title : { "apple", "banana", "cherry" })
            tree.AddNote(std::make_unique<TNote>(title));
        TNote* apple = tree.Root().GetChildren().Items(0);
        // Modified is reset to 0 so the check after the rename can see the new stamp.
        apple->SetModified(0);
        // The title is trimmed of blanks and cut at the first line break, so "  zucchini\r\nmore"
        // becomes "zucchini". Under soString the note then moves to the end (index 2); under
        // soNone it stays at 0.
        tree.RenameNote(*apple, "  zucchini\r\nmore");
        EXPECT_EQ(apple->Title(), "zucchini");
        EXPECT_GT(apple->Modified(), 0.0);
        EXPECT_EQ(apple->Index(), order == soString ? 2 : 0) << int(order);
        EXPECT_EQ(apple->ParentNote(), &tree.Root());
    }
}

TEST_F(VeskData, SetMarkWithoutANoteClearsEveryMarkOfTheTree)
{
    TNote* a = add("a");
    TNote* a1 = addChild("a1", a);
    TNote* b = add("b");
    for (TNote* n : { a, a1, b })
        data.SetMark(n, true);
    EXPECT_TRUE(a1->HasFlag(nfMarked));

    // Setting a mark to the value it already has leaves Modified at 0.
    b->SetModified(0);
    data.SetMark(b, true);
    EXPECT_EQ(b->Modified(), 0.0) << "an unchanged mark does not touch the note";

    // A null note clears the marks of every note in the tree, even though true is passed.
    data.SetMark(nullptr, true);
    for (TNote* n : { a, a1, b })
        EXPECT_FALSE(n->HasFlag(nfMarked)) << n->Title();
}

// Merge moves the other tree's top-level notes under one new top-level note. That note's title is
// cleaned, and it copies the other root's sort order and properties. Every moved note gets an id
// at or above the former NextId. The count is rebuilt in full: 2 own notes + Imported + 2 + nested
// = 6. The other tree is left empty.
TEST_F(VeskData, MergeBringsTheOtherTreeInUnderOneNoteWithFreshIds)
{
    add("mine");
    add("also mine");
    const std::int32_t formerNextId = data.NextId();

    TVeskData other;
    // Numeric order puts "1 one" first even though "2 two" is added first.
    other.Root().GetChildren().SetSortOrder(soNumeric);
    other.Root().Properties().SetInteger(1, 99);
    for (const char* title : { "2 two", "1 one" })
        other.AddNote(std::make_unique<TNote>(title));
    // Items(0) is "1 one" under numeric order, so "nested" goes beneath it.
    other.AddChild(std::make_unique<TNote>("nested"), other.Root().GetChildren().Items(0));

    data.Merge(other, " Imported\r\n");
    TNote* merged = nullptr;
    for (int i = 0; i < top().Count(); ++i)
        if (top().Items(i)->Title() == "Imported")
            merged = top().Items(i);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetChildren().SortOrder(), soNumeric);
    EXPECT_EQ(titles(merged->GetChildren()), (std::vector<std::string> { "1 one", "2 two" }));
    EXPECT_EQ(merged->Properties().GetInteger(1, 0), 99);
    EXPECT_GE(merged->Id(), formerNextId);
    merged->GetChildren().ForEach(nullptr, [&](TNote* n) { EXPECT_GE(n->Id(), formerNextId) << n->Title(); });
    EXPECT_EQ(data.NoteCount(), 6) << "a full recount after the merge";
    EXPECT_FALSE(other.Root().HasChildren());
}

// New ids rise along each list. A reverse list wants equal titles by falling id, so it must be
// re-sorted, or looking its notes up (to delete or move them) would fail.
TEST_F(VeskData, FreshIdsKeepReverseListsInOrder)
{
    auto parent = std::make_unique<TNote>("parent");
    TNote* raw = parent.get();
    TNoteList& children = parent->GetChildren();
    children.SetSortOrder(soStringReverse);
    // The children get ids 50, 40 and 30 so the reverse list holds them by falling id. After
    // AddNote they carry fresh ids 2, 3 and 4, and the list must read 4, 3, 2.
    for (int id : { 50, 40, 30 }) {
        auto twin = std::make_unique<TNote>("same");
        twin->SetId(id);
        children.Insert(std::move(twin), -1);
    }
    data.AddNote(std::move(parent));

    std::vector<int> idsInList;
    for (int i = 0; i < children.Count(); ++i)
        idsInList.push_back(children.Items(i)->Id());
    EXPECT_EQ(idsInList, (std::vector<int> { 4, 3, 2 }));
    // Each delete looks its note up in the sorted list, so this loop only empties the list if the
    // order was restored.
    while (children.Count() > 0)
        data.DeleteNote(children.Items(children.Count() - 1));
    EXPECT_FALSE(raw->HasChildren());
}

TEST_F(VeskData, AMovedNoteGoesToItsPlaceInTheNewList)
{
    TNote* target = add("target");
    TNote* moving = add("moving");
    target->GetChildren().SetSortOrder(soNone);
    addChild("existing", target);
    // Remove hands ownership back; Insert with -1 appends to the target's soNone list, after
    // "existing".
    std::unique_ptr<TNote> taken = top().Remove(moving);
    target->GetChildren().Insert(std::move(taken), -1);
    EXPECT_EQ(titles(target->GetChildren()), (std::vector<std::string> { "existing", "moving" }));
    // The path joins titles from the root down with backslashes and leaves the root's own title
    // out. Level is 2 for a child of a top-level note.
    EXPECT_EQ(moving->GetPath(), "\\target\\moving");
    EXPECT_EQ(moving->Level(), 2);
}
