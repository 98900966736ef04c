/*
 * Each test builds a small outline model and drives a DragLoopTree, a TKTreeView whose ExecDrag
 * override delivers enter, move and drop events synchronously to one widget. Signal spies stand in
 * for the owner that would act on the tree's signals. The clipboard test calls each command slot
 * and presses its standard key, then counts the four clipboard signals. The hint test connects a
 * slot that fills the GetHint string by reference. The drop tests read the dragged index, the
 * target index and the drop place from the NoteDropped arguments. Most checks end by confirming
 * the model's rows did not change.
 */
#include "app/KTreeView.h"

#include "NoteTreeModelTestSupport.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>

// The outline control: clipboard commands and keys become signals, hints follow the mouse, and a
// note dragged within the tree is reported on drop without the tree moving anything itself.
namespace vesk {
namespace {

using namespace vesk::testing;

// The offscreen platform has no drag loop: this one delivers to a widget what the platform's loop
// delivers to the widget under the mouse, entering, moving and dropping at one point. It offers the
// move that the tree's own loop asks for (QDrag knows its actions only once its loop runs).
class DragLoopTree final : public TKTreeView {
public:
    // Another tree's test sets this to this fixture tree's viewport, so a drag started over there
    // is dropped here.
    QWidget* over = nullptr; // the widget the mouse is carried to; this tree's viewport by default
    // This point is in the target widget's coordinates, and enter, move and drop all happen there.
    // DragAndDrop sets it before the press, because the drag runs inside one of its mouse moves.
    QPoint dropAt;

protected:
    // Only MoveAction is offered and the event modifiers are empty. The return value mirrors what
    // QDrag::exec reports: IgnoreAction when the move or the drop is refused, otherwise the action
    // the drop accepted.
    Qt::DropAction ExecDrag(QDrag& drag) override
    {
        QWidget* target = over ? over : viewport();
        QDragEnterEvent enter(dropAt, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(dropAt, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        // A platform loop sends no drop where the last move was refused, so no drop event is built
        // here either.
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(dropAt), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
};

// Top-level notes A (with A1), B and C, shown with the root expanded.
class KTreeViewTest : public OutlineFixture {
protected:
    // AddManual returns the new notes in the order given, so a, b and c match the rows. The single
    // top-level row is the root, and expanding it shows A, B and C. A stays collapsed, so A1 has
    // no row until a test expands A. Waiting for exposure gives visualRect and the mouse events
    // real geometry.
    KTreeViewTest()
    {
        const std::vector<TNote*> top = AddManual(&doc.Root(), { "A", "B", "C" });
        a = top[0];
        b = top[1];
        c = top[2];
        Add("A1", a);
        Show();
        tree.setModel(&model);
        tree.expand(model.index(0, 0));
        tree.resize(240, 320);
        tree.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    ~KTreeViewTest() override { tree.setModel(nullptr); }

    // This is in viewport coordinates, which is what the mouse helpers and dropAt expect. It only
    // means something for a visible row.
    QPoint Centre(TNote* note) { return tree.visualRect(Index(note)).center(); }
    QWidget* Viewport() { return tree.viewport(); }

    // A drag begun on the item at "from" with the mouse, dropped at "to".
    void DragAndDrop(const QPoint& from, const QPoint& to)
    {
        tree.dropAt = to;
        QWidget* viewport = tree.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The view starts a drag only after the mouse has moved at least startDragDistance from
        // the press. With a distance of 10, step is 12, and the moves go to from+12 and from+24.
        // The override then runs the whole drop inside a move, and the release only ends the
        // press.
        const int step = QApplication::startDragDistance() + 2;
        QTest::mouseMove(viewport, from + QPoint(step, 0));
        QTest::mouseMove(viewport, from + QPoint(2 * step, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(2 * step, 0));
    }

    DragLoopTree tree;
    TNote* a = nullptr;
    TNote* b = nullptr;
    TNote* c = nullptr;
};

// This pairs a command slot, called directly through the member pointer, with the one signal it
// must raise and the standard key that should raise it too.
struct ClipboardCase {
    const char* name;
    void (TKTreeView::*command)();
    void (TKTreeView::*signal)();
    QKeySequence::StandardKey key; // QKeySequence::UnknownKey: no key of its own
};

// Printing the case by its name keeps failure messages readable. Without this, gtest would dump
// the struct's bytes.
void PrintTo(const ClipboardCase& c, std::ostream* out)
{
    *out << c.name;
}

class KTreeViewClipboardTest : public KTreeViewTest, public ::testing::WithParamInterface<ClipboardCase> { };

// The command is called once and, when the case has a key, that key is pressed once. For Paste,
// OnPaste should count 2 and the other three spies 0. A case with UnknownKey would expect 1.
TEST_P(KTreeViewClipboardTest, CommandAndKeyRaiseOnlyTheirSignal)
{
    const ClipboardCase& param = GetParam();
    void (TKTreeView::*const raised[])()
        = { &TKTreeView::OnCut, &TKTreeView::OnCopy, &TKTreeView::OnPaste, &TKTreeView::OnDelete };
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto signal : raised)
        spies.push_back(std::make_unique<QSignalSpy>(&tree, signal));
    tree.setCurrentIndex(Index(b));
    (tree.*param.command)();
    if (param.key != QKeySequence::UnknownKey) {
        tree.setFocus();
        // A standard key can have several platform bindings. Only the first is pressed, split into
        // key and modifiers because keyClick takes them apart.
        const QKeyCombination key = QKeySequence(param.key)[0];
        QTest::keyClick(&tree, key.key(), key.keyboardModifiers());
    }
    const int expected = param.key != QKeySequence::UnknownKey ? 2 : 1;
    for (std::size_t i = 0; i < std::size(raised); ++i)
        EXPECT_EQ(spies[i]->count(), raised[i] == param.signal ? expected : 0) << i;
    // Nothing changed: the owner acts on the signals.
    EXPECT_EQ(Rows(&doc.Root()), (std::vector<std::string> { "A", "B", "C" }));
}

// The name generator makes the instance names Cut, Copy, Paste and Clear. Clear is checked against
// OnDelete and the Delete key.
INSTANTIATE_TEST_SUITE_P(Commands, KTreeViewClipboardTest,
    ::testing::Values(ClipboardCase { "Cut", &TKTreeView::cut, &TKTreeView::OnCut, QKeySequence::Cut },
        ClipboardCase { "Copy", &TKTreeView::copy, &TKTreeView::OnCopy, QKeySequence::Copy },
        ClipboardCase { "Paste", &TKTreeView::paste, &TKTreeView::OnPaste, QKeySequence::Paste },
        ClipboardCase { "Clear", &TKTreeView::clear, &TKTreeView::OnDelete, QKeySequence::Delete }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KTreeViewTest, HintIsAskedOncePerItemAndBecomesTheTooltip)
{
    std::vector<TNote*> asked;
    // The slot records each note it is asked about. It leaves the hint empty for B, so B's row
    // should get an empty tooltip.
    QObject::connect(&tree, &TKTreeView::GetHint, [&](const QModelIndex& item, QString& hint) {
        asked.push_back(model.NoteOf(item));
        if (model.NoteOf(item) != b)
            hint = QStringLiteral("About ") + item.data().toString();
    });
    // This point is 40 pixels under C, the last visible row while A is collapsed, so it lies over
    // no item.
    const QPoint below(10, tree.visualRect(Index(c)).bottom() + 40);
    const struct {
        QPoint at;
        std::vector<TNote*> asked;
        QString tooltip;
    } moves[] = {
        { Centre(a), { a }, QStringLiteral("About A") },
        { Centre(a) + QPoint(3, 1), { a }, QStringLiteral("About A") },
        { Centre(b), { a, b }, QString() },
        { Centre(c), { a, b, c }, QStringLiteral("About C") },
        { below, { a, b, c }, QString() },
        { Centre(c), { a, b, c, c }, QStringLiteral("About C") },
    };
    // The expected "asked" lists are cumulative. A second point inside A asks nothing new. Leaving
    // the items clears the tooltip without asking. Coming back to C asks again, so "once" holds
    // for each entry into an item, not for the life of the tree.
    for (const auto& move : moves) {
        QTest::mouseMove(Viewport(), move.at);
        EXPECT_EQ(asked, move.asked) << move.at.x() << "," << move.at.y();
        EXPECT_EQ(tree.toolTip(), move.tooltip);
    }
}

struct DropCase {
    const char* name;
    int target; // 0 A, 1 B, 2 C, 3 A1, -1 below the items
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.name;
}

class KTreeViewDropTest : public KTreeViewTest, public ::testing::WithParamInterface<DropCase> { };

// A is expanded so that A1 has a row to drop on. notes[] follows the order in DropCase's comment.
TEST_P(KTreeViewDropTest, DropReportsTheDraggedItemAndTheTarget)
{
    tree.expand(Index(a));
    TNote* notes[] = { a, b, c, a->Children()->Items(0) };
    const int target = GetParam().target;
    const QPoint at
        = target >= 0 ? Centre(notes[target]) : QPoint(10, tree.visualRect(Index(c)).bottom() + 40);
    QSignalSpy dropped(&tree, &TKTreeView::NoteDropped);
    DragAndDrop(Centre(b), at);
    // An ASSERT stops the test here, so dropped[0] is only read when exactly one signal arrived.
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(model.NoteOf(dropped[0][0].value<QModelIndex>()), b);
    // NoteDropped carries the dragged index first and the target second. Below the items the
    // target is an invalid index, which NoteOf maps to null.
    EXPECT_EQ(model.NoteOf(dropped[0][1].value<QModelIndex>()), target >= 0 ? notes[target] : nullptr);
    // Even a drop of B onto itself is reported and leaves the rows alone. Deciding what to do with
    // it is left to whoever handles the signal.
    EXPECT_EQ(Rows(&doc.Root()), (std::vector<std::string> { "A", "B", "C" }));
}

INSTANTIATE_TEST_SUITE_P(Targets, KTreeViewDropTest,
    ::testing::Values(DropCase { "OnAnother", 2 }, DropCase { "OnAChildOfAnother", 3 },
        DropCase { "OnItself", 1 }, DropCase { "BelowTheItems", -1 }),
    [](const auto& info) { return std::string(info.param.name); });

// The place reported is the one the drop indicator showed: the row itself, or the line above or
// below it.
TEST_F(KTreeViewTest, DropReportsThePlaceTheIndicatorShows)
{
    using P = TKTreeView::DropPlace;
    tree.expand(Index(a));
    TNote* a1 = a->Children()->Items(0);
    // Both rects are taken after A is expanded, because expanding moves every row below A.
    const QRect rowA = tree.visualRect(Index(a));
    const QRect rowC = tree.visualRect(Index(c));
    const struct {
        const char* where;
        QPoint at;
        TNote* target;
        P place;
    } drops[] = {
        { "on C", rowC.center(), c, P::OnItem },
        { "above C", QPoint(rowC.center().x(), rowC.top() + 1), c, P::BeforeItem },
        { "below C", QPoint(rowC.center().x(), rowC.bottom() - 1), c, P::AfterItem },
        { "below expanded A", QPoint(rowA.center().x(), rowA.bottom() - 1), a1, P::BeforeItem },
    };
    // No slot moves anything in this test, so each drag starts from the same centre of B. A fresh
    // spy per drop keeps the counts separate.
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.where);
        QSignalSpy dropped(&tree, &TKTreeView::NoteDropped);
        DragAndDrop(Centre(b), drop.at);
        ASSERT_EQ(dropped.count(), 1);
        EXPECT_EQ(model.NoteOf(dropped[0][1].value<QModelIndex>()), drop.target);
        EXPECT_EQ(dropped[0][2].value<P>(), drop.place);
    }
}

TEST_F(KTreeViewTest, ADroppedNoteMovedByTheOwnerStaysSelected)
{
    QObject::connect(
        &tree, &TKTreeView::NoteDropped, [&](const QModelIndex& dragged, const QModelIndex& target) {
            // This slot plays the owner. It refuses drops below the items and drops into the
            // dragged note's own subtree, and otherwise moves the dragged note under the target.
            if (target.isValid() && !model.IsSelfOrDescendant(target, dragged))
                doc.MoveNote(model.NoteOf(dragged), model.NoteOf(target));
        });
    DragAndDrop(Centre(b), Centre(c));
    EXPECT_EQ(b->ParentNote(), c);
    // After the model moves B under C, the tree's current index must still point at B.
    EXPECT_EQ(model.NoteOf(tree.currentIndex()), b);
    ExpectLinked();
}

TEST_F(KTreeViewTest, TheRootCannotBeDragged)
{
    QSignalSpy dropped(&tree, &TKTreeView::NoteDropped);
    // Row 0 at the top level is the root, so the drag starts on the root itself.
    DragAndDrop(tree.visualRect(model.index(0, 0)).center(), Centre(c));
    EXPECT_EQ(dropped.count(), 0);
}

TEST_F(KTreeViewTest, ADragBegunInAnotherTreeIsNotReported)
{
    TNote otherRoot("Other");
    otherRoot.GetChildren().Insert(std::make_unique<TNote>("X"), -1);
    NoteTreeModel otherModel;
    otherModel.SetRoot(&otherRoot);
    // This second tree has its own model and document. It drags its note X and carries the drop
    // into this fixture's tree at C's centre.
    DragLoopTree other;
    other.setModel(&otherModel);
    other.expand(otherModel.index(0, 0));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QSignalSpy droppedHere(&tree, &TKTreeView::NoteDropped);
    QSignalSpy droppedThere(&other, &TKTreeView::NoteDropped);
    other.over = Viewport();
    other.dropAt = Centre(c);
    const QPoint from = other.visualRect(otherModel.index(0, 0, otherModel.index(0, 0))).center();
    QTest::mousePress(other.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(other.viewport(), from + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(other.viewport(), from + QPoint(2 * QApplication::startDragDistance() + 4, 0));
    QTest::mouseRelease(other.viewport(), Qt::LeftButton, {}, from);
    // The drop is refused by the tree it lands on and is not reported by the tree it came from.
    EXPECT_EQ(droppedHere.count(), 0);
    EXPECT_EQ(droppedThere.count(), 0);
    other.setModel(nullptr);
    otherModel.SetRoot(nullptr);
}

// Drags from elsewhere are welcome over the tree, but their drop counts for nothing.
TEST_F(KTreeViewTest, ADropFromOutsideIsNotReported)
{
    QSignalSpy dropped(&tree, &TKTreeView::NoteDropped);
    QMimeData data;
    data.setText(QStringLiteral("from another program"));
    const QPoint at = Centre(c);
    // Plain text offering copy or move stands in for another program's drag. Enter and move are
    // accepted, but the drop is not, and no signal follows.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(dropped.count(), 0);
}

} // namespace
} // namespace vesk
