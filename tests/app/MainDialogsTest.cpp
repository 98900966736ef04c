/*
 * Each test registers a WhenModal callback before calling Run, because Run blocks inside the
 * dialog's own event loop. The callback finds controls by object name, sets them, and closes the
 * dialog with a button. The test then checks the document and the pane. The scripted fixture
 * answers any confirmation the command asks for. DropFiles builds the URL list that the desktop
 * sends, and delivers it to the window, the editor viewport or the outline viewport.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace vesk {
namespace {

using testing::ClickButton;
using testing::WhenModal;

// The note commands that open the window's own dialogs, answered inside the dialog's loop.
using MainDialogs = MainFormFixture;

TEST_F(MainDialogs, PropertiesLockAndHighlightTakeEffectAtOnce)
{
    TNote* a = addNote("A", false);
    // The modified flag is cleared first, so the final Modified check proves the dialog's OK
    // itself marked the document.
    document().SetModified(false);
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("CLocked")->setChecked(true);
        dialog->findChild<QCheckBox*>("CHighlight")->setChecked(true);
        dialog->findChild<QCheckBox*>("CNoPrint")->setChecked(true);
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::NoteProperties);
    EXPECT_EQ(a->Flags(), NoteFlagBit(nfLocked) | NoteFlagBit(nfHighlight) | NoteFlagBit(nfNoPrint));
    EXPECT_TRUE(form->Pane().Editor()->isReadOnly());
    EXPECT_TRUE(
        form->Pane().TitlesModel()->data(form->Pane().TitlesModel()->IndexOf(a), Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(document().Modified());
    // The note was shown afresh, so Back has nowhere to go.
    EXPECT_EQ(form->Pane().PreviousNote(), nullptr);
}

TEST_F(MainDialogs, PropertiesOfTheRootChangeTheTopLevelOrder)
{
    addNote("B", false);
    addNote("A", false);
    form->Pane().ShowNote(&root());
    WhenModal([](QWidget* dialog) {
        auto* order = dialog->findChild<QComboBox*>("CSortOrder");
        ASSERT_TRUE(order->isEnabled());
        // The combo box index is used as the sort order value. Reverse string order puts B before
        // A.
        order->setCurrentIndex(soStringReverse);
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::NoteProperties);
    EXPECT_EQ(shownTree(), "DOCUMENT[B A]");
}

TEST_F(MainDialogs, ViewMarksGoesToTheChosenNote)
{
    TNote* a = addNote("A", false);
    addNote("B", false);
    document().MarkNote(a, true);
    WhenModal([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("CList");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        dialog->findChild<QPushButton*>("BtnGoto")->click();
    });
    form->Run(CommandId::ToolsViewMarks);
    EXPECT_EQ(form->Pane().CurrentNote(), a);
}

// Both A and the root carry marks. Delete removes A, keeps the root, and clears the root's mark,
// which leaves the marked list empty.
TEST_F(MainDialogs, ViewMarksDeleteRemovesTheMarkedNotesButNotTheRoot)
{
    TNote* a = addNote("A", false);
    addNote("B", false);
    document().MarkNote(a, true);
    document().MarkNote(&root(), true);
    // The answer is queued before Run, for the confirmation that BtnDelete asks.
    scripted.pushAnswer(Answer::Yes);
    WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("BtnDelete")->click(); });
    form->Run(CommandId::ToolsViewMarks);
    EXPECT_EQ(shownTree(), "DOCUMENT[B]");
    EXPECT_FALSE(root().HasFlag(nfMarked));
    EXPECT_TRUE(document().Marked().empty());
}

// Files dropped on the window, delivered as the desktop delivers them.
void DropFiles(QWidget* target, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

TEST_F(MainDialogs, OneDroppedFileOpensAndTwoAreRefused)
{
    addNote("Saved", false);
    const std::string file = path("dropped.vesk");
    // The document with the single note "Saved" is written to file first, so a successful drop is
    // seen by that note coming back.
    scripted.pushFile(FileChoice { file, 1, false });
    form->Run(CommandId::FileSaveAs);
    const std::pair<const char*, QWidget*> targets[] = {
        { "window", form.get() },
        { "editor", form->Pane().Editor()->viewport() },
        { "outline", form->Pane().Titles()->viewport() },
    };
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        // Each target starts from a new, empty document, so the loaded note can only come from the
        // drop.
        form->Run(CommandId::FileNew);
        ASSERT_EQ(shownTree(), "DOCUMENT");
        // Clearing the transcript makes back() the refusal message from this drop, not a leftover
        // from an earlier target.
        scripted.clearTranscript();
        DropFiles(target, { QString::fromStdString(file), QString::fromStdString(path("other.vesk")) });
        ASSERT_FALSE(scripted.transcript().empty());
        EXPECT_EQ(scripted.transcript().back().text, "Too many files dropped");
        EXPECT_EQ(shownTree(), "DOCUMENT");

        DropFiles(target, { QString::fromStdString(file) });
        EXPECT_EQ(shownTree(), "DOCUMENT[Saved]");
        EXPECT_EQ(document().FileName(), file);
    }
}

} // namespace
} // namespace vesk
