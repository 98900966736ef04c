/*
 * Checks how the outline model follows each kind of document change (new, deleted, moved, renamed,
 * re-sorted and stepped notes, and flag changes), then its display roles, item flags and emblem
 * pictures. Each test builds notes in the fixture's document, shows the model, with ShowTested in
 * most cases and Show in some, runs one document command, and compares the model's rows with the
 * notes' children. QSignalSpy records which signals fired, and persistent indexes check that an
 * item survives a change instead of being replaced. Most tests end with ExpectLinked or
 * ExpectMirror, which compare the notes' links to their items or the whole outline.
 */
#include "NoteTreeModelTestSupport.h"

#include <QSignalSpy>
#include <functional>
#include <tuple>

// The notifications of the notes document as they reach the outline: where each item lands, what
// is announced, and that items keep their identity when they move.
namespace vesk {
namespace {

using namespace vesk::testing;
using Titles = std::vector<std::string>;

// Plain fixture for the tests that need no parameters.
class NoteTreeModelTest : public OutlineFixture { };

// ---- dvnNoteAdded

struct AddCase {
    const char* name;
    int current; // index of the selected note among A, B, C; -1 for the root
    // True makes the new note a child of the selected note; false places it as a sibling right
    // after it.
    bool child;
    Titles topRows; // the top-level rows afterwards
};

void PrintTo(const AddCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteAddedTest : public OutlineFixture, public ::testing::WithParamInterface<AddCase> { };

// The spy is created after showing, so only the insertion done by NewNote is counted. Its first
// two arguments, the parent index and the first row, must match where the note really landed in
// the document.
TEST_P(NoteAddedTest, ItemLandsAtTheNotesIndex)
{
    const AddCase& c = GetParam();
    const std::vector<TNote*> top = AddManual(&doc.Root(), { "A", "B", "C" });
    ShowTested();
    ASSERT_EQ(Rows(&doc.Root()), (Titles { "A", "B", "C" }));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // With the root selected and child false, the RootAppends case shows the new note going to the
    // end of the root's own children, because the root has no siblings.
    TNote* current = c.current < 0 ? &doc.Root() : top[static_cast<std::size_t>(c.current)];
    TNote* added = NewNote(current, "New", c.child);
    ASSERT_NE(added, nullptr);
    const QModelIndex parent = Index(added->ParentNote());
    EXPECT_EQ(Rows(added->ParentNote()), ChildTitles(added->ParentNote()));
    EXPECT_EQ(Rows(&doc.Root()), c.topRows);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), parent);
    EXPECT_EQ(inserted[0][1].toInt(), added->Index());
    ExpectLinked();
}

// Trace for AfterMiddle: B is selected (index 1), so New becomes row 2 and gives A, B, New, C. In
// ChildOfMiddle New goes under B, so the top rows stay unchanged.
INSTANTIATE_TEST_SUITE_P(Placement, NoteAddedTest,
    ::testing::Values(AddCase { "AfterFirst", 0, false, { "A", "New", "B", "C" } },
        AddCase { "AfterMiddle", 1, false, { "A", "B", "New", "C" } },
        AddCase { "AfterLast", 2, false, { "A", "B", "C", "New" } },
        AddCase { "RootAppends", -1, false, { "A", "B", "C", "New" } },
        AddCase { "ChildOfMiddle", 1, true, { "A", "B", "C" } }),
    [](const auto& info) { return std::string(info.param.name); });

// P's children keep a sorted order, so c, a and e must each take their sorted row instead of being
// appended.
TEST_F(NoteTreeModelTest, AddedIntoASortedListTakesItsSortedRow)
{
    TNote* parent = Add("P");
    Add("b", parent);
    Add("d", parent);
    ShowTested();
    // Asking for P's rows makes the items for its children first. Inserts below children nobody
    // has asked for would not be announced, and the test would then see nothing.
    model.rowCount(Index(parent));
    NewNote(parent, "c", true);
    NewNote(parent, "a", true);
    NewNote(parent, "e", true);
    EXPECT_EQ(Rows(parent), (Titles { "a", "b", "c", "d", "e" }));
    ExpectLinked();
}

// The target's rows are asked for while it has none, so the pasted note must be announced. Its
// child "Inner", which arrived with it, must be reachable too.
TEST_F(NoteTreeModelTest, PastedSubtreeIsShownWithItsDescendants)
{
    TNote* target = Add("Target");
    ShowTested();
    ASSERT_EQ(model.rowCount(Index(target)), 0);
    TNote* pasted = doc.PasteNote(target, [] {
        auto note = std::make_unique<TNote>("Pasted");
        note->GetChildren().Insert(std::make_unique<TNote>("Inner"), -1);
        return note;
    });
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Rows(target), (Titles { "Pasted" }));
    EXPECT_EQ(Rows(pasted), (Titles { "Inner" }));
    ExpectMirror();
}

// ---- dvnNoteDeleting

TEST_F(NoteTreeModelTest, DeletingRemovesTheItemWithItsSubtree)
{
    // Manual order keeps A, B, C as given, which the row checks below rely on.
    const std::vector<TNote*> top = AddManual(&doc.Root(), { "A", "B", "C" });
    TNote* inner = Add("B1", top[1]);
    ShowTested();
    // Persistent indexes show the result: B's child must become invalid with B's subtree, and C
    // must shift from row 2 to row 1.
    const QPersistentModelIndex innerRow = Index(inner);
    const QPersistentModelIndex after = Index(top[2]);
    ASSERT_TRUE(doc.DeleteNote(top[1], false));
    EXPECT_FALSE(innerRow.isValid());
    EXPECT_EQ(after.row(), 1);
    EXPECT_EQ(Rows(&doc.Root()), (Titles { "A", "C" }));
    ExpectLinked();
}

// ---- dvnNoteMoved

struct MoveCase {
    const char* name;
    const char* title; // of the note moved under the target A, C, E (sorted)
    // Expected row under the target afterwards. For "D" among A, C, E, the order is A, C, D, E, so
    // the row is 2, the second-last.
    int row;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteMovedTest : public OutlineFixture, public ::testing::WithParamInterface<MoveCase> { };

// The item keeps its identity (selection and expansion survive) and lands at the note's index,
// also as the second-last child, where "before the child at that index" is the only right place.
TEST_P(NoteMovedTest, ItemMovesUnderTheNewParentAtTheNotesIndex)
{
    TNote* source = Add("Source");
    TNote* moved = Add(GetParam().title, source);
    Add("Child of moved", moved);
    TNote* target = Add("Target");
    for (const char* title : { "A", "C", "E" })
        Add(title, target);
    ShowTested();
    // The target's rows are asked for first, so the moved item lands among child items that
    // already exist.
    model.rowCount(Index(target));
    const QPersistentModelIndex item = Index(moved);
    // The moved note's child, taken before the move, must still have the moved item as its parent
    // afterwards. This shows the subtree travelled with it instead of being rebuilt.
    const QPersistentModelIndex child = model.index(0, 0, item);
    doc.MoveNote(moved, target);
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(model.NoteOf(item), moved);
    EXPECT_EQ(item.parent(), Index(target));
    EXPECT_EQ(item.row(), GetParam().row);
    EXPECT_EQ(moved->Index(), GetParam().row);
    EXPECT_EQ(child.parent(), QModelIndex(item));
    EXPECT_EQ(Rows(source), Titles {});
    ExpectLinked();
}

// "0" sorts before A, so it lands at row 0. "F" sorts after E, so it lands at row 3, the end.
INSTANTIATE_TEST_SUITE_P(Placement, NoteMovedTest,
    ::testing::Values(MoveCase { "First", "0", 0 }, MoveCase { "Second", "B", 1 },
        MoveCase { "SecondLast", "D", 2 }, MoveCase { "Last", "F", 3 }),
    [](const auto& info) { return std::string(info.param.name); });

// With Show and no rows asked for, Hidden has no item yet. The moved note's persistent index must
// stay valid. Index(hidden) then builds Hidden's item, and the moved item is found below it.
TEST_F(NoteTreeModelTest, MovingIntoAParentNotShownYetKeepsTheItem)
{
    TNote* moved = Add("Moved");
    TNote* outer = Add("Outer");
    TNote* hidden = Add("Hidden", outer);
    Add("x", hidden);
    Show();
    const QPersistentModelIndex item = Index(moved);
    ASSERT_EQ(hidden->TreeNode(), nullptr);
    doc.MoveNote(moved, hidden);
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(item.parent(), Index(hidden));
    EXPECT_EQ(Rows(hidden), (Titles { "Moved", "x" }));
    ExpectLinked();
}

// Hidden has no item but Target's rows were asked for. The move must therefore appear as exactly
// one insertion under Target, and Outer must be left with no rows.
TEST_F(NoteTreeModelTest, MovingANoteNotShownIntoAShownParentShowsIt)
{
    TNote* outer = Add("Outer");
    TNote* hidden = Add("Hidden", outer);
    TNote* target = Add("Target");
    Add("a", target);
    Show();
    model.rowCount(Index(target));
    ASSERT_EQ(hidden->TreeNode(), nullptr);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    doc.MoveNote(hidden, target);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(Rows(target), (Titles { "a", "Hidden" }));
    EXPECT_EQ(Rows(outer), Titles {});
    ExpectLinked();
}

// ---- dvnNoteRenamed

struct RenameCase {
    const char* name;
    int note; // among A, B, C, D in a sorted list
    const char* title;
    // Expected top-level rows after the rename.
    Titles rows;
};

void PrintTo(const RenameCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteRenamedTest : public OutlineFixture, public ::testing::WithParamInterface<RenameCase> { };

// In a sorted list the rename may change the note's row. The persistent index must still point at
// the same note, at its new row, and exactly one dataChanged must carry the title as converted by
// Shown.
TEST_P(NoteRenamedTest, ItemFollowsTheNoteInItsList)
{
    const RenameCase& c = GetParam();
    std::vector<TNote*> notes;
    for (const char* title : { "A", "B", "C", "D" })
        notes.push_back(Add(title));
    ShowTested();
    // The root's rows are asked for, so all four items exist before the rename.
    model.rowCount(Index(&doc.Root()));
    TNote* renamed = notes[static_cast<std::size_t>(c.note)];
    const QPersistentModelIndex item = Index(renamed);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    Rename(renamed, c.title);
    EXPECT_EQ(Rows(&doc.Root()), c.rows);
    EXPECT_EQ(model.NoteOf(item), renamed);
    EXPECT_EQ(item.row(), renamed->Index());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().data().toString(), Shown(c.title));
    ExpectLinked();
}

// Trace for OneDown: B renamed to "Ca" sorts after C, giving A, C, Ca, D. In ToFirst, D renamed to
// "0" sorts before A.
INSTANTIATE_TEST_SUITE_P(Placement, NoteRenamedTest,
    ::testing::Values(RenameCase { "StaysInPlace", 1, "Bb", { "A", "Bb", "C", "D" } },
        RenameCase { "OneDown", 1, "Ca", { "A", "C", "Ca", "D" } },
        RenameCase { "ToFirst", 3, "0", { "0", "A", "B", "C" } },
        RenameCase { "ToLast", 0, "Z", { "B", "C", "D", "Z" } }),
    [](const auto& info) { return std::string(info.param.name); });

// The list is manual, so Z stays at row 0 even though it sorts last. The byte 0x80 is shown as the
// euro sign under the Windows-1252 reading tested further down.
TEST_F(NoteTreeModelTest, RenamingInAManualListOnlyChangesTheText)
{
    const std::vector<TNote*> top = AddManual(&doc.Root(), { "A", "B", "C" });
    ShowTested();
    Rename(top[0], "Z\x80");
    EXPECT_EQ(Rows(&doc.Root()), (Titles { "Z\u20AC", "B", "C" }));
}

// The root is row 0 under the invalid index, so its text is read from model.index(0, 0).
TEST_F(NoteTreeModelTest, RenamingTheRootChangesItsText)
{
    ShowTested();
    Rename(&doc.Root(), "Everything");
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Everything"));
}

// ---- dvnSortOrderChanged

struct SortCase {
    TNoteSortOrder order;
    Titles rows;
};

// SortCase has no name field, so the order's numeric value identifies the case.
void PrintTo(const SortCase& c, std::ostream* out)
{
    *out << "order " << static_cast<int>(c.order);
}

class SortOrderTest : public OutlineFixture, public ::testing::WithParamInterface<SortCase> { };

// The persistent index taken at row 1 must still read "x" after the reorder. This shows items were
// moved with their notes and not refilled in place.
TEST_P(SortOrderTest, ChildItemsTakeTheListsOrder)
{
    TNote* parent = Add("P");
    AddManual(parent, { "10 b", "x", "9 a", "B" });
    ShowTested();
    ASSERT_EQ(Rows(parent), (Titles { "10 b", "x", "9 a", "B" }));
    const QPersistentModelIndex x = model.index(1, 0, Index(parent));
    doc.SetChildSortOrder(parent, GetParam().order);
    EXPECT_EQ(Rows(parent), GetParam().rows);
    EXPECT_EQ(x.data().toString(), QStringLiteral("x"));
    ExpectLinked();
}

// The expected rows show that with numeric order 9 comes before 10, and titles without leading
// digits come before both.
INSTANTIATE_TEST_SUITE_P(Orders, SortOrderTest,
    ::testing::Values(SortCase { soString, { "10 b", "9 a", "B", "x" } },
        SortCase { soStringReverse, { "x", "B", "9 a", "10 b" } },
        SortCase { soNumeric, { "x", "B", "9 a", "10 b" } },
        SortCase { soNumericReverse, { "10 b", "9 a", "B", "x" } }));

// The children are already sorted a, b, c. Switching to manual must keep that order and emit no
// layoutChanged.
TEST_F(NoteTreeModelTest, TurningAListManualKeepsTheItemsInPlace)
{
    TNote* parent = Add("P");
    for (const char* title : { "c", "a", "b" })
        Add(title, parent);
    ShowTested();
    ASSERT_EQ(Rows(parent), (Titles { "a", "b", "c" }));
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    doc.SetChildSortOrder(parent, soNone);
    EXPECT_EQ(Rows(parent), (Titles { "a", "b", "c" }));
    EXPECT_EQ(layout.count(), 0);
}

// ---- dvnNoteMovedUp, dvnNoteMovedDown

struct StepCase {
    const char* name;
    bool sorted;
    int note; // among A, B, C
    bool up;
    Titles rows;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class MoveStepTest : public OutlineFixture, public ::testing::WithParamInterface<StepCase> { };

// The expected rows are checked against both the document and the model, so a step the document
// refuses must leave the model unchanged too.
TEST_P(MoveStepTest, ItemTakesOneStepAsTheNoteDid)
{
    const StepCase& c = GetParam();
    const std::vector<TNote*> top = AddManual(&doc.Root(), { "A", "B", "C" });
    if (c.sorted)
        doc.Root().Children()->SetSortOrder(soString);
    ShowTested();
    TNote* note = top[static_cast<std::size_t>(c.note)];
    const QPersistentModelIndex item = Index(note);
    doc.MoveNoteUpDown(note, c.up);
    EXPECT_EQ(ChildTitles(&doc.Root()), c.rows);
    EXPECT_EQ(Rows(&doc.Root()), c.rows);
    EXPECT_EQ(model.NoteOf(item), note);
    ExpectLinked();
}

// Trace for LastUp: C at index 2 steps up to index 1, giving A, C, B. Both Sorted cases must leave
// A, B, C in place.
INSTANTIATE_TEST_SUITE_P(Steps, MoveStepTest,
    ::testing::Values(StepCase { "SecondUpBecomesFirst", false, 1, true, { "B", "A", "C" } },
        StepCase { "LastUp", false, 2, true, { "A", "C", "B" } },
        StepCase { "FirstUpStays", false, 0, true, { "A", "B", "C" } },
        StepCase { "SecondDownBecomesLast", false, 1, false, { "A", "C", "B" } },
        StepCase { "FirstDown", false, 0, false, { "B", "A", "C" } },
        StepCase { "LastDownStays", false, 2, false, { "A", "B", "C" } },
        StepCase { "SortedListRefusesUp", true, 1, true, { "A", "B", "C" } },
        StepCase { "SortedListRefusesDown", true, 1, false, { "A", "B", "C" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Asking the model to step the root either way must leave it at row 0 of the invalid parent.
TEST_F(NoteTreeModelTest, TheRootNeverMovesAStep)
{
    ShowTested();
    model.MoveItemUp(&doc.Root());
    model.MoveItemDown(&doc.Root());
    EXPECT_EQ(model.index(0, 0), Index(&doc.Root()));
}

// ---- dvnMarkChanged, dvnHighlightChanged, dvnLockChanged

TEST_F(NoteTreeModelTest, FlagChangesAnnounceTheRolesTheyChange)
{
    TNote* note = Add("N");
    ShowTested();
    const QModelIndex index = Index(note);
    const QFont plain = index.data(Qt::FontRole).value<QFont>();
    const std::vector<std::tuple<std::function<void()>, int>> steps {
        { [&] { doc.MarkNote(note, true); }, Qt::DecorationRole },
        { [&] { doc.SetHighlight(note, true); }, Qt::FontRole },
        { [&] { doc.SetLocked(note, true); }, Qt::DecorationRole },
    };
    for (const auto& [step, role] : steps) {
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        step();
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>(), index);
        EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int> { role });
    }
    EXPECT_TRUE(index.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(plain.bold());
}

// Clearing all marks with a null note must emit one dataChanged per marked note, for A and then C.
// B, which is not marked, gets none.
TEST_F(NoteTreeModelTest, ClearingAllMarksRedrawsEachMarkedNote)
{
    const std::vector<TNote*> top = AddManual(&doc.Root(), { "A", "B", "C" });
    ShowTested();
    doc.MarkNote(top[0], true);
    doc.MarkNote(top[2], true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    doc.MarkNote(nullptr, false);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), Index(top[0]));
    EXPECT_EQ(changed[1][0].value<QModelIndex>(), Index(top[2]));
}

// ---- Roles, flags, links

TEST_F(NoteTreeModelTest, TitlesAreShownFromWindows1252)
{
    // The title is stored as Windows-1252 bytes. The expected string shows each byte read that
    // way, including the euro sign and curly quotes.
    Add("Caf\xE9 \x80 \x93quoted\x94");
    Show();
    // The root's first child holds the only added note.
    EXPECT_EQ(model.index(0, 0, model.index(0, 0)).data().toString(),
        QString::fromUtf8("Caf\u00E9 \u20AC \u201Cquoted\u201D"));
}

TEST_F(NoteTreeModelTest, TreeFontIsUsedAndBoldWhenHighlighted)
{
    TNote* plain = Add("Plain");
    TNote* bold = Add("Bold");
    bold->SetFlag(nfHighlight, true);
    ShowTested();
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    // Setting the tree font must emit one layoutChanged. Both items then use size 13, and only the
    // highlighted one is bold.
    model.SetTreeFont(QFont(QStringLiteral("Arial"), 13));
    EXPECT_EQ(layout.count(), 1);
    const QFont plainFont = Index(plain).data(Qt::FontRole).value<QFont>();
    const QFont boldFont = Index(bold).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(plainFont.pointSize(), 13);
    EXPECT_FALSE(plainFont.bold());
    EXPECT_EQ(boldFont.pointSize(), 13);
    EXPECT_TRUE(boldFont.bold());
}

// The invalid index, where drops land on empty space, is tested along with the root and a child.
// All three must accept drops and none may be editable, while only the root may not be dragged.
TEST_F(NoteTreeModelTest, EveryItemButTheRootCanBeDraggedAndAllTakeDrops)
{
    TNote* note = Add("N");
    Show();
    const Qt::ItemFlags root = model.flags(model.index(0, 0));
    const Qt::ItemFlags child = model.flags(Index(note));
    EXPECT_FALSE(root & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(child & Qt::ItemIsDragEnabled);
    for (const Qt::ItemFlags flags : { root, child, model.flags(QModelIndex()) }) {
        EXPECT_TRUE(flags & Qt::ItemIsDropEnabled);
        EXPECT_FALSE(flags & Qt::ItemIsEditable);
    }
}

TEST_F(NoteTreeModelTest, IsSelfOrDescendantFollowsTheItems)
{
    TNote* a = Add("A");
    TNote* a1 = Add("A1", a);
    TNote* a11 = Add("A11", a1);
    TNote* b = Add("B");
    Show();
    // Null notes go through Index as well. A null on either side must give false, and every item
    // counts as its own descendant.
    const struct {
        TNote* item;
        TNote* ancestor;
        bool expected;
    } cases[] = {
        { a, a, true },
        { a11, a, true },
        { a1, &doc.Root(), true },
        { a, a1, false },
        { b, a, false },
        { a, nullptr, false },
        { nullptr, a, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.IsSelfOrDescendant(Index(c.item), Index(c.ancestor)), c.expected)
            << (c.item ? c.item->Title() : "none") << " under "
            << (c.ancestor ? c.ancestor->Title() : "none");
}

// Rebuild(true) must empty the model and clear every note's link to its item. Rebuild(false) must
// then restore a full mirror.
TEST_F(NoteTreeModelTest, ClearingTheModelUnlinksEveryNote)
{
    TNote* a = Add("A");
    Add("A1", a);
    Show();
    ExpectMirror();
    view.Rebuild(true);
    EXPECT_EQ(model.rowCount(), 0);
    for (const TNote* note : doc.AllNotes())
        EXPECT_EQ(note->TreeNode(), nullptr) << note->Title();
    view.Rebuild(false);
    ExpectMirror();
}

TEST_F(NoteTreeModelTest, MarkedAndLockedPicturesShowTheirEmblems)
{
    // Sharp at twice the pixel density: each picture is drawn at the size asked for.
    constexpr qreal ratio = 2.0;
    std::vector<TNote*> notes;
    // Four notes: no flags, marked, locked, and both.
    const TNoteFlags flagSets[] = { 0, NoteFlagBit(nfMarked), NoteFlagBit(nfLocked),
        static_cast<TNoteFlags>(NoteFlagBit(nfMarked) | NoteFlagBit(nfLocked)) };
    for (const TNoteFlags flags : flagSets) {
        notes.push_back(Add("N"));
        notes.back()->SetFlags(flags);
    }
    Show();
    // A 16×16 picture asked for at ratio 2 yields a 32×32 image, as asserted below.
    const auto picture = [&](std::size_t note) {
        return Index(notes[note])
            .data(Qt::DecorationRole)
            .value<QIcon>()
            .pixmap(QSize(16, 16), ratio)
            .toImage();
    };
    const QImage plain = picture(0);
    const QImage marked = picture(1);
    const QImage locked = picture(2);
    const QImage both = picture(3);
    ASSERT_EQ(plain.size(), QSize(32, 32));
    // Compares pixel by pixel with the plain picture. The area's bounds are inclusive on both
    // ends.
    const auto differsIn = [&](const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != plain.pixel(x, y))
                    return true;
        return false;
    };
    // The 10×10 corners cover x 0–9 and x 22–31 on rows 22–31. The mark must change only the lower
    // left, the lock only the lower right, and having both flags must change both corners.
    const QRect lowerLeft(0, 22, 10, 10);
    const QRect lowerRight(22, 22, 10, 10);
    EXPECT_TRUE(differsIn(marked, lowerLeft));
    EXPECT_FALSE(differsIn(marked, lowerRight));
    EXPECT_TRUE(differsIn(locked, lowerRight));
    EXPECT_FALSE(differsIn(locked, lowerLeft));
    EXPECT_TRUE(differsIn(both, lowerLeft) && differsIn(both, lowerRight));
}

} // namespace
} // namespace vesk
