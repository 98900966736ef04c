#include "MainFormTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace vesk {
namespace {

using IdlePass = MainFormFixture;

// A document named on the command line of a window nobody has touched yet: the buttons follow
// it without a key or a click, and showing its notes is no edit.
TEST_F(IdlePass, AfterStartingWithAFileTheButtonsFollowItWithoutInput)
{
    addNote("Shopping", false);
    focus(form->Pane().Editor());
    QTest::keyClicks(form->Pane().Editor(), "milk");
    const std::string file = path("list.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    form->Run(CommandId::FileSave);
    form.reset();
    QGuiApplication::clipboard()->clear();

    form = std::make_unique<TMainForm>(*settings);
    setPrompts(&scripted);
    ASSERT_TRUE(form->ProcessCommandLine({ QString::fromStdString(file) }));
    const auto settled
        = [&] { return !form->Action("BFileSave")->isEnabled() && form->Action("BEditFind")->isEnabled(); };
    EXPECT_TRUE(QTest::qWaitFor(settled, 2000));
    for (const char* name : { "BFileSave", "MFileSave", "BEditUndo", "BEditPaste" })
        EXPECT_FALSE(form->Action(name)->isEnabled()) << name;
    for (const char* name : { "BEditFind", "BEditGoto", "BNoteNew" })
        EXPECT_TRUE(form->Action(name)->isEnabled()) << name;

    TNote* note = root().Children()->Items(0);
    form->Pane().ShowNote(note);
    EXPECT_EQ(form->Pane().Editor()->GetPlainText(), "milk");
    EXPECT_FALSE(form->Pane().Editor()->Modified());
    EXPECT_FALSE(form->Pane().Editor()->CanUndo());
    form->Pane().Editor()->setFocus();
    EXPECT_FALSE(enabled("MEditUndo"));
    EXPECT_FALSE(enabled("MFileSave"));
    EXPECT_EQ(form->StatusPanel(1)->text(), "");
}

// A command changes what the rules look at; the next idle moment shows it, with no input event.
TEST_F(IdlePass, RunsAfterEveryCommand)
{
    addNote("A", false);
    QApplication::processEvents(); // the idle pass of what came before
    ASSERT_TRUE(form->Action("MFileSave")->isEnabled());
    scripted.pushFile(FileChoice { path("a.vesk"), 1, false });
    form->Run(CommandId::FileSave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Action("MFileSave")->isEnabled(); }, 2000));
}

} // namespace
} // namespace vesk
