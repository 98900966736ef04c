#include "NoteTreeModelTestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTreeView>

// Items are made only for the children someone has asked about, and changes below children
// nobody has seen are not announced: they are simply there when first asked for.
namespace vesk {
namespace {

using namespace vesk::testing;
using Titles = std::vector<std::string>;

// Two top-level notes with ten children each, each child with one grandchild.
class NoteTreeModelLazyTest : public OutlineFixture {
protected:
    NoteTreeModelLazyTest()
    {
        for (const char* title : { "A", "B" }) {
            TNote* top = Add(title);
            for (int i = 0; i < 10; ++i)
                Add("grand", Add(std::string(title) + std::to_string(i), top));
        }
        Show();
    }

    int ShownCount()
    {
        int shown = 0;
        for (const TNote* note : doc.AllNotes())
            shown += note->TreeNode() ? 1 : 0;
        return shown;
    }

    TNote* Top(int i) { return doc.Root().Children()->Items(i); }
};

TEST_F(NoteTreeModelLazyTest, OnlyTheRootHasAnItemAfterSetRoot)
{
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(ShownCount(), 1);
}

TEST_F(NoteTreeModelLazyTest, AskingForRowsMakesOneLevel)
{
    const QModelIndex root = model.index(0, 0);
    ASSERT_EQ(model.rowCount(root), 2);
    EXPECT_EQ(ShownCount(), 3);
    ASSERT_EQ(model.rowCount(model.index(1, 0, root)), 10);
    EXPECT_EQ(ShownCount(), 13);
    ExpectLinked();
}

TEST_F(NoteTreeModelLazyTest, IndexOfMakesOnlyThePathAndItsSiblings)
{
    TNote* deep = Top(1)->Children()->Items(4)->Children()->Items(0);
    const QModelIndex index = model.IndexOf(deep);
    EXPECT_EQ(model.NoteOf(index), deep);
    // The root, A and B, B's ten children and the one grandchild.
    EXPECT_EQ(ShownCount(), 14);
    ExpectLinked();
}

TEST_F(NoteTreeModelLazyTest, IndexOfANoteOutsideTheTreeIsInvalid)
{
    TNote stray("stray");
    EXPECT_FALSE(model.IndexOf(&stray).isValid());
    EXPECT_FALSE(model.IndexOf(nullptr).isValid());
}

TEST_F(NoteTreeModelLazyTest, ChangesBelowUnseenChildrenAreNotAnnounced)
{
    model.rowCount(model.index(0, 0));
    TNote* a = Top(0);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    TNote* added = NewNote(a, "A5a", true);
    ASSERT_TRUE(doc.DeleteNote(a->Children()->Items(0), false));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(added->TreeNode(), nullptr);
    // Asked for now, the children are the document's as they are.
    EXPECT_EQ(Rows(a), ChildTitles(a));
    ExpectLinked();
}

TEST_F(NoteTreeModelLazyTest, AFirstChildIsAnnouncedOnceTheParentWasAsked)
{
    const QModelIndex root = model.index(0, 0);
    ASSERT_EQ(model.rowCount(root), 2);
    TNote* leaf = Top(0)->Children()->Items(0)->Children()->Items(0);
    const QModelIndex leafIndex = model.IndexOf(leaf);
    ASSERT_FALSE(model.hasChildren(leafIndex));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    NewNote(leaf, "first", true);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), leafIndex);
    EXPECT_TRUE(model.hasChildren(leafIndex));
}

TEST_F(NoteTreeModelLazyTest, ALastChildLeavingIsAnnouncedOnceTheParentWasAsked)
{
    TNote* parent = Top(0)->Children()->Items(0);
    const QModelIndex parentIndex = model.IndexOf(parent);
    ASSERT_TRUE(model.hasChildren(parentIndex));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    doc.MoveNote(parent->Children()->Items(0), Top(1));
    EXPECT_EQ(removed.count() + moved.count(), 1);
    EXPECT_FALSE(model.hasChildren(parentIndex));
    ExpectLinked();
}

// A tree view asks whether each row of an expanded item has children, which makes the children
// of those rows, but nothing deeper is made until an item is expanded.
TEST(NoteTreeModelViewTest, AShownViewMakesNothingBelowItsCollapsedRows)
{
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    TVeskDocument doc;
    doc.Initialize();
    for (int i = 0; i < 500; ++i) {
        auto top = std::make_unique<TNote>("note " + std::to_string(i));
        auto inner = std::make_unique<TNote>("inner");
        inner->GetChildren().Insert(std::make_unique<TNote>("deep"), -1);
        top->GetChildren().Insert(std::move(inner), -1);
        doc.AddNote(std::move(top));
    }
    NoteTreeModel model;
    model.SetRoot(&doc.Root());
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.expand(model.index(0, 0));
    view.resize(200, 300);
    view.show();
    QApplication::processEvents();
    for (const TNote* note : doc.AllNotes())
        ASSERT_FALSE(note->Title() == "deep" && note->TreeNode());
    model.SetRoot(nullptr);
}

} // namespace
} // namespace vesk
