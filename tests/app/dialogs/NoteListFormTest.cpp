/*
 * Tests the dialog that lists the document's marked notes. The dialog is built from doc.Marked()
 * with two callbacks: one unmarks a note, and the other deletes it, or only unmarks it when it is
 * the root. The tests cover the alphabetical path order of the list and choosing a note by button
 * or by double-click. They also cover closing once unmarking empties the list, the confirmation
 * before deleting, and the results of Print and Close. A WhenModal callback drives each exec().
 */
#include "app/dialogs/NoteListForm.h"

#include "app/QtPrompts.h"
#include "core/DocView.h"
#include "tests/app/ModalDialogs.h"

#include <QListWidget>
#include <QMessageBox>
#include <memory>

namespace vesk {
namespace {

using namespace vesk::testing;

// A document with the top-level notes alpha, Beta (with Child) and Été, all four marked out of
// alphabetical order and Beta before its child, and the document's own commands behind the
// dialog's two actions.
class NoteListFormTest : public ::testing::Test {
protected:
    // The notes are marked in an order unlike the alphabetical one, so the list order must come
    // from sorting rather than from marking. The prompts are installed for the dialog's delete
    // question.
    NoteListFormTest()
    {
        doc.Initialize();
        alpha = add("alpha", &doc.Root());
        beta = add("Beta", &doc.Root());
        child = add("Child", beta);
        ete = add("\xC9t\xE9", &doc.Root());
        for (TNote* note : { ete, beta, child, alpha })
            doc.MarkNote(note, true);
        setPrompts(&prompts);
    }

    // Clears the pointer set in the constructor before the prompts member is destroyed.
    ~NoteListFormTest() override { setPrompts(nullptr); }

    // The document takes ownership of the note. The raw pointer is kept for later checks.
    TNote* add(const char* title, TNote* parent)
    {
        auto note = std::make_unique<TNote>(title);
        TNote* added = note.get();
        doc.AddChild(std::move(note), parent);
        return added;
    }

    // The unmark action only clears the mark. The delete action deletes every note except the
    // root, which it only unmarks.
    std::unique_ptr<TNoteListForm> makeForm()
    {
        return std::make_unique<TNoteListForm>(
            nullptr, doc.Marked(), [this](TNote* note) { doc.MarkNote(note, false); },
            [this](TNote* note) {
                if (note == &doc.Root())
                    doc.MarkNote(note, false);
                else
                    doc.DeleteNote(note, false);
            });
    }

    static QListWidget* List(QWidget* dialog)
    {
        return dialog->findChild<QListWidget*>(QStringLiteral("CList"));
    }
    static void Click(QWidget* dialog, const char* button)
    {
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    TVeskDocument doc;
    QtPrompts prompts { nullptr };
    TNote* alpha = nullptr;
    TNote* beta = nullptr;
    TNote* child = nullptr;
    TNote* ete = nullptr;
};

// The list shows paths as backslash-joined titles. The first Goto has no row chosen and must leave
// the dialog open, and row 2 then picks Child.
TEST_F(NoteListFormTest, ListsThePathsAlphabeticallyAndGoesToTheSelectedNote)
{
    auto form = makeForm();
    QStringList shown;
    bool openWithoutSelection = false;
    WhenModal([&](QWidget* dialog) {
        QListWidget* list = List(dialog);
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        Click(dialog, "BtnGoto");
        openWithoutSelection = dialog->isVisible();
        list->setCurrentRow(2);
        Click(dialog, "BtnGoto");
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    // The order is case-insensitive: plain ASCII order would put "\Beta" before "\alpha". Since
    // 'É' comes after the ASCII letters, Été comes last.
    EXPECT_EQ(shown,
        QStringList({ QStringLiteral("\\alpha"), QStringLiteral("\\Beta"), QStringLiteral("\\Beta\\Child"),
            QStringLiteral("\\\u00C9t\u00E9") }));
    EXPECT_TRUE(openWithoutSelection);
    EXPECT_EQ(form->Chosen(), child);
}

// A double-click on row 3 accepts like Goto and picks Été.
TEST_F(NoteListFormTest, DoubleClickGoesToTheNote)
{
    auto form = makeForm();
    WhenModal([](QWidget* dialog) {
        QListWidget* list = List(dialog);
        list->setCurrentRow(3);
        emit list->itemDoubleClicked(list->item(3));
    });
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    EXPECT_EQ(form->Chosen(), ete);
}

// With alpha and Child unmarked, only Beta and Été are listed. The first unmark leaves one row and
// keeps the dialog open, and the second empties the list and rejects. Both notes stay in the
// document, which still has three top-level notes.
TEST_F(NoteListFormTest, UnmarkingTheLastEntryCloses)
{
    doc.MarkNote(alpha, false);
    doc.MarkNote(child, false);
    auto form = makeForm();
    int afterFirst = 0;
    WhenModal([&](QWidget* dialog) {
        QListWidget* list = List(dialog);
        list->setCurrentRow(0);
        Click(dialog, "BtnUnmark");
        afterFirst = list->count();
        EXPECT_TRUE(dialog->isVisible());
        list->setCurrentRow(0);
        Click(dialog, "BtnUnmark");
    });
    EXPECT_EQ(form->exec(), QDialog::Rejected);
    EXPECT_EQ(afterFirst, 1);
    EXPECT_TRUE(doc.Marked().empty());
    EXPECT_FALSE(beta->HasFlag(nfMarked));
    EXPECT_FALSE(ete->HasFlag(nfMarked));
    EXPECT_EQ(doc.Root().GetChildren().Count(), 3);
}

// Marking the root makes five marked notes. The first Delete is answered No, which must keep the
// dialog open with all five marked. The timer then queues a second Delete answered Yes. That
// deletes the three top-level notes, and Child goes with Beta, while the root is only unmarked.
TEST_F(NoteListFormTest, DeleteAsksFirstThenDeletesEveryMarkedNoteButOnlyUnmarksTheRoot)
{
    doc.MarkNote(&doc.Root(), true);
    auto form = makeForm();
    QString question;
    bool openAfterNo = false;
    WhenModal([&](QWidget* dialog) {
        WhenModal(
            [&, dialog](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                ClickButton(box, QDialogButtonBox::No);
                // The timer runs after the No is handled, so the state it reads is the one the
                // first Delete left.
                QTimer::singleShot(0, dialog, [&, dialog] {
                    openAfterNo = dialog->isVisible() && doc.Marked().size() == 5;
                    WhenModal([](QWidget* again) { ClickButton(again, QDialogButtonBox::Yes); }, dialog);
                    Click(dialog, "BtnDelete");
                });
            },
            dialog);
        Click(dialog, "BtnDelete");
    });
    EXPECT_EQ(form->exec(), QDialog::Rejected);
    EXPECT_EQ(question, QStringLiteral("Are you quite sure you wish to delete all of these notes?"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_TRUE(doc.Marked().empty());
    EXPECT_FALSE(doc.Root().HasFlag(nfMarked));
    EXPECT_EQ(doc.Root().GetChildren().Count(), 0);
    EXPECT_EQ(List(form.get())->count(), 0);
}

// Print and Close each end the dialog with their own result, and neither chooses a note nor
// changes the four marks.
TEST_F(NoteListFormTest, PrintAndCloseHaveTheirOwnResults)
{
    for (const auto& [button, result] : { std::pair { "BtnPrint", TNoteListForm::PrintResult },
             std::pair { "BtnClose", int(QDialog::Rejected) } }) {
        auto form = makeForm();
        // The structured binding is copied into a named capture, because a binding cannot be
        // captured by a lambda before C++20.
        WhenModal([button = button](QWidget* dialog) { Click(dialog, button); });
        EXPECT_EQ(form->exec(), result) << button;
        EXPECT_EQ(form->Chosen(), nullptr);
        EXPECT_EQ(doc.Marked().size(), 4u);
    }
}

} // namespace
} // namespace vesk
