/*
 * Checks the QtPrompts message, question, autosave and text input boxes, and how QtPrompts keeps
 * its dialogs. Each test passes WhenModal a callback that reads the box and presses a button or
 * Escape, then compares what the prompt returns. Parameterized suites map each message kind to its
 * icon and each button or Escape to the Answer or AutoSaveAnswer returned. Text goes in and comes
 * out as Windows-1252 bytes.
 */
#include "app/QtPrompts.h"

#include "ModalDialogs.h"

#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <vector>

namespace vesk {
namespace {

using namespace vesk::testing;

struct MessageCase {
    MessageKind kind;
    QMessageBox::Icon icon;
};

class QtPromptsMessageTest : public ::testing::TestWithParam<MessageCase> { };

// An empty caption gives the title "Vesk+", CR LF in the text shows as LF, and \xE9 and \xE0 show
// as é and à.
TEST_P(QtPromptsMessageTest, ShowsTheKindsIconWithTheApplicationTitleForAnEmptyCaption)
{
    QtPrompts prompts(nullptr);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        ClickButton(box, QDialogButtonBox::Ok);
    });
    prompts.message(GetParam().kind, "Unable to load document:\r\nd\xE9j\xE0.vesk", "");
    EXPECT_EQ(title, QStringLiteral("Vesk+"));
    EXPECT_EQ(text, QStringLiteral("Unable to load document:\nd\u00E9j\u00E0.vesk"));
    EXPECT_EQ(icon, GetParam().icon);
}

// Plain has no icon and Error shows the critical icon.
INSTANTIATE_TEST_SUITE_P(Kinds, QtPromptsMessageTest,
    ::testing::Values(MessageCase { MessageKind::Plain, QMessageBox::NoIcon },
        MessageCase { MessageKind::Information, QMessageBox::Information },
        MessageCase { MessageKind::Warning, QMessageBox::Warning },
        MessageCase { MessageKind::Error, QMessageBox::Critical }));

struct AskCase {
    bool withCancel;
    // NoButton stands for closing the box with Escape.
    QDialogButtonBox::StandardButton click;
    Answer expected;
};

class QtPromptsAskTest : public ::testing::TestWithParam<AskCase> { };

TEST_P(QtPromptsAskTest, AnswersWithTheButtonChosen)
{
    const AskCase& c = GetParam();
    QtPrompts prompts(nullptr);
    int buttons = 0;
    QString title;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Asking with Cancel shows three buttons, without it two.
        buttons = static_cast<int>(box->buttons().size());
        title = box->windowTitle();
        if (c.click == QDialogButtonBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            ClickButton(box, c.click);
    });
    EXPECT_EQ(prompts.ask("Save changes to Untitled", "Confirm", c.withCancel), c.expected);
    EXPECT_EQ(buttons, c.withCancel ? 3 : 2);
    EXPECT_EQ(title, QStringLiteral("Confirm"));
}

// Escape answers No when there is no Cancel button and Cancel when there is.
INSTANTIATE_TEST_SUITE_P(Buttons, QtPromptsAskTest,
    ::testing::Values(AskCase { false, QDialogButtonBox::Yes, Answer::Yes },
        AskCase { false, QDialogButtonBox::No, Answer::No },
        AskCase { false, QDialogButtonBox::NoButton, Answer::No },
        AskCase { true, QDialogButtonBox::Yes, Answer::Yes },
        AskCase { true, QDialogButtonBox::No, Answer::No },
        AskCase { true, QDialogButtonBox::Cancel, Answer::Cancel },
        AskCase { true, QDialogButtonBox::NoButton, Answer::Cancel }));

struct AutoSaveCase {
    const char* click; // "Yes", "No", "Skip" or "Escape"
    AutoSaveAnswer expected;
};

class QtPromptsAutoSaveTest : public ::testing::TestWithParam<AutoSaveCase> { };

// Clicking Help must not close the question; each button then answers, Skip through the button
// named CSkip.
TEST_P(QtPromptsAutoSaveTest, HelpLeavesTheQuestionOpenAndEachButtonAnswers)
{
    const AutoSaveCase& c = GetParam();
    QtPrompts prompts(nullptr);
    QString title;
    bool openAfterHelp = false;
    WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        ClickButton(modal, QDialogButtonBox::Help);
        openAfterHelp = modal->isVisible();
        const QString click = QString::fromLatin1(c.click);
        if (click == u"Escape")
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (click == u"Skip")
            modal->findChild<QPushButton*>(QStringLiteral("CSkip"))->click();
        else
            ClickButton(modal, click == u"Yes" ? QDialogButtonBox::Yes : QDialogButtonBox::No);
    });
    // The caption's trailing space is kept in the window title.
    EXPECT_EQ(prompts.askAutoSave("Save changes to your document now?", "Autosave "), c.expected);
    EXPECT_EQ(title, QStringLiteral("Autosave "));
    EXPECT_TRUE(openAfterHelp);
}

// Escape answers No, like the No button.
INSTANTIATE_TEST_SUITE_P(Buttons, QtPromptsAutoSaveTest,
    ::testing::Values(AutoSaveCase { "Yes", AutoSaveAnswer::Yes }, AutoSaveCase { "No", AutoSaveAnswer::No },
        AutoSaveCase { "Skip", AutoSaveAnswer::Skip }, AutoSaveCase { "Escape", AutoSaveAnswer::No }));

// The initial "Old \x80" is shown with €, and the edited text comes back with é and € as \xE9 and
// \x80.
TEST(QtPromptsInputTest, HandsBackTheEditedTextInWindows1252)
{
    QtPrompts prompts(nullptr);
    QString title, label, initial;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        label = dialog->labelText();
        initial = dialog->textValue();
        dialog->setTextValue(QStringLiteral("Caf\u00E9 \u20AC"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(prompts.inputText("Note Rename", "New title for this note", "Old \x80"), "Caf\xE9 \x80");
    EXPECT_EQ(title, QStringLiteral("Note Rename"));
    EXPECT_EQ(label, QStringLiteral("New title for this note"));
    EXPECT_EQ(initial, QStringLiteral("Old \u20AC"));
}

TEST(QtPromptsInputTest, CancelGivesNothing)
{
    QtPrompts prompts(nullptr);
    WhenModal([](QWidget* modal) { ClickButton(modal, QDialogButtonBox::Cancel); });
    EXPECT_EQ(prompts.inputText("Goto", "Text to search for", "x"), std::nullopt);
}

// The password dialog is made once and reused while its parent lives; deleting the parent takes
// the dialog with it, and the next call makes a new one with no parent.
TEST(QtPromptsKeptDialogTest, KeptUntilItGoesWithItsParentThenMadeAgain)
{
    auto parent = std::make_unique<QWidget>();
    QtPrompts prompts(parent.get());
    std::vector<QWidget*> shown;
    const auto cancel = [&](QWidget* dialog) {
        shown.push_back(dialog);
        ClickButton(dialog, QDialogButtonBox::Cancel);
    };
    WhenModal(cancel);
    prompts.password("notes.vesk");
    WhenModal(cancel);
    prompts.password("notes.vesk");
    parent.reset();
    // parent.get() is already null here, so the check on parentAfter rests on the callback
    // overwriting it; three entries in shown prove it ran.
    QWidget* parentAfter = parent.get();
    WhenModal([&](QWidget* dialog) {
        parentAfter = dialog->parentWidget();
        cancel(dialog);
    });
    EXPECT_EQ(prompts.password("notes.vesk"), std::nullopt);
    ASSERT_EQ(shown.size(), 3u);
    // The first two calls showed the same dialog widget.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(parentAfter, nullptr);
}

} // namespace
} // namespace vesk
