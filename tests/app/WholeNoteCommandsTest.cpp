/*
 * Checks that whole-note commands issued while the outline has the focus first take in the text
 * still pending in the editor. Each test types into the editor, moves the focus to the outline
 * without saving, and then runs a command that handles the note as a whole. It then checks the
 * clipboard, the pasted note or the moved note for the typed words. The fixture helpers addNote,
 * focus, shownTree, root and drop build and inspect the document. The scripted prompts answer the
 * save question that a new document raises.
 */
#include "MainFormTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <functional>

namespace vesk {
namespace {

using WholeNoteCommands = MainFormFixture;

// The ways a user cuts the selected note while the outline has the focus.
const std::pair<const char*, std::function<void(TMainForm&)>> kCuts[] = {
    { "key", [](TMainForm& form) { QTest::keyClick(form.Pane().Titles(), Qt::Key_X, Qt::ControlModifier); } },
    { "menu", [](TMainForm& form) { form.Action("MEditCut")->trigger(); } },
    { "popup", [](TMainForm& form) { form.Action("MEditCut1")->trigger(); } },
};

// Each way of cutting gets a fresh document, so one round's note and clipboard text cannot pass
// the next round. The trace names the way that failed.
TEST_F(WholeNoteCommands, ACutNoteTakesTheTextJustTyped)
{
    for (const auto& [way, cut] : kCuts) {
        SCOPED_TRACE(way);
        scripted.pushAnswer(Answer::No); // the last round's document goes unsaved
        form->Run(CommandId::FileNew);
        addNote("Typed", false);
        focus(form->Pane().Editor());
        QTest::keyClicks(form->Pane().Editor(), "fresh words");
        focus(form->Pane().Titles());
        // After the cut the outline holds only its root, and the clipboard must already hold the
        // words typed just before.
        cut(*form);
        EXPECT_EQ(shownTree(), "DOCUMENT");
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("fresh words")));

        // Pasting puts the cut note back as the root's only child. ShowNote loads it into the
        // editor, so its stored text can be read back from there.
        form->Run(CommandId::NotePaste);
        ASSERT_EQ(root().Children()->Count(), 1);
        TNote* pasted = root().Children()->Items(0);
        form->Pane().ShowNote(pasted);
        EXPECT_EQ(form->Pane().Editor()->GetPlainText(), "fresh words");
    }
}

// Commands that take a whole note while the editor still holds what was typed into it.
TEST_F(WholeNoteCommands, CopyPasteAndDropCarryThePendingText)
{
    // The three steps run in turn on the same two notes. Each types into the editor and moves the
    // focus away without any explicit save.
    TNote* a = addNote("A", false);
    TNote* b = addNote("B", false);
    form->Pane().ShowNote(a);
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "copied");
    focus(form->Pane().Titles());
    form->Run(CommandId::EditCopy);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("copied")));

    form->Pane().ShowNote(b);
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "pasted over");
    focus(form->Pane().Titles());
    // The paste targets b while "pasted over" is still only in the editor, so b's stored text
    // holds it only if the pending text was kept first.
    form->Run(CommandId::EditPaste);
    EXPECT_NE(b->Text().find("pasted over"), std::string::npos);

    form->Pane().ShowNote(a);
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), " dragged");
    // a still holds "copied" from the first step, so the appended " dragged" must join it as
    // "copied dragged" after a is dropped onto b and becomes b's child.
    drop(a, b);
    EXPECT_EQ(a->ParentNote(), b);
    EXPECT_NE(a->Text().find("copied dragged"), std::string::npos);
}

} // namespace
} // namespace vesk
