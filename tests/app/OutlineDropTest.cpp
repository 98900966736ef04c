/*
 * Tests dragging notes in the main window's outline. Each table row rebuilds a fresh document of A
 * (holding A1), B and C, selects the dragged note, drops it before, after or on a target, and
 * compares the shown tree, the current note and the expanded parent. A second test sorts the top
 * level by reverse title and checks three things: a drop among sorted siblings changes nothing,
 * leaves the document unmodified and explains why in status panel 2; a note arriving from another
 * list still lands at its sorted place; Move Up gives the same refusal.
 */
#include "MainFormTestSupport.h"

#include <QLabel>

namespace vesk {
namespace {

using P = TKTreeView::DropPlace;

// Top-level notes A (with A1), B and C, in the user's own order.
class OutlineDrop : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        build();
    }

    // Called once per table row as well as from SetUp, so every drop starts from the same four
    // notes.
    void build()
    {
        scripted.pushAnswer(Answer::No); // an earlier round's document goes unsaved
        form->Run(CommandId::FileNew);
        // The top-level list is made manual before anything is added, so A, B and C keep the order
        // they were added in.
        root().GetChildren().SetSortOrder(soNone);
        a = addNote("A", false);
        a1 = addNote("A1", true);
        // A's list is manual too, so "C before A1" can end as A[C A1].
        a->Children()->SetSortOrder(soNone);
        // With A current, B and C are added as A's siblings rather than A1's, giving
        // DOCUMENT[A[A1] B C].
        form->Pane().ShowNote(a);
        b = addNote("B", false);
        c = addNote("C", false);
        document().SetModified(false);
    }

    // Maps a table's title to the fixture's note; any other title gives null.
    TNote* named(const std::string& title) const
    {
        for (TNote* note : { a, a1, b, c })
            if (note->Title() == title)
                return note;
        return nullptr;
    }

    TNote* a = nullptr;
    TNote* a1 = nullptr;
    TNote* b = nullptr;
    TNote* c = nullptr;
};

// What the drop indicator promised is what happens.
TEST_F(OutlineDrop, TheNoteLandsWhereTheIndicatorShowed)
{
    // The tree field uses the shown-tree notation: children in brackets after their parent.
    const struct {
        const char* what;
        const char* dragged;
        const char* target;
        P place;
        const char* tree;
    } drops[] = {
        { "C on B", "C", "B", P::OnItem, "DOCUMENT[A[A1] B[C]]" },
        { "C before A", "C", "A", P::BeforeItem, "DOCUMENT[C A[A1] B]" },
        { "A after B", "A", "B", P::AfterItem, "DOCUMENT[B A[A1] C]" },
        { "C before A1", "C", "A1", P::BeforeItem, "DOCUMENT[A[C A1] B]" },
        { "A1 after C", "A1", "C", P::AfterItem, "DOCUMENT[A B C A1]" },
        { "B after A", "B", "A", P::AfterItem, "DOCUMENT[A[A1] B C]" },
    };
    for (const auto& test : drops) {
        SCOPED_TRACE(test.what);
        build();
        TNote* dragged = named(test.dragged);
        form->Pane().ShowNote(dragged); // the press that begins a drag selects the note
        drop(dragged, named(test.target), test.place);
        EXPECT_EQ(shownTree(), test.tree);
        EXPECT_EQ(form->Pane().CurrentNote(), dragged);
        // The moved note is in sight, not hidden under a collapsed row.
        EXPECT_TRUE(
            form->Pane().Titles()->isExpanded(form->Pane().TitlesModel()->IndexOf(dragged->ParentNote())));
    }
}

TEST_F(OutlineDrop, ASortedListTakesNotesAtTheirPlaceAndSaysWhyItsOwnStay)
{
    // Reverse title order reorders the top level to C B A.
    document().SetChildSortOrder(&root(), soStringReverse);
    ASSERT_EQ(shownTree(), "DOCUMENT[C B A[A1]]");
    document().SetModified(false);
    // C after A would break the sorted order, so the drop is refused.
    drop(c, a, P::AfterItem);
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A[A1]]");
    EXPECT_FALSE(document().Modified());
    const QString why = QStringLiteral("The notes here are sorted by title: choose Sort Order None in Note "
                                       "Properties to arrange them by hand");
    EXPECT_EQ(form->StatusPanel(2)->text(), why);

    // A1 leaves A's list and lands at its sorted place between B and A, not before C as asked.
    drop(a1, c, P::BeforeItem);
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A1 A]");

    // Cleared so the message checked next must come from Move Up.
    form->StatusPanel(2)->clear();
    form->Pane().ShowNote(b);
    form->Run(CommandId::NoteMoveUp);
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A1 A]");
    EXPECT_EQ(form->StatusPanel(2)->text(), why);
}

} // namespace
} // namespace vesk
