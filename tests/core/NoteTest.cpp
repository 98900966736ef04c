/*
 * Exercises the note type: title cleaning, the stamps set at creation and by setters, flag bits,
 * tree navigation, ancestry, deep cloning, Assign moving children, and the numeric key read from a
 * title. Trees are built with addChild, which gives each child an id and inserts it into the
 * parent's child list. Each test keeps its own root on the stack; the lists own the inserted
 * children, so the raw pointers addChild returns stay valid only while that root lives.
 */
#include "core/VeskData.h"
#include "util/DateTime.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// The raw pointer is taken before the unique_ptr is moved into the list, since after Insert it is
// all the test keeps. Position -1 does not fix where the child lands: in KnowsItsPlaceInTheTree
// the children Ideas, Zoo and A come out at indices 1, 2 and 0, while under soNone in the Assign
// test b and a keep the order they were added.
TNote* addChild(TNote& parent, const std::string& title, std::int32_t id)
{
    auto note = std::make_unique<TNote>(title);
    note->SetId(id);
    TNote* raw = note.get();
    parent.GetChildren().Insert(std::move(note), -1);
    return raw;
}

// Reads titles by index, so the result shows the list's current order, whether it is sorted or
// not.
std::vector<std::string> titles(const TNoteList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Items(i)->Title());
    return out;
}

} // namespace

// SetTitle and the free CleanTitle must agree on every pair. Trimming comes before the cut at the
// first CR: " Shopping\r\nlist " trims to "Shopping\r\nlist" and is then cut to "Shopping", while
// "\r\nonly after" loses its CRLF as leading white space and keeps its text. A lone LF is neither
// cut nor trimmed.
TEST(Note, SetTitleTrimsCutsAtCarriageReturnAndAt255)
{
    // 257 characters; the cut at 255 keeps the 254 'a's and the 'b' and drops "cd".
    const std::string longTitle = std::string(254, 'a') + "bcd";
    const std::vector<std::pair<std::string, std::string>> cases = {
        { " Shopping\r\nlist ", "Shopping" },
        { longTitle, std::string(254, 'a') + "b" },
        { "\t Tabs and spaces \t", "Tabs and spaces" },
        { "first\rsecond", "first" },
        { "\r\nonly after", "only after" },
        { "line\nfeed", "line\nfeed" },
        { "   ", "" },
        { "Caf\xE9", "Caf\xE9" },
    };
    for (const auto& [input, expected] : cases) {
        TNote note;
        note.SetTitle(input);
        EXPECT_EQ(note.Title(), expected) << input;
        EXPECT_EQ(CleanTitle(input), expected) << input;
    }
    EXPECT_EQ(CleanTitle(std::string(300, 'x')).size(), 255u);
}

// Unlike SetTitle, the constructor stores its argument untouched, blanks and CR included. Now() is
// read before and after so the stamp can be bracketed, and Created must equal Modified exactly,
// not merely lie close to it. A fresh note has no child list (Children() is null), although
// GetChildren hands one back elsewhere.
TEST(Note, CreateTakesTheTitleAsGivenAndStampsBothTimes)
{
    const TDateTime before = Now();
    TNote note(" as is \r");
    const TDateTime after = Now();
    EXPECT_EQ(note.Title(), " as is \r");
    EXPECT_EQ(note.Created(), note.Modified());
    EXPECT_GE(note.Created(), before);
    EXPECT_LE(note.Created(), after);
    EXPECT_EQ(note.Id(), 0);
    EXPECT_EQ(note.Flags(), 0);
    EXPECT_EQ(note.Properties().Count(), 0);
    EXPECT_EQ(note.Children(), nullptr);
    EXPECT_FALSE(note.HasChildren());
}

// Both stamps are zeroed first, so a Modified above 40000 shows the setter moved it, while Created
// must stay at zero. SetFlags(0) on a note whose flags are already 0 still counts as a change.
TEST(Note, EverySetterTouchesTheNote)
{
    const std::vector<std::pair<const char*, std::function<void(TNote&)>>> setters = {
        { "SetTitle", [](TNote& n) { n.SetTitle("x"); } },
        { "SetText", [](TNote& n) { n.SetText("{\\rtf1 x}"); } },
        { "SetFlag", [](TNote& n) { n.SetFlag(nfLocked, true); } },
        { "SetFlags", [](TNote& n) { n.SetFlags(0); } },
        { "Touch", [](TNote& n) { n.Touch(); } },
    };
    for (const auto& [name, set] : setters) {
        TNote note;
        note.SetModified(0);
        note.SetCreated(0);
        set(note);
        EXPECT_GT(note.Modified(), 40000.0) << name;
        EXPECT_EQ(note.Created(), 0.0) << name;
    }
}

// nfMarked and nfHighlight together read 0x11, and clearing nfMarked leaves 0x10, which places
// nfMarked at bit 0 and nfHighlight at bit 4. SetFlags(0xFF) reads back as AllNoteFlags, so the
// setter masks its argument.
TEST(Note, FlagsAreBitsOfOneByte)
{
    TNote note;
    note.SetFlag(nfMarked, true);
    note.SetFlag(nfHighlight, true);
    EXPECT_EQ(note.Flags(), 0x11);
    EXPECT_TRUE(note.HasFlag(nfHighlight));
    EXPECT_FALSE(note.HasFlag(nfNoPrint));
    note.SetFlag(nfMarked, false);
    EXPECT_EQ(note.Flags(), 0x10);
    note.SetFlags(0xFF);
    EXPECT_EQ(note.Flags(), AllNoteFlags) << "bits beyond the five flags mean nothing";
}

// Ideas, Zoo and A are added in that order but sit at indices 1, 2 and 0, so the root's list
// orders by title by default. GetPath joins the titles below the root with backslashes and leaves
// out the root's own title.
TEST(Note, KnowsItsPlaceInTheTree)
{
    TNote root("DOCUMENT");
    TNote* ideas = addChild(root, "Ideas", 1);
    TNote* work = addChild(*ideas, "Work", 2);
    TNote* zoo = addChild(root, "Zoo", 3);
    TNote* a = addChild(root, "A", 4);

    EXPECT_EQ(a->GetPath(), "\\A");
    EXPECT_EQ(work->GetPath(), "\\Ideas\\Work");
    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(a->Level(), 1);
    EXPECT_EQ(work->Level(), 2);
    EXPECT_EQ(work->ParentNote(), ideas);
    EXPECT_EQ(ideas->ParentNote(), &root);
    EXPECT_EQ(root.ParentNote(), nullptr);

    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(ideas->Index(), 1);
    EXPECT_EQ(zoo->Index(), 2);
    // The root is in no list, so it has index -1, no parent and no next sibling.
    EXPECT_EQ(root.Index(), -1);
    EXPECT_TRUE(a->HasNextSibling());
    EXPECT_EQ(a->NextSibling(), ideas);
    EXPECT_FALSE(zoo->HasNextSibling());
    EXPECT_FALSE(root.HasNextSibling());
    EXPECT_TRUE(ideas->HasChildren());
    EXPECT_FALSE(work->HasChildren());
}

// IsWithin holds for the note itself and for each ancestor up to the root. It fails for a
// descendant, for a note in another branch and for a null ancestor.
TEST(Note, IsWithinItselfAndItsAncestorsOnly)
{
    TNote root("DOCUMENT");
    TNote* ideas = addChild(root, "Ideas", 1);
    TNote* work = addChild(*ideas, "Work", 2);
    TNote* zoo = addChild(root, "Zoo", 3);

    struct Case {
        const TNote* note;
        const TNote* ancestor;
        bool within;
    };
    for (const Case& c : { Case { work, work, true }, Case { work, ideas, true }, Case { work, &root, true },
             Case { ideas, work, false }, Case { work, zoo, false }, Case { &root, ideas, false },
             Case { work, nullptr, false } })
        EXPECT_EQ(c.note->IsWithin(c.ancestor), c.within)
            << c.note->Title() << " in " << (c.ancestor ? c.ancestor->Title() : "none");
}

// The original gets values away from every default, a reverse numeric sort and a grandchild, so
// each copied field shows. The clone keeps the id and both stamps rather than taking new ones.
TEST(Note, CloneCopiesTheWholeSubtreeIntoNoList)
{
    TNote root("DOCUMENT");
    TNote* original = addChild(root, "Parent", 7);
    original->SetText("body");
    original->SetFlags(NoteFlagBit(nfLocked));
    original->SetCaretPos(12);
    original->SetCreated(100.5);
    original->SetModified(200.25);
    original->Properties().SetInteger(5, 55);
    original->GetChildren().SetSortOrder(soNumericReverse);
    addChild(*original, "1", 8);
    TNote* two = addChild(*original, "2", 9);
    addChild(*two, "grandchild", 10);

    std::unique_ptr<TNote> clone = original->Clone();
    EXPECT_EQ(clone->ParentList(), nullptr);
    EXPECT_EQ(clone->Id(), 7);
    EXPECT_EQ(clone->Title(), "Parent");
    EXPECT_EQ(clone->Text(), "body");
    EXPECT_EQ(clone->Flags(), NoteFlagBit(nfLocked));
    EXPECT_EQ(clone->CaretPos(), 12);
    EXPECT_EQ(clone->Created(), 100.5);
    EXPECT_EQ(clone->Modified(), 200.25);
    EXPECT_EQ(clone->Properties().GetInteger(5, 0), 55);

    TNoteList& children = clone->GetChildren();
    EXPECT_EQ(children.Owner(), clone.get());
    EXPECT_EQ(children.SortOrder(), soNumericReverse);
    // The copied soNumericReverse order puts "2" before "1".
    EXPECT_EQ(titles(children), (std::vector<std::string> { "2", "1" }));
    EXPECT_EQ(children.Items(0)->ParentList(), &children);
    // A different address shows the child was copied, not shared.
    EXPECT_NE(children.Items(0), two);
    EXPECT_EQ(children.Items(0)->GetChildren().Items(0)->Title(), "grandchild");
    EXPECT_EQ(children.Items(0)->GetChildren().Items(0)->Id(), 10);
    // TotalCount includes the grandchild: two children plus one below them.
    EXPECT_EQ(children.TotalCount(), 3);

    // Edits to the clone's properties and child titles must leave the original untouched, proving
    // the copy is deep.
    clone->Properties().SetInteger(5, 1);
    children.Items(0)->SetTitle("changed");
    EXPECT_EQ(original->Properties().GetInteger(5, 0), 55);
    EXPECT_EQ(two->Title(), "2");
}

// Assign copies the fields and properties but moves the children. The same b and a objects now
// hang under target in soNone's insertion order, their parent links point at target, and source is
// left with no children but keeps its properties.
TEST(Note, AssignCopiesTheFieldsAndMovesTheChildren)
{
    TNote source("DOCUMENT");
    source.Properties().SetString(3, "Arial");
    source.GetChildren().SetSortOrder(soNone);
    TNote* b = addChild(source, "b", 1);
    TNote* a = addChild(source, "a", 2);

    TNote target;
    target.Assign(source);
    EXPECT_EQ(target.Title(), "DOCUMENT");
    EXPECT_EQ(target.Properties().GetString(3, ""), "Arial");
    ASSERT_TRUE(target.HasChildren());
    EXPECT_EQ(target.GetChildren().SortOrder(), soNone);
    EXPECT_EQ(target.GetChildren().Items(0), b);
    EXPECT_EQ(target.GetChildren().Items(1), a);
    EXPECT_EQ(b->ParentList(), &target.GetChildren());
    EXPECT_EQ(a->ParentNote(), &target);
    EXPECT_FALSE(source.HasChildren());
    EXPECT_EQ(source.Properties().GetString(3, ""), "Arial");
}

TEST(Note, AssignLeavesTheTargetInItsOwnList)
{
    TNote root("DOCUMENT");
    TNote* inTree = addChild(root, "in tree", 1);
    TNote outside("outside");
    // Assign copies the id (1 here), but outside stays out of any list, and the root's list still
    // holds exactly one child.
    outside.Assign(*inTree);
    EXPECT_EQ(outside.ParentList(), nullptr)
        << "claiming the source's list would let DeleteNote take the source out instead";
    EXPECT_EQ(outside.Id(), 1);
    EXPECT_EQ(root.GetChildren().Count(), 1);
}

// NumericTitleKey skips leading white space, then reads an optional sign and the digits that
// follow. A title that starts with neither gives NoNumericKey. A sign with no digit after it, a
// blank between sign and digit, or a value outside 32 bits gives 0. Backspace, tab, LF, FF, CR and
// space are skipped but vertical tab is not, so "\v5" has no key. "2147483648" is one past INT_MAX
// and yields 0, not a wrapped value.
TEST(Note, NumericKeyOfTitles)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        { "12 Apples", 12 },
        { "-3", -3 },
        { "Apples", NoNumericKey },
        { "", NoNumericKey },
        { "+7x", 7 },
        { "007", 7 },
        { "-", 0 },
        { "+", 0 },
        { " - 5", 0 },
        { "\b\t\n\f\r 42", 42 },
        { "\v5", NoNumericKey },
        { "2147483647", INT_MAX },
        { "-2147483648", INT_MIN },
        { "2147483648", 0 },
        { "-2147483649", 0 },
        { "123456789012345678901234567890", 0 },
    };
    for (const auto& [title, key] : cases)
        EXPECT_EQ(NumericTitleKey(title), key) << title;
}
