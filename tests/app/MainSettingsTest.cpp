/*
 * Tests how the main window reads and writes its settings store across starts: the first-run user
 * dialog, a damaged store, window size and recent files, tooltips, and settings saved after the
 * window is gone, then how the autosave timer puts off its question. Each MainSettings test makes
 * its own TVConfiguration on a file in a temporary directory and builds the window itself, so a
 * dialog the constructor opens can be answered through WhenModal, which must be armed before the
 * window is made. A nested scope destroys a first window and its settings so that a second
 * TVConfiguration on the same file reads what they left. MainAutoSave uses the shared fixture,
 * whose scripted prompts record each question asked.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "config/MRUFList.h"
#include "util/AppInfo.h"
#include "widgets/XToolBar.h"

#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>

namespace vesk {
namespace {

using testing::ClickButton;
using testing::WhenModal;

// The settings as the main window starts and ends with them.
class MainSettings : public ::testing::Test {
protected:
    // Every TVConfiguration in a test names this one file, so a later one reads what an earlier
    // one stored.
    std::string storeFile() const { return dir.filePath("Vesk.reg").toStdString(); }

    // Templates are registered before the window is made, as the shared fixture does; the
    // registration runs once per process.
    std::unique_ptr<TMainForm> start(TVConfiguration& settings)
    {
        RegisterProgramTemplates();
        return std::make_unique<TMainForm>(settings);
    }

    // A fresh directory per test, so a test starts with no store file, which is a first run,
    // unless it writes one itself.
    QTemporaryDir dir;
};

TEST_F(MainSettings, AFirstRunAsksWhoTheUserIsAndKeepsTheAnswer)
{
    {
        TVConfiguration settings(storeFile());
        // Armed before start: the constructor runs the dialog's modal loop and does not return
        // until it closes, so arming afterwards would come too late.
        WhenModal([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("CName")->setText("Ada Lovelace");
            dialog->findChild<QLineEdit*>("CInitials")->setText("AL");
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        auto form = start(settings);
        EXPECT_EQ(AppInfo().UserName, "Ada Lovelace");
        EXPECT_EQ(AppInfo().Initials, "AL");
        EXPECT_TRUE(form->statusBar()->isVisibleTo(form.get()));
    }
    // The first window and settings went out of scope above, so this reads only what they left in
    // the file.
    TVConfiguration next(storeFile());
    auto form = start(next); // no dialog this time: the test would fail on a modal wait
    EXPECT_EQ(next.UserName, "Ada Lovelace");
    EXPECT_EQ(next.Initials, "AL");
}

TEST_F(MainSettings, CancellingTheFirstRunDialogStillStarts)
{
    TVConfiguration settings(storeFile());
    // Cancel leaves the name empty, yet the window still comes up with a document.
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Cancel); });
    auto form = start(settings);
    EXPECT_NE(form->Pane().Document(), nullptr);
    EXPECT_TRUE(settings.UserName.empty());
}

TEST_F(MainSettings, ADamagedSettingsFileWarnsAndStartsWithTheDefaults)
{
    {
        QFile file(QString::fromStdString(storeFile()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Bytes the settings reader cannot take as a store.
        file.write("\x01\x02 not a settings file [[[");
    }
    TVConfiguration settings(storeFile());
    // A known user, so the warning is the only modal dialog and the single WhenModal meets it.
    settings.UserName = "Tester";
    QString warning;
    WhenModal([&warning](QWidget* box) {
        warning = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    auto form = start(settings);
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_NE(form->Pane().Document(), nullptr);
    // The defaults replace whatever the damaged file held; 20 is the default history size.
    EXPECT_EQ(settings.HistorySize, 20);
}

TEST_F(MainSettings, WindowPlaceAndRecentFilesComeBackAfterARestart)
{
    const std::string document = dir.filePath("kept.vesk").toStdString();
    {
        TVConfiguration settings(storeFile());
        settings.UserName = "Tester";
        auto form = start(settings);
        ScriptedPrompts scripted;
        setPrompts(&scripted);
        // Save As through the scripted file dialog puts the document on the recent-files list.
        scripted.pushFile(FileChoice { document, 1, false });
        form->Run(CommandId::FileSaveAs);
        // Set while the window is alive, so the size stored when it goes is this one.
        form->setGeometry(40, 50, 700, 500);
        form->Pane().Document()->SetModified(false);
    }
    TVConfiguration settings(storeFile());
    auto form = start(settings);
    // Only the size is compared; the position is not checked.
    EXPECT_EQ(form->size(), QSize(700, 500));
    ASSERT_EQ(form->RecentFiles()->Items().size(), 1u);
    EXPECT_EQ(form->RecentFiles()->Items()[0], document);
    ASSERT_NE(form->RecentFiles()->Submenu(), nullptr);
    EXPECT_EQ(form->RecentFiles()->Submenu()->title(), "&Reopen");

    // Items are numbered from 1 here, so this reopens the only entry.
    form->RecentFiles()->ClickItem(1);
    EXPECT_EQ(form->Pane().Document()->FileName(), document);
}

TEST_F(MainSettings, AWindowWithoutAStoredPlaceTakesTwoThirdsOfTheScreenCentred)
{
    TVConfiguration settings(storeFile());
    settings.UserName = "Tester";
    auto form = start(settings);
    const QRect free = form->screen()->availableGeometry();
    // QSize divided by 3 rounds each side, e.g. 1920x1080 free gives 1280x720.
    EXPECT_EQ(form->size(), free.size() * 2 / 3);
    // Two pixels of slack allow for rounding when centring an odd size.
    EXPECT_LE((form->geometry().center() - free.center()).manhattanLength(), 2);
}

TEST_F(MainSettings, SettingsSavedAfterTheWindowWentLeaveItsWidgetsAlone)
{
    TVConfiguration settings(storeFile());
    settings.UserName = "Tester";
    start(settings).reset();
    settings.HistorySize = 9;
    // Marked modified so that Save writes the changed history size.
    settings.Modified = true;
    settings.Save(); // would reach the destroyed splitter and toolbars
    TVConfiguration reread(storeFile());
    reread.Load();
    EXPECT_EQ(reread.HistorySize, 9);
}

TEST_F(MainSettings, TooltipsFollowTheSetting)
{
    TVConfiguration settings(storeFile());
    settings.UserName = "Tester";
    auto form = start(settings);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget* button = form->MainTools()->widgetForAction(form->Action("BFileNew"));
    EXPECT_EQ(form->Action("BFileNew")->statusTip(), "Create a new document");
    // Off first: a tip once shown takes a while to fade.
    for (bool on : { false, true }) {
        // Set on the live window with no restart; the hover below shows whether the next tip
        // follows it.
        settings.Tooltips = on;
        // The ToolTip help event a hover would send, delivered straight to the toolbar button.
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &hover);
        EXPECT_EQ(QToolTip::isVisible(), on);
        if (on)
            EXPECT_EQ(QToolTip::text(), "New Document");
    }
}

class MainAutoSave : public MainFormFixture { };

TEST_F(MainAutoSave, TheTimerOnlyMarksAndTheQuestionWaitsForAnIdleMoment)
{
    settings->AutosaveOn = true;
    // The test fires the timer itself, so the interval does not matter.
    settings->AutosaveInterval = 0;
    addNote("Unsaved", false);
    scripted.clearTranscript();
    scripted.pushAutoSave(AutoSaveAnswer::Skip);
    // Only marks that a question is due; the question comes on a later pass of the event loop.
    form->AutoSave().CTimerTimer();
    EXPECT_TRUE(scripted.transcript().empty()); // nothing inside the timer
    QApplication::processEvents();
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].kind, PromptKind::AutoSave);
    // The caption ends in a space as the code makes it.
    EXPECT_EQ(scripted.transcript()[0].caption, "Autosave ");

    // Skip stops the questions for this document.
    form->AutoSave().CTimerTimer();
    QApplication::processEvents();
    EXPECT_EQ(scripted.transcript().size(), 1u);
}

TEST_F(MainAutoSave, AnOpenModalDialogDelaysTheQuestion)
{
    settings->AutosaveOn = true;
    settings->AutosaveInterval = 0;
    addNote("Unsaved", false);
    scripted.clearTranscript();
    QMessageBox box(QMessageBox::Information, "Busy", "A modal dialog", QMessageBox::Ok, form.get());
    // 99 tells that the action never ran from a count of 0.
    size_t askedWhileOpen = 99;
    // Runs inside the box's modal loop, where the question must wait.
    WhenModal([&](QWidget*) {
        form->AutoSave().CTimerTimer();
        QApplication::processEvents();
        askedWhileOpen = scripted.transcript().size();
        box.accept();
    });
    box.exec();
    EXPECT_EQ(askedWhileOpen, 0u);
    // Once the box is closed the due question is asked on an idle pass, within five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scripted.transcript().empty(); }, 5000));
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].kind, PromptKind::AutoSave);
}

TEST_F(MainAutoSave, NothingIsMarkedWhileAutosaveIsOff)
{
    addNote("Unsaved", false);
    scripted.clearTranscript();
    // Autosave is left at its setting's default here, so the timer marks nothing.
    form->AutoSave().CTimerTimer();
    QApplication::processEvents();
    EXPECT_TRUE(scripted.transcript().empty());
}

} // namespace
} // namespace vesk
