/*
 * Tests the prompt dialogs that are built once and asked more than once. Each test queues a
 * WhenModal callback before each Ask call, and the callback drives the dialog while it is modal.
 * The first round leaves the controls changed. The second round reads the controls as they open
 * and shows that they follow only the new arguments. Cancel or Escape makes Ask return nothing or
 * No, and the field limits still hold on later showings.
 */
#include "app/dialogs/AutoSaveForm.h"
#include "app/dialogs/CSVImportForm.h"
#include "app/dialogs/GetPasswordForm.h"
#include "app/dialogs/NoteAddForm.h"
#include "app/dialogs/SetPasswordForm.h"
#include "app/dialogs/TextExportForm.h"
#include "tests/app/ModalDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <string>

// The prompts keep each dialog for the next time it is asked for: every showing starts from what
// it is given, never from what the one before left behind.
namespace vesk {
namespace {

using namespace vesk::testing;

// Finds a line edit by its object name. It returns null when the dialog has none, as findChild
// does.
QLineEdit* Edit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The first round types a password and accepts. The second round reads the field before
// cancelling, so the field must open empty, and cancel makes Ask return nullopt.
TEST(KeptDialogsTest, PasswordIsEmptyAgain)
{
    TGetPasswordForm form(nullptr);
    WhenModal([](QWidget* dialog) {
        TypeText(Edit(dialog, "CPassword"), QStringLiteral("secret"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(form.Ask("notes.vesk"), "secret");
    // Starting from a non-empty value means the check fails if the second callback never ran and
    // left the value unread.
    QString again = QStringLiteral("unset");
    WhenModal([&](QWidget* dialog) {
        again = Edit(dialog, "CPassword")->text();
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(form.Ask("notes.vesk"), std::nullopt);
    EXPECT_TRUE(again.isEmpty());
}

// The first round sets another title, checks the child box and leaves OK with the focus. The
// second round must open on the given "New Note", fully selected and focused, with the child box
// following the given false.
TEST(KeptDialogsTest, NoteAddStartsWithTheGivenTitleSelectedAndFocused)
{
    TNoteAddForm form(nullptr);
    WhenModal([](QWidget* dialog) {
        Edit(dialog, "CTitle")->setText(QStringLiteral("First"));
        dialog->findChild<QCheckBox*>(QStringLiteral("CChild"))->setChecked(true);
        // The user tabs to OK and presses it.
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->setFocus();
        ok->click();
    });
    ASSERT_TRUE(form.Ask({ "New Note", false }).has_value());
    QString selected;
    bool child = true, titleFocused = false;
    WhenModal([&](QWidget* dialog) {
        QLineEdit* title = Edit(dialog, "CTitle");
        selected = title->selectedText();
        titleFocused = dialog->focusWidget() == title;
        child = dialog->findChild<QCheckBox*>(QStringLiteral("CChild"))->isChecked();
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(form.Ask({ "New Note", false }), std::nullopt);
    EXPECT_EQ(selected, QStringLiteral("New Note"));
    EXPECT_TRUE(titleFocused);
    EXPECT_FALSE(child);
}

// The first round shows and accepts a 40-character password. The second round types 25 characters
// into each field, and each entry comes back as 20 'a', so the cap of 20 holds again after the
// longer text.
TEST(KeptDialogsTest, AssignPasswordTakesTwentyAgainAfterALongerPresentPassword)
{
    TSetPasswordForm form(nullptr);
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Ok); });
    ASSERT_TRUE(form.Ask({ std::string(40, 'k'), std::string(40, 'k') }).has_value());
    WhenModal([](QWidget* dialog) {
        for (const char* name : { "CPassword1", "CPassword2" }) {
            // Clearing first means the stored count comes only from the 25 characters typed.
            Edit(dialog, name)->clear();
            TypeText(Edit(dialog, name), QString(25, u'a'));
        }
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto entries = form.Ask({ "", "" });
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->password, std::string(20, 'a'));
    EXPECT_EQ(entries->confirmation, std::string(20, 'a'));
}

// The first round sets 100, and Ask returns it. The second round is given false and 40: the spin
// box must show 40 and be disabled, and Ask returns 40, not the 100 left from before.
TEST(KeptDialogsTest, TextExportShowsTheGivenColumnAndWrapping)
{
    TTextExportForm form(nullptr);
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("CWrapColumn"))->setValue(100);
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(form.Ask({ "=====", true, 72 }).wrapColumn, 100);
    bool enabled = true;
    int column = 0;
    WhenModal([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QSpinBox*>(QStringLiteral("CWrapColumn"));
        enabled = edit->isEnabled();
        column = edit->value();
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(form.Ask({ "=====", false, 40 }).wrapColumn, 40);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(column, 40);
}

// In the first round the fourth separator button (index 3) gives Tab. The header box is checked,
// so the second round can show it reset.
TEST(KeptDialogsTest, CSVImportShowsTheGivenChoices)
{
    TCSVImportForm form(nullptr);
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QWidget*>(QStringLiteral("CFieldSeparator"))
            ->findChildren<QRadioButton*>()[3]
            ->click();
        dialog->findChild<QCheckBox*>(QStringLiteral("CHasHeaderRow"))->setChecked(true);
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(form.Ask({}).fieldSeparator, CSVFieldSeparator::Tab);
    // Only the separator is set. The rest stays default, and the check below expects a default
    // that leaves the header box unchecked.
    CSVImportEntries shown;
    shown.fieldSeparator = CSVFieldSeparator::Colon;
    QString separator;
    bool header = true;
    WhenModal([&](QWidget* dialog) {
        // The checked radio button is found by scanning, so its label shows which separator the
        // dialog chose from the given entries.
        for (QRadioButton* button :
            dialog->findChild<QWidget*>(QStringLiteral("CFieldSeparator"))->findChildren<QRadioButton*>())
            if (button->isChecked())
                separator = button->text();
        header = dialog->findChild<QCheckBox*>(QStringLiteral("CHasHeaderRow"))->isChecked();
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(form.Ask(shown).fieldSeparator, CSVFieldSeparator::Colon);
    EXPECT_EQ(separator, QStringLiteral(": (colon)"));
    EXPECT_FALSE(header);
}

// The first round ends with the Skip button. The second round closes with Escape, which must give
// No rather than the Skip left from the last showing.
TEST(KeptDialogsTest, AutoSaveClosedWithEscapeAnswersNoAfterASkip)
{
    TAutoSaveForm form(nullptr);
    WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("CSkip"))->click(); });
    EXPECT_EQ(form.Ask("Save changes to your document now?", "Autosave "), AutoSaveAnswer::Skip);
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(form.Ask("Save changes to your document now?", "Autosave "), AutoSaveAnswer::No);
}

} // namespace
} // namespace vesk
