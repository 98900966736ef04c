/*
 * Drives a complete main window with simulated key presses and answers its dialogs from a script
 * queued beforehand. It then checks the note tree, editor text, saved file, window title and popup
 * menus that result.
 */
#include "MainFormTestSupport.h"

#include <QFileInfo>
#include <QMenu>

namespace vesk {
namespace {

using DesktopKeys = MainFormFixture;

// The keys a Linux desktop's programs answer to, beside those of the command table.
TEST_F(DesktopKeys, OutlineKeysRenameAddAndDeleteNotes)
{
    TNote* a = addNote("A", false);
    focus(form->Pane().Titles());
    // The answer is queued before F2 so that the rename prompt finds it waiting.
    scripted.pushInput(std::string("Renamed"));
    QTest::keyClick(form->Pane().Titles(), Qt::Key_F2);
    EXPECT_EQ(a->Title(), "Renamed");

    scripted.pushNoteAdd(NoteAddEntries { "Inserted", false });
    QTest::keyClick(form->Pane().Titles(), Qt::Key_Insert);
    EXPECT_EQ(shownTree(), "DOCUMENT[Inserted Renamed]");

    focus(form->Pane().Titles());
    // Confirms the deletion prompt; its text is then read from the last entry of the transcript.
    scripted.pushAnswer(Answer::Yes);
    QTest::keyClick(form->Pane().Titles(), Qt::Key_Delete);
    EXPECT_EQ(scripted.transcript().back().text, "Delete Note:\r\nInserted");
    EXPECT_EQ(shownTree(), "DOCUMENT[Renamed]");

    // Delete in the editor deletes text, never the note.
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "ab");
    // With the caret between a and b, Delete removes b and leaves a.
    QTest::keyClick(form->Pane().Editor(), Qt::Key_Left);
    QTest::keyClick(form->Pane().Editor(), Qt::Key_Delete);
    EXPECT_EQ(form->Pane().Editor()->GetPlainText(), "a");
    EXPECT_EQ(shownTree(), "DOCUMENT[Renamed]");
}

TEST_F(DesktopKeys, ControlShiftSSavesUnderANewName)
{
    addNote("A", false);
    const std::string file = path("other.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
    // The title takes the new file name, which shows the save switched the document over to it.
    EXPECT_EQ(form->windowTitle(), "other.vesk - Vesk+");
}

TEST_F(DesktopKeys, RedoTakesBothKeysAndTheMenu)
{
    addNote("A", false);
    TKRichEdit* editor = form->Pane().Editor();
    focus(editor);
    QTest::keyClicks(editor, "word");
    // Nothing has been undone yet, so redo starts out disabled.
    EXPECT_FALSE(enabled("MEditRedo"));
    const std::function<void()> redos[] = {
        [&] { QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
        [&] { QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier); },
        [&] { form->Action("MEditRedo")->trigger(); },
    };
    for (const auto& redo : redos) {
        // Each round first undoes the typing, so every way of redoing starts from empty text with
        // redo enabled.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->GetPlainText(), "");
        EXPECT_TRUE(enabled("MEditRedo"));
        redo();
        EXPECT_EQ(editor->GetPlainText(), "word");
    }
}

TEST_F(DesktopKeys, ShiftF10OpensThePopupOfTheFocusedControl)
{
    addNote("A", false);
    // Each control is paired with an item that its popup must contain.
    const std::pair<QWidget*, const char*> controls[] = {
        { form->Pane().Editor(), "MEditUndo2" },
        { form->Pane().Titles(), "MNoteNew2" },
    };
    for (const auto& [control, item] : controls) {
        focus(control);
        QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << item;
        EXPECT_TRUE(popup->actions().contains(form->Action(item))) << item;
        popup->close();
        // The popup had taken the activation, and the offscreen platform does not give it back.
        QApplication::processEvents();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
}

} // namespace
} // namespace vesk
