#include "MainFormTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>

namespace vesk {
namespace {

using MainForm = MainFormFixture;

TEST_F(MainForm, StartsWithAnEmptyDocumentShowingTheRoot)
{
    EXPECT_EQ(form->windowTitle(), "Untitled - Vesk+");
    EXPECT_EQ(form->CurrentNote(), &root());
    EXPECT_EQ(form->PreviousNote(), nullptr);
    EXPECT_EQ(shownTree(), "DOCUMENT");
    EXPECT_FALSE(enabled("MFileSave"));
    EXPECT_FALSE(enabled("MEditGoto"));
    EXPECT_EQ(form->StatusPanel(0)->text(), "1:  1");
    EXPECT_EQ(form->StatusPanel(1)->text(), "");
}

TEST_F(MainForm, NewNotesLandAsChildOrSiblingAndAreShown)
{
    TNote* a = addNote("A", false); // the root is selected: always a child
    TNote* b = addNote("B", false); // beside A
    TNote* c = addNote("C", true); // under B
    form->ShowNote(a);
    TNote* a2 = addNote("A2", false); // right after A
    EXPECT_EQ(shownTree(), "DOCUMENT[A A2 B[C]]");
    EXPECT_EQ(form->CurrentNote(), a2);
    EXPECT_EQ(c->ParentNote(), b);
    EXPECT_EQ(form->TitlePanel()->text(), "A2");
    EXPECT_TRUE(enabled("MEditGoto"));
}

TEST_F(MainForm, TypingMarksModifiedAtTheNextIdleAndSaveReopenKeepsTheText)
{
    TNote* note = addNote("Shopping", false);
    document().SetModified(false);
    EXPECT_FALSE(enabled("MFileSave"));
    focus(form->Editor());
    QTest::keyClicks(form->Editor(), "milk & eggs");
    EXPECT_TRUE(enabled("MFileSave"));
    EXPECT_EQ(form->StatusPanel(1)->text(), "MOD");
    EXPECT_EQ(form->StatusPanel(0)->text(), "1: 12");

    const std::string file = path("list.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    form->OnFileSave();
    EXPECT_EQ(form->windowTitle(), "list.vesk - Vesk+");
    EXPECT_FALSE(enabled("MFileSave"));
    EXPECT_NE(note->Text().find("milk & eggs"), std::string::npos);

    form->OnFileNew();
    EXPECT_EQ(shownTree(), "DOCUMENT");
    DocManager().OpenFileByName(file);
    ASSERT_EQ(root().Children()->Count(), 1);
    TNote* reopened = root().Children()->Items(0);
    form->ShowNote(reopened);
    EXPECT_EQ(form->Editor()->GetPlainText(), "milk & eggs");
    EXPECT_EQ(form->TitlePanel()->text(), "Shopping");
}

TEST_F(MainForm, MovingBetweenNotesCommitsOnlyWhatChangedAndRemembersTheCaret)
{
    TNote* a = addNote("A", false);
    TNote* b = addNote("B", false);
    document().SetModified(false);
    form->ShowNote(a);
    form->Editor()->SetSelection(0, 0);
    form->ShowNote(b);
    EXPECT_FALSE(document().Modified());

    focus(form->Editor());
    QTest::keyClicks(form->Editor(), "abc");
    QTest::keyClick(form->Editor(), Qt::Key_Left);
    form->ShowNote(a);
    EXPECT_TRUE(document().Modified());
    EXPECT_EQ(b->CaretPos(), 2);
    form->ShowNote(b);
    EXPECT_EQ(form->Editor()->SelStart(), 2);
}

TEST_F(MainForm, BackReturnsToThePreviousNoteAndForgetsDeletedOnes)
{
    form->OnNoteBack(); // nothing to go back to right after start-up
    EXPECT_EQ(form->CurrentNote(), &root());
    TNote* a = addNote("A", false);
    TNote* b = addNote("B", false);
    form->OnNoteBack();
    EXPECT_EQ(form->CurrentNote(), a);
    form->OnNoteBack();
    EXPECT_EQ(form->CurrentNote(), b);

    scripted.pushAnswer(Answer::Yes);
    form->ShowNote(a);
    focus(form->Titles());
    form->OnEditClear(); // deletes A (selected) after the confirmation
    EXPECT_EQ(shownTree(), "DOCUMENT[B]");
    EXPECT_NE(form->CurrentNote(), nullptr);
    EXPECT_EQ(form->PreviousNote(), nullptr);
    form->OnNoteBack();
    EXPECT_NE(form->CurrentNote(), a);
}

TEST_F(MainForm, RenameMovesTheItemInASortedListAndShowsTheTitleLiterally)
{
    root().GetChildren().SetSortOrder(soString);
    addNote("B", false);
    TNote* c = addNote("C", false);
    scripted.pushInput(std::string("A & <b>Z</b>"));
    form->ShowNote(c);
    form->OnNoteRename();
    EXPECT_EQ(shownTree(), "DOCUMENT[A & <b>Z</b> B]");
    EXPECT_EQ(form->TitlePanel()->text(), "A & <b>Z</b>");
}

TEST_F(MainForm, MoveUpAndDownFollowTheListOnlyWhenUnsorted)
{
    root().GetChildren().SetSortOrder(soNone);
    addNote("A", false);
    TNote* b = addNote("B", false);
    addNote("C", false);
    form->ShowNote(b);
    form->OnNoteMoveUp();
    EXPECT_EQ(shownTree(), "DOCUMENT[B A C]");
    form->OnNoteMoveUp(); // already first
    EXPECT_EQ(shownTree(), "DOCUMENT[B A C]");
    form->OnNoteMoveDown();
    form->OnNoteMoveDown();
    EXPECT_EQ(shownTree(), "DOCUMENT[A C B]");
    EXPECT_EQ(form->CurrentNote(), b);

    document().SetChildSortOrder(&root(), soStringReverse);
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A]");
    form->OnNoteMoveUp(); // sorted lists do not move by hand
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A]");
}

TEST_F(MainForm, DropMovesUnderTheTargetButNeverIntoItself)
{
    TNote* a = addNote("A", false);
    TNote* a1 = addNote("A1", true);
    form->ShowNote(a);
    TNote* b = addNote("B", false);
    form->CTitlesDragDrop(a, a1); // into its own subtree
    form->CTitlesDragDrop(a, a); // onto itself
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1] B]");
    emit form->Titles()->NoteDropped(form->TitlesModel()->IndexOf(b), form->TitlesModel()->IndexOf(a1));
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1[B]]]");
    EXPECT_EQ(b->ParentNote(), a1);
    EXPECT_TRUE(document().Modified());
}

TEST_F(MainForm, CutCopyPasteOfNotesThroughTheTree)
{
    TNote* a = addNote("A", false);
    addNote("A1", true);
    form->ShowNote(a);
    TNote* b = addNote("B", false);
    form->ShowNote(a);
    focus(form->Titles());
    QTest::keyClick(form->Titles(), Qt::Key_C, Qt::ControlModifier);
    form->ShowNote(b);
    focus(form->Titles());
    QTest::keyClick(form->Titles(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1] B[A[A1]]]");
    EXPECT_NE(b->Children()->Items(0)->Id(), a->Id());

    form->ShowNote(a);
    focus(form->Titles());
    QTest::keyClick(form->Titles(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(shownTree(), "DOCUMENT[B[A[A1]]]");
    form->ShowNote(&root());
    focus(form->Titles());
    form->OnEditPaste(); // the top level is sorted by title
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1] B[A[A1]]]");
}

TEST_F(MainForm, TheRootAndLockedNotesAreNeitherCutNorDeleted)
{
    TNote* a = addNote("A", false);
    document().SetLocked(a, true);
    for (TNote* note : { &root(), a }) {
        form->ShowNote(note);
        focus(form->Titles());
        form->OnNoteCut();
        form->OnNoteDelete();
    }
    EXPECT_EQ(shownTree(), "DOCUMENT[A]");
    EXPECT_TRUE(scripted.transcript().empty() || scripted.transcript().back().kind != PromptKind::Ask);
}

TEST_F(MainForm, LockedNotesAreReadOnlyAndDisableTheEditingCommands)
{
    TNote* a = addNote("A", false);
    EXPECT_TRUE(enabled("MNoteRename"));
    document().SetLocked(a, true);
    form->ShowNote(&root());
    form->ShowNote(a);
    EXPECT_TRUE(form->Editor()->isReadOnly());
    for (const char* name : { "MNoteRename", "MEditReplace", "MEditInsertFile", "MToolsTimestamp",
             "MFormatFont", "MFormatBold", "BFormatBold" })
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("MNoteMark"));
    focus(form->Editor());
    QTest::keyClicks(form->Editor(), "x");
    EXPECT_FALSE(form->Editor()->Modified());
}

TEST_F(MainForm, AReadOnlyDocumentIsNeverModified)
{
    addNote("A", false);
    const std::string file = path("ro.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    form->OnFileSave();
    const std::string before = [&] {
        QFile in(QString::fromStdString(file));
        in.open(QIODevice::ReadOnly);
        return in.readAll().toStdString();
    }();
    scripted.pushFile(FileChoice { file, 1, true });
    form->OnFileOpen();
    ASSERT_TRUE(document().ReadOnly());
    form->IdleUpdate();
    EXPECT_EQ(form->StatusPanel(1)->text(), "RO");
    for (const char* name : { "MFileSave", "MNoteNew", "MNoteRename", "MEditCut", "MEditClear" }) {
        focus(form->Titles());
        EXPECT_FALSE(enabled(name)) << name;
    }
    TNote* a = root().Children()->Items(0);
    form->ShowNote(a);
    focus(form->Editor());
    QTest::keyClicks(form->Editor(), "typed");
    form->ShowNote(&root());
    form->OnToolsClearMarks();
    EXPECT_FALSE(document().IsModified());
    EXPECT_EQ(a->Text().find("typed"), std::string::npos);
    form->OnFileSave();
    QFile in(QString::fromStdString(file));
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(in.readAll().toStdString(), before);
}

TEST_F(MainForm, MarkTogglesTheOverlayAndClearMarksEmptiesTheList)
{
    TNote* a = addNote("A", false);
    focus(form->Titles());
    QTest::keyClick(form->Titles(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(a->HasFlag(nfMarked));
    ASSERT_EQ(document().Marked().size(), 1u);
    focus(form->Editor());
    QTest::keyClick(form->Editor(), Qt::Key_K, Qt::ControlModifier); // the editor does not take Ctrl+K
    EXPECT_FALSE(a->HasFlag(nfMarked));
    form->OnNoteMark();
    form->OnToolsClearMarks();
    EXPECT_FALSE(a->HasFlag(nfMarked));
    EXPECT_TRUE(document().Marked().empty());
    form->OnToolsViewMarks();
    EXPECT_EQ(scripted.transcript().back().text, "No notes marked");
}

TEST_F(MainForm, EditCommandsFollowTheFocusedControl)
{
    addNote("A", false);
    focus(form->Titles());
    EXPECT_TRUE(enabled("MEditCopy"));
    EXPECT_TRUE(enabled("MEditCut"));
    EXPECT_FALSE(enabled("MEditUndo"));
    focus(form->Editor());
    EXPECT_FALSE(enabled("MEditCopy")); // nothing selected
    QTest::keyClicks(form->Editor(), "word");
    EXPECT_TRUE(enabled("MEditUndo"));
    form->Editor()->selectAll();
    EXPECT_TRUE(enabled("MEditCopy"));
    EXPECT_TRUE(enabled("MEditClear"));
    EXPECT_TRUE(enabled("MToolsFillText"));
}

TEST_F(MainForm, PromoteAndDemoteSayTheyAreNotImplemented)
{
    form->OnNotePromote();
    ASSERT_FALSE(scripted.transcript().empty());
    EXPECT_EQ(scripted.transcript().back().text, "Feature Not Yet Implemented");
}

TEST_F(MainForm, AnUnknownNotificationIsAnError)
{
    EXPECT_THROW(form->Notify(nullptr, 111, nullptr), EDocView);
}

TEST_F(MainForm, HintsShowTheirLongPartInTheHintPanel)
{
    // What a menu does when the mouse moves onto one of its items.
    form->Action("MFilePrint")->showStatusText(form->menuBar());
    EXPECT_EQ(form->StatusPanel(2)->text(), "Print the current document");
    EXPECT_EQ(form->Action("MFilePrint")->toolTip(), "Print");
    form->Action("MFileSaveAs")->showStatusText(form->menuBar());
    EXPECT_EQ(form->StatusPanel(2)->text(), "Save the document under a new name");
}

TEST_F(MainForm, ProgressShowsInTheHintPanel)
{
    TKProgress* progress = DocManager().Progress();
    ASSERT_NE(progress, nullptr);
    progress->Start();
    progress->SetText("Saving...");
    progress->SetLimit(10);
    progress->SetPosition(4);
    EXPECT_EQ(form->StatusPanel(2)->text(), "Saving... 40%");
    progress->Finish();
}

} // namespace
} // namespace vesk
