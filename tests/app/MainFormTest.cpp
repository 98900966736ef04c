/*
 * Every test drives one MainFormFixture window through Run and keyboard input, then reads the
 * outcome. shownTree renders the outline as "DOCUMENT[...]", with each note's children in
 * brackets. enabled asks whether a named action is enabled. The scripted fixture holds queued
 * answers, file choices and input text, which must be pushed before the command that prompts for
 * them. Its transcript records every message shown. StatusPanel(0) holds the line and column,
 * panel 1 holds MOD or RO, and panel 2 holds hints and progress.
 */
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
    EXPECT_EQ(form->windowIconText(), "Untitled"); // what the task bar shows
    EXPECT_EQ(form->Pane().CurrentNote(), &root());
    EXPECT_EQ(form->Pane().PreviousNote(), nullptr);
    EXPECT_EQ(shownTree(), "DOCUMENT");
    EXPECT_FALSE(enabled("MFileSave"));
    EXPECT_FALSE(enabled("MEditGoto"));
    // Line and column both start at 1. An empty second panel means the document is not modified.
    EXPECT_EQ(form->StatusPanel(0)->text(), "1:  1");
    EXPECT_EQ(form->StatusPanel(1)->text(), "");
}

TEST_F(MainForm, NewNotesLandAsChildOrSiblingAndAreShown)
{
    TNote* a = addNote("A", false); // the root is selected: always a child
    TNote* b = addNote("B", false); // beside A
    TNote* c = addNote("C", true); // under B
    // Making A current puts the next sibling right after A rather than after B.
    form->Pane().ShowNote(a);
    TNote* a2 = addNote("A2", false); // right after A
    EXPECT_EQ(shownTree(), "DOCUMENT[A A2 B[C]]");
    EXPECT_EQ(form->Pane().CurrentNote(), a2);
    EXPECT_EQ(c->ParentNote(), b);
    EXPECT_EQ(form->Pane().TitlePanel()->text(), "A2");
    EXPECT_TRUE(enabled("MEditGoto"));
}

TEST_F(MainForm, TypingMarksModifiedAtTheNextIdleAndSaveReopenKeepsTheText)
{
    TNote* note = addNote("Shopping", false);
    // Adding a note marks the document, so the flag is cleared to show that typing alone sets it
    // again.
    document().SetModified(false);
    EXPECT_FALSE(enabled("MFileSave"));
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "milk & eggs");
    EXPECT_TRUE(enabled("MFileSave"));
    EXPECT_EQ(form->StatusPanel(1)->text(), "MOD");
    // Eleven characters typed from column 1 leave the caret at column 12.
    EXPECT_EQ(form->StatusPanel(0)->text(), "1: 12");

    const std::string file = path("list.vesk");
    // The document is untitled, so Save asks for a file name, and this queued choice answers it.
    scripted.pushFile(FileChoice { file, 1, false });
    form->Run(CommandId::FileSave);
    EXPECT_EQ(form->windowTitle(), "list.vesk - Vesk+");
    EXPECT_EQ(form->windowIconText(), "list.vesk");
    EXPECT_FALSE(enabled("MFileSave"));
    // Saving copies the editor's text into the note itself.
    EXPECT_NE(note->Text().find("milk & eggs"), std::string::npos);

    form->Run(CommandId::FileNew);
    EXPECT_EQ(shownTree(), "DOCUMENT");
    DocManager().OpenFileByName(file);
    ASSERT_EQ(root().Children()->Count(), 1);
    TNote* reopened = root().Children()->Items(0);
    form->Pane().ShowNote(reopened);
    EXPECT_EQ(form->Pane().Editor()->GetPlainText(), "milk & eggs");
    EXPECT_EQ(form->Pane().TitlePanel()->text(), "Shopping");
}

TEST_F(MainForm, MovingBetweenNotesCommitsOnlyWhatChangedAndRemembersTheCaret)
{
    TNote* a = addNote("A", false);
    TNote* b = addNote("B", false);
    document().SetModified(false);
    // Showing A, then B, with nothing typed and only the caret set, must not mark the document.
    form->Pane().ShowNote(a);
    form->Pane().Editor()->SetSelection(0, 0);
    form->Pane().ShowNote(b);
    EXPECT_FALSE(document().Modified());

    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "abc");
    // After "abc" the caret is at 3, and Left brings it to 2. Leaving B stores 2 as its caret, and
    // showing B again restores it.
    QTest::keyClick(form->Pane().Editor(), Qt::Key_Left);
    form->Pane().ShowNote(a);
    EXPECT_TRUE(document().Modified());
    EXPECT_EQ(b->CaretPos(), 2);
    form->Pane().ShowNote(b);
    EXPECT_EQ(form->Pane().Editor()->SelStart(), 2);
}

TEST_F(MainForm, BackReturnsToThePreviousNoteAndForgetsDeletedOnes)
{
    form->Run(CommandId::NoteBack); // nothing to go back to right after start-up
    EXPECT_EQ(form->Pane().CurrentNote(), &root());
    TNote* a = addNote("A", false);
    TNote* b = addNote("B", false);
    // Back swaps the current and previous notes: from B it goes to A, and from A back to B.
    form->Run(CommandId::NoteBack);
    EXPECT_EQ(form->Pane().CurrentNote(), a);
    form->Run(CommandId::NoteBack);
    EXPECT_EQ(form->Pane().CurrentNote(), b);

    // The answer is queued for the confirmation that EditClear asks before deleting.
    scripted.pushAnswer(Answer::Yes);
    form->Pane().ShowNote(a);
    focus(form->Pane().Titles());
    form->Run(CommandId::EditClear); // deletes A (selected) after the confirmation
    EXPECT_EQ(shownTree(), "DOCUMENT[B]");
    EXPECT_NE(form->Pane().CurrentNote(), nullptr);
    // Deleting A leaves no previous note, so the Back that follows cannot return to a deleted
    // note.
    EXPECT_EQ(form->Pane().PreviousNote(), nullptr);
    form->Run(CommandId::NoteBack);
    EXPECT_NE(form->Pane().CurrentNote(), a);
}

TEST_F(MainForm, RenameMovesTheItemInASortedListAndShowsTheTitleLiterally)
{
    root().GetChildren().SetSortOrder(soString);
    addNote("B", false);
    TNote* c = addNote("C", false);
    // The title contains HTML-like text. Under string sort it moves ahead of B, and the title
    // panel shows it as plain characters.
    scripted.pushInput(std::string("A & <b>Z</b>"));
    form->Pane().ShowNote(c);
    form->Run(CommandId::NoteRename);
    EXPECT_EQ(shownTree(), "DOCUMENT[A & <b>Z</b> B]");
    EXPECT_EQ(form->Pane().TitlePanel()->text(), "A & <b>Z</b>");
}

TEST_F(MainForm, MoveUpAndDownFollowTheListOnlyWhenUnsorted)
{
    root().GetChildren().SetSortOrder(soNone);
    addNote("A", false);
    TNote* b = addNote("B", false);
    addNote("C", false);
    form->Pane().ShowNote(b);
    form->Run(CommandId::NoteMoveUp);
    EXPECT_EQ(shownTree(), "DOCUMENT[B A C]");
    form->Run(CommandId::NoteMoveUp); // already first
    EXPECT_EQ(shownTree(), "DOCUMENT[B A C]");
    form->Run(CommandId::NoteMoveDown);
    // Starting from B A C, two moves down give A B C and then A C B.
    form->Run(CommandId::NoteMoveDown);
    EXPECT_EQ(shownTree(), "DOCUMENT[A C B]");
    EXPECT_EQ(form->Pane().CurrentNote(), b);

    document().SetChildSortOrder(&root(), soStringReverse);
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A]");
    form->Run(CommandId::NoteMoveUp); // sorted lists do not move by hand
    EXPECT_EQ(shownTree(), "DOCUMENT[C B A]");
}

TEST_F(MainForm, DropMovesUnderTheTargetButNeverIntoItself)
{
    TNote* a = addNote("A", false);
    TNote* a1 = addNote("A1", true);
    form->Pane().ShowNote(a);
    TNote* b = addNote("B", false);
    // Both drops must be refused: A onto its own child, and A onto itself.
    drop(a, a1); // into its own subtree
    drop(a, a); // onto itself
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1] B]");
    drop(b, a1);
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1[B]]]");
    EXPECT_EQ(b->ParentNote(), a1);
    EXPECT_TRUE(document().Modified());
}

TEST_F(MainForm, CutCopyPasteOfNotesThroughTheTree)
{
    TNote* a = addNote("A", false);
    addNote("A1", true);
    form->Pane().ShowNote(a);
    TNote* b = addNote("B", false);
    form->Pane().ShowNote(a);
    focus(form->Pane().Titles());
    // Ctrl+C with the outline focused copies A together with its child A1. Ctrl+V then pastes the
    // copy under B, which is current.
    QTest::keyClick(form->Pane().Titles(), Qt::Key_C, Qt::ControlModifier);
    form->Pane().ShowNote(b);
    focus(form->Pane().Titles());
    QTest::keyClick(form->Pane().Titles(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1] B[A[A1]]]");
    // The pasted copy gets a new Id, different from A's.
    EXPECT_NE(b->Children()->Items(0)->Id(), a->Id());

    form->Pane().ShowNote(a);
    focus(form->Pane().Titles());
    // Ctrl+X removes A and its subtree from the top level, leaving only the copy under B.
    QTest::keyClick(form->Pane().Titles(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(shownTree(), "DOCUMENT[B[A[A1]]]");
    form->Pane().ShowNote(&root());
    focus(form->Pane().Titles());
    form->Run(CommandId::EditPaste); // the top level is sorted by title
    EXPECT_EQ(shownTree(), "DOCUMENT[A[A1] B[A[A1]]]");
}

TEST_F(MainForm, TheRootAndLockedNotesAreNeitherCutNorDeleted)
{
    TNote* a = addNote("A", false);
    document().SetLocked(a, true);
    // Cut and Delete are tried on the root and on locked A. Neither is removed, and no deletion
    // confirmation is asked.
    for (TNote* note : { &root(), a }) {
        form->Pane().ShowNote(note);
        focus(form->Pane().Titles());
        form->Run(CommandId::NoteCut);
        form->Run(CommandId::NoteDelete);
    }
    EXPECT_EQ(shownTree(), "DOCUMENT[A]");
    EXPECT_TRUE(scripted.transcript().empty() || scripted.transcript().back().kind != PromptKind::Ask);
}

TEST_F(MainForm, LockedNotesAreReadOnlyAndDisableTheEditingCommands)
{
    TNote* a = addNote("A", false);
    EXPECT_TRUE(enabled("MNoteRename"));
    document().SetLocked(a, true);
    // Showing the root and then A again shows A afresh with the lock applied, which makes the
    // editor read-only.
    form->Pane().ShowNote(&root());
    form->Pane().ShowNote(a);
    EXPECT_TRUE(form->Pane().Editor()->isReadOnly());
    for (const char* name : { "MNoteRename", "MEditReplace", "MEditInsertFile", "MToolsTimestamp",
             "MFormatFont", "MFormatBold", "BFormatBold" })
        EXPECT_FALSE(enabled(name)) << name;
    // Marking stays enabled on a locked note, because it changes the mark and not the text.
    EXPECT_TRUE(enabled("MNoteMark"));
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "x");
    // The key press reaches the read-only editor but changes nothing, so the editor stays
    // unmodified.
    EXPECT_FALSE(form->Pane().Editor()->Modified());
}

TEST_F(MainForm, AReadOnlyDocumentIsNeverModified)
{
    addNote("A", false);
    const std::string file = path("ro.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    form->Run(CommandId::FileSave);
    // The saved bytes are captured so that the later Save can be shown to leave the file
    // untouched.
    const std::string before = [&] {
        QFile in(QString::fromStdString(file));
        in.open(QIODevice::ReadOnly);
        return in.readAll().toStdString();
    }();
    // This choice reopens the same file, and the ASSERT below confirms that the document is now
    // read-only.
    scripted.pushFile(FileChoice { file, 1, true });
    form->Run(CommandId::FileOpen);
    ASSERT_TRUE(document().ReadOnly());
    // IdleUpdate is called directly so that the status panel shows RO before it is read.
    form->IdleUpdate();
    EXPECT_EQ(form->StatusPanel(1)->text(), "RO");
    for (const char* name : { "MFileSave", "MNoteNew", "MNoteRename", "MEditCut", "MEditClear" }) {
        focus(form->Pane().Titles());
        EXPECT_FALSE(enabled(name)) << name;
    }
    TNote* a = root().Children()->Items(0);
    form->Pane().ShowNote(a);
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "typed");
    // Leaving the note would normally commit typed text, and Clear Marks would normally change the
    // document. Neither may mark a read-only document or put the text into the note.
    form->Pane().ShowNote(&root());
    form->Run(CommandId::ToolsClearMarks);
    EXPECT_FALSE(document().IsModified());
    EXPECT_EQ(a->Text().find("typed"), std::string::npos);
    form->Run(CommandId::FileSave);
    QFile in(QString::fromStdString(file));
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(in.readAll().toStdString(), before);
}

TEST_F(MainForm, MarkTogglesTheOverlayAndClearMarksEmptiesTheList)
{
    TNote* a = addNote("A", false);
    focus(form->Pane().Titles());
    QTest::keyClick(form->Pane().Titles(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(a->HasFlag(nfMarked));
    ASSERT_EQ(document().Marked().size(), 1u);
    focus(form->Pane().Editor());
    // The key falls through to the window's Mark command, which toggles A's mark back off.
    QTest::keyClick(form->Pane().Editor(), Qt::Key_K, Qt::ControlModifier); // the editor does not take Ctrl+K
    EXPECT_FALSE(a->HasFlag(nfMarked));
    form->Run(CommandId::NoteMark);
    form->Run(CommandId::ToolsClearMarks);
    EXPECT_FALSE(a->HasFlag(nfMarked));
    EXPECT_TRUE(document().Marked().empty());
    form->Run(CommandId::ToolsViewMarks);
    // With nothing marked, View Marks shows this message instead of opening its dialog.
    EXPECT_EQ(scripted.transcript().back().text, "No notes marked");
}

TEST_F(MainForm, EditCommandsFollowTheFocusedControl)
{
    addNote("A", false);
    focus(form->Pane().Titles());
    EXPECT_TRUE(enabled("MEditCopy"));
    EXPECT_TRUE(enabled("MEditCut"));
    EXPECT_FALSE(enabled("MEditUndo"));
    focus(form->Pane().Editor());
    EXPECT_FALSE(enabled("MEditCopy")); // nothing selected
    QTest::keyClicks(form->Pane().Editor(), "word");
    EXPECT_TRUE(enabled("MEditUndo"));
    form->Pane().Editor()->selectAll();
    EXPECT_TRUE(enabled("MEditCopy"));
    EXPECT_TRUE(enabled("MEditClear"));
    EXPECT_TRUE(enabled("MToolsFillText"));
}

TEST_F(MainForm, PromoteAndDemoteSayTheyAreNotImplemented)
{
    form->Run(CommandId::NotePromote);
    ASSERT_FALSE(scripted.transcript().empty());
    EXPECT_EQ(scripted.transcript().back().text, "Feature Not Yet Implemented");
}

TEST_F(MainForm, AnUnknownNotificationIsAnError)
{
    // A notification code the pane does not handle makes Notify throw EDocView.
    EXPECT_THROW(form->Pane().Notify(nullptr, 111, nullptr), EDocView);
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
    // Position 4 of a limit of 10 is shown as 40%, after the progress text.
    EXPECT_EQ(form->StatusPanel(2)->text(), "Saving... 40%");
    progress->Finish();
}

} // namespace
} // namespace vesk
