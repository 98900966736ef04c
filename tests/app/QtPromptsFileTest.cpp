/*
 * Drives QtPrompts::chooseFile through real Qt file dialogs in a temporary folder that already
 * holds notes.vesk. Each test fills the shared FileRequest, passes WhenModal a callback that
 * receives the shown dialog, then calls chooseFile and checks the returned choice. Names are typed
 * into the dialog's name edit and Enter is pressed, so extension completion, overwrite questions
 * and refusals run as they would for a user. A message box opened by the file dialog is handled by
 * a nested WhenModal given the dialog, and QTimer::singleShot on the dialog resumes work there
 * once the box has closed.
 */
#include "ModalDialogs.h"
#include "app/QtPrompts.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <string>

namespace vesk {
namespace {

using namespace vesk::testing;

// A folder with notes.vesk and a dialog request over it that starts in that folder.
class QtPromptsFileTest : public ::testing::Test {
protected:
    // notes.vesk exists so a Save can hit an existing file; filters are counted from 1 in
    // filterIndex, so 1 is *.vesk and 2 is *.txt.
    QtPromptsFileTest()
    {
        touch("notes.vesk");
        request.filters = { { "Vesk+ Files", "*.vesk" }, { "Text Files", "*.txt" } };
    }

    // QFile::encodeName gives the local 8-bit file name form, which chooseFile hands back, so
    // expected names such as the non-ASCII one compare byte for byte.
    std::string path(const char* name) const
    {
        return QFile::encodeName(folder.filePath(QString::fromUtf8(name))).toStdString();
    }

    // Opening for writing creates an empty file; an ASSERT failure here leaves only this helper.
    void touch(const char* name)
    {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Each test sets kind, fileName and the other fields it needs; only filters are set for all.
    FileRequest request;
    QTemporaryDir folder;
    // No parent widget, so the dialogs are top-level.
    QtPrompts prompts { nullptr };
};

// Types the name into the dialog's name edit and presses Enter, as a user would.
void Type(QWidget* dialog, const QString& name)
{
    // The edit is found by its object name; ASSERT_NE returns from Type only, and the calling
    // callback goes on.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// filterIndex is the 1-based filter chosen, typed is what goes into the name edit, and expected is
// the file name in the folder that chooseFile must return.
struct SaveCase {
    int filterIndex;
    const char* typed;
    const char* expected;
};

class QtPromptsSaveTest : public QtPromptsFileTest, public ::testing::WithParamInterface<SaveCase> { };

TEST_P(QtPromptsSaveTest, CompletesATypedNameWithTheChosenFiltersExtension)
{
    request.kind = FileDialogKind::Save;
    request.caption = "Save";
    request.filterIndex = GetParam().filterIndex;
    request.fileName = path("Untitled.vesk");
    // defaultExt is set, yet every expected name takes the chosen filter's extension or keeps the
    // one typed.
    request.defaultExt = "&&&";
    QString title;
    WhenModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        // A Save dialog has no read-only box; the Open dialog has one.
        EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("CReadOnly")), nullptr);
        Type(dialog, QString::fromUtf8(GetParam().typed));
    });
    const auto choice = prompts.chooseFile(request);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(title, QStringLiteral("Save"));
    EXPECT_EQ(choice->fileName, path(GetParam().expected));
    EXPECT_EQ(choice->filterIndex, GetParam().filterIndex);
    EXPECT_FALSE(choice->readOnly);
}

// Filter 1 adds .vesk, filter 2 adds .txt, a typed .txt is kept under filter 1, and a non-ASCII
// name is completed and encoded like path().
INSTANTIATE_TEST_SUITE_P(Names, QtPromptsSaveTest,
    ::testing::Values(SaveCase { 1, "fresh", "fresh.vesk" }, SaveCase { 2, "fresh", "fresh.txt" },
        SaveCase { 1, "fresh.txt", "fresh.txt" }, SaveCase { 2, "caf\u00E9", "caf\u00E9.txt" }));

// "notes" completes to the existing notes.vesk; No must leave the dialog open, and a second try
// answered Yes must return that file.
TEST_F(QtPromptsFileTest, SaveAsksBeforeOverwritingTheFileThatWouldBeWritten)
{
    request.kind = FileDialogKind::Save;
    request.fileName = path("Untitled.vesk");
    request.defaultExt = "&&&";
    QString question;
    bool openAfterNo = false;
    WhenModal([&](QWidget* dialog) {
        WhenModal(
            [&, dialog](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                ClickButton(box, QDialogButtonBox::No);
                // This runs once the box has closed and control is back in the dialog, so the
                // dialog's visibility shows No did not end it.
                QTimer::singleShot(0, dialog, [&, dialog] {
                    openAfterNo = dialog->isVisible();
                    WhenModal([](QWidget* again) { ClickButton(again, QDialogButtonBox::Yes); }, dialog);
                    Type(dialog, QStringLiteral("notes"));
                });
            },
            dialog);
        Type(dialog, QStringLiteral("notes"));
    });
    const auto choice = prompts.chooseFile(request);
    ASSERT_TRUE(choice.has_value());
    // The question names the completed file, not the name as typed.
    EXPECT_TRUE(question.contains(QStringLiteral("notes.vesk"))) << question.toStdString();
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(choice->fileName, path("notes.vesk"));
}

struct RefusedCase {
    const char* typed;
    const char* reason;
};

class QtPromptsSaveRefusedTest : public QtPromptsFileTest,
                                 public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(QtPromptsSaveRefusedTest, SaveRefusesAndStaysOpen)
{
    touch("locked.vesk");
    // The owner may only read locked.vesk, so it cannot be written.
    QFile::setPermissions(folder.filePath(QStringLiteral("locked.vesk")), QFileDevice::ReadOwner);
    request.kind = FileDialogKind::Save;
    request.fileName = path("Untitled.vesk");
    request.defaultExt = "&&&";
    QString warning;
    WhenModal([&](QWidget* dialog) {
        WhenModal(
            [&, dialog](QWidget* box) {
                warning = qobject_cast<QMessageBox*>(box)->text();
                ClickButton(box, QDialogButtonBox::Ok);
                // The dialog stays open after the warning, so Cancel ends chooseFile; nullopt then
                // shows the refused name was never handed back.
                QTimer::singleShot(0, dialog, [dialog] { ClickButton(dialog, QDialogButtonBox::Cancel); });
            },
            dialog);
        Type(dialog, QString::fromUtf8(GetParam().typed));
    });
    EXPECT_EQ(prompts.chooseFile(request), std::nullopt);
    EXPECT_TRUE(warning.contains(QString::fromUtf8(GetParam().reason))) << warning.toStdString();
}

// "locked" completes to the read-only locked.vesk; "missing/notes" names a folder that does not
// exist.
INSTANTIATE_TEST_SUITE_P(Targets, QtPromptsSaveRefusedTest,
    ::testing::Values(
        RefusedCase { "locked", "read-only" }, RefusedCase { "missing/notes", "folder does not exist" }));

// In Open, the default extension completes "café" to the file touch made; the read-only box starts
// unticked and ticking it sets readOnly.
TEST_F(QtPromptsFileTest, OpenCompletesWithTheDefaultExtensionAndReportsTheReadOnlyBox)
{
    touch("caf\u00E9.vesk");
    request.kind = FileDialogKind::Open;
    request.caption = "Open";
    request.filterIndex = 1;
    request.fileName = path("x");
    request.defaultExt = "vesk";
    bool tickedAtStart = true;
    WhenModal([&](QWidget* dialog) {
        auto* readOnly = dialog->findChild<QCheckBox*>(QStringLiteral("CReadOnly"));
        ASSERT_NE(readOnly, nullptr);
        tickedAtStart = readOnly->isChecked();
        readOnly->setChecked(true);
        Type(dialog, QStringLiteral("caf\u00E9"));
    });
    const auto choice = prompts.chooseFile(request);
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(tickedAtStart);
    EXPECT_EQ(choice->fileName, path("caf\u00E9.vesk"));
    EXPECT_TRUE(choice->readOnly);
    EXPECT_EQ(choice->filterIndex, 1);
}

TEST_F(QtPromptsFileTest, OpenHandsBackTheFilterChosenLast)
{
    request.kind = FileDialogKind::Open;
    request.filterIndex = 1;
    request.fileName = path("x");
    request.defaultExt = "vesk";
    QStringList filters;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        // nameFilters lists "Name (pattern)" entries; the second, at index 1, must come back as
        // filterIndex 2.
        dialog->selectNameFilter(filters.value(1));
        Type(dialog, QStringLiteral("notes.vesk"));
    });
    const auto choice = prompts.chooseFile(request);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(filters,
        QStringList({ QStringLiteral("Vesk+ Files (*.vesk)"), QStringLiteral("Text Files (*.txt)") }));
    EXPECT_EQ(choice->filterIndex, 2);
    EXPECT_FALSE(choice->readOnly);
}

TEST_F(QtPromptsFileTest, CancelGivesNothing)
{
    request.kind = FileDialogKind::Open;
    request.fileName = path("notes.vesk");
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Cancel); });
    EXPECT_EQ(prompts.chooseFile(request), std::nullopt);
}

} // namespace
} // namespace vesk
