/*
 * Exercises the QtPrompts form dialogs (Note Add, password, assign password, text import and
 * export, CSV import) by finding their controls by object name, changing them as a user would and
 * comparing what the prompt returns. Each prompt takes a struct of starting values and returns
 * std::optional, empty on Cancel or Escape. The tests pin length limits, a spin box range, enabled
 * states, radio button meanings and how text moves between QString and the std::string entries:
 * note titles and text options as Windows-1252 bytes.
 */
#include "ModalDialogs.h"
#include "app/QtPrompts.h"
#include "app/dialogs/HelpWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <string>

namespace vesk {
namespace {

using namespace vesk::testing;

// EXPECT_NE is used because ASSERT cannot return a value; a missing edit is reported with its name
// and null is returned.
QLineEdit* Edit(QWidget* dialog, const char* name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

// A title of only spaces and a tab counts as blank: OK shows the message, the dialog must stay
// open, and a second OK with real text is taken.
TEST(QtPromptsNoteAddTest, BlankTitleIsRefusedWithTheMessageAndTheDialogStaysOpen)
{
    QtPrompts prompts(nullptr);
    QString title, message;
    bool openAfterMessage = false;
    WhenModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        QLineEdit* edit = Edit(dialog, "CTitle");
        edit->setText(QStringLiteral(" \t "));
        WhenModal(
            [&, dialog](QWidget* box) {
                message = qobject_cast<QMessageBox*>(box)->text();
                ClickButton(box, QDialogButtonBox::Ok);
                // Back in the Note Add dialog once the message is gone.
                QTimer::singleShot(0, dialog, [&, dialog, edit] {
                    openAfterMessage = dialog->isVisible();
                    edit->clear();
                    // Leading and trailing spaces are typed on purpose; they must come back
                    // untrimmed.
                    TypeText(edit, QStringLiteral("  Caf\u00E9 \u20AC "));
                    dialog->findChild<QCheckBox*>(QStringLiteral("CChild"))->setChecked(true);
                    ClickButton(dialog, QDialogButtonBox::Ok);
                });
            },
            dialog);
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    // noteAdd gives titles as Windows-1252 bytes, so the typed é and € come back as \xE9 and \x80.
    const auto entries = prompts.noteAdd({ "New Note", false });
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(title, QStringLiteral("Note Add"));
    EXPECT_EQ(message, QStringLiteral("Empty note titles are not permitted"));
    EXPECT_TRUE(openAfterMessage);
    // The model trims; the dialog hands back what was typed.
    EXPECT_EQ(entries->title, "  Caf\xE9 \x80 ");
    EXPECT_TRUE(entries->child);
}

// The given title's \x80 is shown as €, the child box starts as given, and typing 300 characters
// leaves 255.
TEST(QtPromptsNoteAddTest, StartsAsGivenAndTakesAtMost255Characters)
{
    QtPrompts prompts(nullptr);
    QString shown;
    // Starts true so reading false proves the box was read unticked.
    bool child = true;
    WhenModal([&](QWidget* dialog) {
        QLineEdit* edit = Edit(dialog, "CTitle");
        shown = edit->text();
        child = dialog->findChild<QCheckBox*>(QStringLiteral("CChild"))->isChecked();
        edit->clear();
        TypeText(edit, QString(300, u'x'));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto entries = prompts.noteAdd({ "New Note \x80", false });
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(shown, QStringLiteral("New Note \u20AC"));
    EXPECT_FALSE(child);
    EXPECT_EQ(entries->title, std::string(255, 'x'));
}

TEST(QtPromptsNoteAddTest, CancelGivesNothing)
{
    QtPrompts prompts(nullptr);
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Cancel); });
    EXPECT_EQ(prompts.noteAdd({ "New Note", false }), std::nullopt);
}

// The prompts object is given to setPrompts for this test only and cleared before the checks run.
TEST(QtPromptsNoteAddTest, HelpOpensTheHelpWindowAndLeavesTheDialogOpen)
{
    QtPrompts prompts(nullptr);
    setPrompts(&prompts);
    bool helpShown = false, openAfterHelp = false;
    WhenModal([&](QWidget* dialog) {
        ClickButton(dialog, QDialogButtonBox::Help);
        // Checked after the Help click is handled; the help window is closed so it does not stay
        // visible for later tests.
        QTimer::singleShot(0, dialog, [&, dialog] {
            helpShown = THelpWindow::Instance().isVisible();
            openAfterHelp = dialog->isVisible();
            THelpWindow::Instance().close();
            ClickButton(dialog, QDialogButtonBox::Cancel);
        });
    });
    const auto entries = prompts.noteAdd({ "New Note", false });
    setPrompts(nullptr);
    EXPECT_EQ(entries, std::nullopt);
    EXPECT_TRUE(helpShown);
    EXPECT_TRUE(openAfterHelp);
}

// The file name is shown converted from Windows-1252; the edit starts empty and masked, and of the
// 52 characters typed only 40 are kept.
TEST(QtPromptsPasswordTest, MaskedAndEmptyAtStartTakingAtMost40Characters)
{
    QtPrompts prompts(nullptr);
    QString title, atStart, fileName;
    // Starts Normal so reading Password proves the mode was set by the dialog.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    WhenModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        fileName = dialog->findChild<QLabel*>(QStringLiteral("CFileName"))->text();
        QLineEdit* edit = Edit(dialog, "CPassword");
        atStart = edit->text();
        echo = edit->echoMode();
        TypeText(edit, QStringLiteral("\u00E9\u20AC") + QString(50, u'p'));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto typed = prompts.password("R\xE9sum\xE9.vesk");
    EXPECT_EQ(title, QStringLiteral("Password Required"));
    EXPECT_EQ(fileName, QStringLiteral("R\u00E9sum\u00E9.vesk"));
    EXPECT_TRUE(atStart.isEmpty());
    EXPECT_EQ(echo, QLineEdit::Password);
    // The first 40 characters come back: é, € and 38 of the 50 p.
    EXPECT_EQ(typed, "\u00E9\u20AC" + std::string(38, 'p'));
}

// Text typed before Cancel is dropped.
TEST(QtPromptsPasswordTest, CancelGivesNothing)
{
    QtPrompts prompts(nullptr);
    WhenModal([](QWidget* dialog) {
        TypeText(Edit(dialog, "CPassword"), QStringLiteral("secret"));
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(prompts.password("notes.vesk"), std::nullopt);
}

// Both edits show the given passwords, masked; 25 typed a come back as 20.
TEST(QtPromptsAssignPasswordTest, ShowsBothEntriesAndTakesAtMost20CharactersEach)
{
    QtPrompts prompts(nullptr);
    QString first, second;
    WhenModal([&](QWidget* dialog) {
        QLineEdit* one = Edit(dialog, "CPassword1");
        QLineEdit* two = Edit(dialog, "CPassword2");
        EXPECT_EQ(one->echoMode(), QLineEdit::Password);
        EXPECT_EQ(two->echoMode(), QLineEdit::Password);
        first = one->text();
        second = two->text();
        one->clear();
        two->clear();
        TypeText(one, QString(25, u'a'));
        TypeText(two, QStringLiteral("\u20AC"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto entries = prompts.assignPassword({ "old\u00E9", "old\u00E9" });
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(first, QStringLiteral("old\u00E9"));
    EXPECT_EQ(second, QStringLiteral("old\u00E9"));
    EXPECT_EQ(entries->password, std::string(20, 'a'));
    EXPECT_EQ(entries->confirmation, "\u20AC");
}

// Typing is cut at 20 characters, but OK on an untouched dialog must hand back the given
// 40-character password in full.
TEST(QtPromptsAssignPasswordTest, OkKeepsAPresentPasswordLongerThanTheDialogTakes)
{
    const std::string present(40, 'k');
    QtPrompts prompts(nullptr);
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Ok); });
    const auto entries = prompts.assignPassword({ present, present });
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->password, present);
    EXPECT_EQ(entries->confirmation, present);
}

// The strong box starts as the document offers it and hands back what the user leaves in it; the
// password takes any character.
TEST(QtPromptsAssignPasswordTest, StrongBoxStartsAsOfferedAndPasswordTakesAnyCharacter)
{
    // Seven characters beyond ASCII, to show the password edits refuse none.
    const QString anyCharacters = QStringLiteral("\u043F\u0430\u0440\u043E\u043B\u044C\u2713");
    // A fresh QtPrompts each round, for the box offered ticked and unticked.
    for (const bool offered : { true, false }) {
        QtPrompts prompts(nullptr);
        // Starts as the opposite of offered, so a match proves the box was read.
        bool shown = !offered;
        QString boxText, weakness;
        WhenModal([&](QWidget* dialog) {
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CStrong"));
            shown = box->isChecked();
            boxText = box->text();
            weakness = dialog->findChild<QLabel*>(QStringLiteral("CCompatibleWeakness"))->text();
            TypeText(Edit(dialog, "CPassword1"), anyCharacters);
            TypeText(Edit(dialog, "CPassword2"), anyCharacters);
            // A mouse click near the box's left edge toggles it as a user's click does, so strong
            // must come back as the opposite of what was offered.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        const auto entries = prompts.assignPassword({ "", "", offered });
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(shown, offered);
        EXPECT_EQ(entries->strong, !offered);
        // toStdString gives UTF-8, so the password is handed back as UTF-8.
        EXPECT_EQ(entries->password, anyCharacters.toStdString());
        EXPECT_EQ(entries->confirmation, anyCharacters.toStdString());
        EXPECT_EQ(boxText, QStringLiteral("Strong encryption (not readable by Vesk+ 2.0)"));
        EXPECT_FALSE(weakness.isEmpty());
    }
}

TEST(QtPromptsAssignPasswordTest, CancelGivesNothing)
{
    QtPrompts prompts(nullptr);
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Cancel); });
    EXPECT_EQ(prompts.assignPassword({ "a", "a" }), std::nullopt);
}

// Item texts in combo box order, to compare whole lists.
QStringList Items(const QComboBox* choice)
{
    QStringList items;
    for (int i = 0; i < choice->count(); ++i)
        items << choice->itemText(i);
    return items;
}

// The separator starts as given, the fill box is unticked, the indent box is left alone and must
// stay true, and the encoding moves from Windows-1252 to UTF-8.
TEST(QtPromptsTextOptionsTest, ImportHandsBackWhatItShowsOnOk)
{
    QtPrompts prompts(nullptr);
    QStringList encodings;
    QString encodingShown;
    WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text Import"));
        QLineEdit* separator = Edit(dialog, "CSeparator");
        EXPECT_EQ(separator->text(), QStringLiteral("====="));
        separator->clear();
        TypeText(separator, QStringLiteral("\u20AC\u20AC") + QString(12, u'-'));
        dialog->findChild<QCheckBox*>(QStringLiteral("CFillParagraphs"))->setChecked(false);
        auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("CEncoding"));
        encodings = Items(encoding);
        encodingShown = encoding->currentText();
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("UTF-8")));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto entries = prompts.textImport({ "=====", true, true, TTextEncoding::Windows1252 });
    ASSERT_TRUE(entries.has_value());
    // The import list starts with Automatic; the export list does not have it.
    EXPECT_EQ(encodings,
        (QStringList {
            QStringLiteral("Automatic"), QStringLiteral("UTF-8"), QStringLiteral("Windows-1252") }));
    EXPECT_EQ(encodingShown, QStringLiteral("Windows-1252"));
    // Of the 14 characters typed, 10 come back, with each € as \x80.
    EXPECT_EQ(entries->separator, "\x80\x80--------");
    EXPECT_FALSE(entries->fillParagraphs);
    EXPECT_TRUE(entries->indentParagraphs);
    EXPECT_EQ(entries->encoding, TTextEncoding::Utf8);
}

// Each option dialog, with a control changed and then cancelled in one of the ways a user can.
TEST(QtPromptsTextOptionsTest, EscapeAndCancelCancelEveryOptionDialog)
{
    // Three dialogs, each cancelled by Escape and by Cancel: six runs, each of which must give
    // nothing.
    QtPrompts prompts(nullptr);
    const std::function<bool()> dialogs[] = {
        [&] { return prompts.textImport({}).has_value(); },
        [&] { return prompts.textExport({}).has_value(); },
        [&] { return prompts.csvImport({}).has_value(); },
    };
    for (const auto& asked : dialogs) {
        for (const bool escape : { true, false }) {
            WhenModal([escape](QWidget* dialog) {
                // All three dialogs have an encoding box; one control is changed first so that
                // Cancel must also throw away an edit.
                dialog->findChild<QComboBox*>(QStringLiteral("CEncoding"))->setCurrentIndex(1);
                if (escape)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    ClickButton(dialog, QDialogButtonBox::Cancel);
            });
            EXPECT_FALSE(asked()) << (escape ? "Escape" : "Cancel");
        }
    }
}

// The column box is disabled while wrapping is off, clamps values to 20 through 256, and its value
// is only taken while wrapping is on; encoding and line ends start as UTF-8 and LF.
TEST(QtPromptsTextOptionsTest, ExportColumnCountsOnlyWhileWrappingAndTheFileFormatIsChosen)
{
    QtPrompts prompts(nullptr);
    bool enabledAtStart = true, enabledAfterUntick = true;
    QStringList encodings, lineEndItems;
    QString shown;
    WhenModal([&](QWidget* dialog) {
        auto* column = dialog->findChild<QSpinBox*>(QStringLiteral("CWrapColumn"));
        auto* wrap = dialog->findChild<QCheckBox*>(QStringLiteral("CWrapText"));
        enabledAtStart = column->isEnabled();
        wrap->setChecked(true);
        column->setValue(1000);
        EXPECT_EQ(column->value(), 256);
        column->setValue(5);
        EXPECT_EQ(column->value(), 20);
        column->setValue(100);
        auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("CEncoding"));
        auto* lineEnds = dialog->findChild<QComboBox*>(QStringLiteral("CLineEnds"));
        encodings = Items(encoding);
        lineEndItems = Items(lineEnds);
        shown = encoding->currentText() + u' ' + lineEnds->currentText();
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("Windows-1252")));
        lineEnds->setCurrentIndex(lineEnds->findText(QStringLiteral("CR LF")));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    // value() throws if the dialog is cancelled, which fails the test.
    const TextExportEntries wrapped = prompts.textExport({ "=====", false, 72 }).value();
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(wrapped.wrapText);
    EXPECT_EQ(wrapped.wrapColumn, 100);
    EXPECT_EQ(encodings, (QStringList { QStringLiteral("UTF-8"), QStringLiteral("Windows-1252") }));
    EXPECT_EQ(lineEndItems, (QStringList { QStringLiteral("LF"), QStringLiteral("CR LF") }));
    EXPECT_EQ(shown, QStringLiteral("UTF-8 LF"));
    EXPECT_EQ(wrapped.encoding, TTextEncoding::Windows1252);
    EXPECT_EQ(wrapped.lineEnds, TLineEnds::CrLf);

    // This time wrapping starts on; the column is set to 30 and then wrapping is turned off.
    WhenModal([&](QWidget* dialog) {
        auto* column = dialog->findChild<QSpinBox*>(QStringLiteral("CWrapColumn"));
        column->setValue(30);
        dialog->findChild<QCheckBox*>(QStringLiteral("CWrapText"))->setChecked(false);
        enabledAfterUntick = column->isEnabled();
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const TextExportEntries unwrapped = prompts.textExport({ "=====", true, 72 }).value();
    EXPECT_FALSE(enabledAfterUntick);
    EXPECT_FALSE(unwrapped.wrapText);
    // The 30 typed while wrapping was on is not taken; the given 72 comes back.
    EXPECT_EQ(unwrapped.wrapColumn, 72);
}

// The separator group has four buttons and the quote group two; the starting values pick the
// checked buttons, clicks change them, and fields left alone come back as given.
TEST(QtPromptsCsvOptionsTest, RadioGroupsStandForTheirCharacters)
{
    QtPrompts prompts(nullptr);
    QString separatorShown, quoteShown, encodingShown;
    WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("CSV Import"));
        auto* separators = dialog->findChild<QWidget*>(QStringLiteral("CFieldSeparator"));
        auto* quotes = dialog->findChild<QWidget*>(QStringLiteral("CQuoteChar"));
        const QList<QRadioButton*> separatorButtons = separators->findChildren<QRadioButton*>();
        const QList<QRadioButton*> quoteButtons = quotes->findChildren<QRadioButton*>();
        ASSERT_EQ(separatorButtons.size(), 4);
        ASSERT_EQ(quoteButtons.size(), 2);
        for (QRadioButton* button : separatorButtons)
            if (button->isChecked())
                separatorShown = button->text();
        for (QRadioButton* button : quoteButtons)
            if (button->isChecked())
                quoteShown = button->text();
        // As the results show, the fourth separator button stands for Tab and the first quote
        // button for the double quote.
        separatorButtons[3]->click();
        quoteButtons[0]->click();
        dialog->findChild<QCheckBox*>(QStringLiteral("CHasHeaderRow"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("CIgnoreEmptyFields"))->setChecked(true);
        auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("CEncoding"));
        encodingShown = encoding->currentText();
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("Windows-1252")));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    // The encoding is left as the struct's default, which the dialog shows as Automatic.
    CSVImportEntries shown;
    shown.fieldSeparator = CSVFieldSeparator::Semicolon;
    shown.quoteChar = CSVQuoteChar::Single;
    shown.includeFieldTitles = true;
    const CSVImportEntries chosen = prompts.csvImport(shown).value();
    EXPECT_EQ(separatorShown, QStringLiteral("; (semicolon)"));
    EXPECT_EQ(quoteShown, QStringLiteral("' (single quote)"));
    EXPECT_EQ(chosen.fieldSeparator, CSVFieldSeparator::Tab);
    EXPECT_EQ(chosen.quoteChar, CSVQuoteChar::Double);
    EXPECT_TRUE(chosen.hasHeaderRow);
    EXPECT_TRUE(chosen.includeFieldTitles);
    EXPECT_TRUE(chosen.ignoreEmptyFields);
    EXPECT_EQ(encodingShown, QStringLiteral("Automatic"));
    EXPECT_EQ(chosen.encoding, TTextEncoding::Windows1252);
}

} // namespace
} // namespace vesk
