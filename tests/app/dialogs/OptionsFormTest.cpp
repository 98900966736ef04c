/*
 * Tests the options dialog built from a configuration, a display triple and a document. The
 * controls must show the settings, the triple and the document fonts. Accept writes each control
 * back to the configuration, clamping numbers and cutting text to the field limits. It emits
 * displayChanged and the font signals only for what changed, and puts a changed font into the
 * document. Reject leaves all three untouched. The font dialog clamps sizes, every tab stays in
 * sight, and Help asks for its context number.
 */
#include "app/dialogs/OptionsForm.h"

#include "config/FontChoice.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "tests/config/ConfigTestSupport.h"
#include "util/Cp1252.h"
#include "util/DateFormat.h"
#include "util/DateTime.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vesk;
using vesk::test::ConfigFolder;

namespace {

// Each test gets a config folder, a configuration and an empty document. Find reports a missing
// control by its object name.
class OptionsDialog : public testing::Test {
protected:
    template <class Control> Control* Find(TOptionsForm& form, const char* name)
    {
        auto* control = form.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    ConfigFolder folder;
    TVConfiguration config;
    TVeskDocument document;
};

// The triple { true, false, true } shows as the main toolbar, format toolbar and horizontal split
// boxes. Timestamp 1 checks the second radio button, "Time", and the header bytes show as é.
TEST_F(OptionsDialog, ShowsTheSettingsAndTheDisplay)
{
    config.Tooltips = false;
    config.AutosaveOn = true;
    config.AutosaveInterval = 25;
    config.Header = "H\xE9";
    config.Timestamp = 1;
    config.TimestampSuffix = "--";
    TOptionsForm form(config, { true, false, true }, &document);
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_TRUE(Find<QCheckBox>(form, "CMainToolbar")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(form, "CFormatToolbar")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(form, "CHorizontalSplit")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(form, "CTooltips")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(form, "CStatusBar")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(form, "CAutosave")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(form, "CAutosaveInterval")->value(), 25);
    EXPECT_EQ(Find<QSpinBox>(form, "CAutosaveInterval")->maximum(), 30);
    EXPECT_EQ(Find<QLineEdit>(form, "CHeader")->text(), QStringLiteral("H\u00E9"));
    EXPECT_EQ(Find<QLineEdit>(form, "CTimestampSuffix")->maxLength(), 12);
    const auto radios = Find<QWidget>(form, "CTimestamp")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_EQ(radios[1]->text(), "Time");
    EXPECT_TRUE(radios[1]->isChecked());
}

// A stored date picture not in the list selects index 0. Each date entry shows the picture applied
// to 1999-06-01, converted to UTF-8, and "hh:nn:ss" shows as "16:09:00".
TEST_F(OptionsDialog, PicturesAreShownOnTheSampleDateAndTimeAndStoredAsPictures)
{
    config.DateFormat = "an earlier version's picture";
    config.TimeFormat = "hh:nn:ss";
    TOptionsForm form(config, {}, &document);
    auto* dates = Find<QComboBox>(form, "CDateFormat");
    auto* times = Find<QComboBox>(form, "CTimeFormat");
    ASSERT_EQ(dates->count(), static_cast<int>(form.DatePictures().size()));
    EXPECT_EQ(dates->currentIndex(), 0) << "a picture not in the list selects the first";
    const TDateTime sampleDate = EncodeDate(1999, 6, 1);
    for (int i = 0; i < dates->count(); ++i)
        EXPECT_EQ(dates->itemText(i).toStdString(),
            cp1252::toUtf8(FormatDateTime(form.DatePictures()[static_cast<std::size_t>(i)], sampleDate)));
    // If the picture is missing, std::find gives the list size, and the ASSERT_LT stops the test
    // there.
    const auto timeIndex = std::find(form.TimePictures().begin(), form.TimePictures().end(), "hh:nn:ss")
        - form.TimePictures().begin();
    ASSERT_LT(timeIndex, times->count()) << "hh:nn:ss is among the time pictures";
    EXPECT_EQ(times->currentIndex(), timeIndex);
    EXPECT_EQ(times->currentText(), "16:09:00");

    // Accept stores the picture of the chosen entry, not its shown text.
    dates->setCurrentIndex(dates->count() - 1);
    form.accept();
    EXPECT_EQ(config.DateFormat, form.DatePictures().back());
    EXPECT_EQ(config.TimeFormat, "hh:nn:ss");
}

// The display changes from { true, true, false } to { true, false, true }, so displayChanged fires
// once. The interval of 99 is held to the maximum of 30. The euro in the footer is stored as byte
// 0x80. Typing 25 characters into the suffix keeps 12, "a suffix tha".
TEST_F(OptionsDialog, OkStoresEveryControlAndTellsTheWindow)
{
    TOptionsForm form(config, { true, true, false }, &document);
    QSignalSpy display(&form, &TOptionsForm::displayChanged);
    QSignalSpy textFont(&form, &TOptionsForm::textFontChanged);
    Find<QCheckBox>(form, "CFormatToolbar")->setChecked(false);
    Find<QCheckBox>(form, "CHorizontalSplit")->setChecked(true);
    Find<QCheckBox>(form, "CStatusBar")->setChecked(false);
    Find<QCheckBox>(form, "CBackups")->setChecked(true);
    Find<QCheckBox>(form, "CAutosave")->setChecked(true);
    Find<QSpinBox>(form, "CAutosaveInterval")->setValue(99);
    Find<QLineEdit>(form, "CFooter")->setText(QStringLiteral("Seite &p \u20AC"));
    Find<QWidget>(form, "CTimestamp")->findChildren<QRadioButton*>()[0]->setChecked(true);
    auto* suffix = Find<QLineEdit>(form, "CTimestampSuffix");
    suffix->clear();
    QTest::keyClicks(suffix, "a suffix that is too long");
    form.accept();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(config.Modified);
    EXPECT_FALSE(config.Statusbar);
    EXPECT_TRUE(config.Tooltips);
    EXPECT_TRUE(config.Backups);
    EXPECT_TRUE(config.AutosaveOn);
    EXPECT_EQ(config.AutosaveInterval, 30);
    EXPECT_EQ(config.Footer, "Seite &p \x80");
    EXPECT_EQ(config.Timestamp, 0);
    EXPECT_EQ(config.TimestampSuffix, "a suffix tha");
    ASSERT_EQ(display.size(), 1);
    EXPECT_EQ(display[0][0].value<TOptionsDisplay>(), (TOptionsDisplay { true, false, true }));
    // No font was touched, so no textFontChanged is emitted and the document stays unmodified.
    EXPECT_EQ(textFont.size(), 0) << "an unchanged font changes nothing";
    EXPECT_FALSE(document.Modified());
}

// Reject leaves the header at its default "&l&f" and config.Modified false. A base font set on the
// form does not reach the document's text font.
TEST_F(OptionsDialog, CancelChangesNothing)
{
    const TVFont before = document.TextFont();
    TOptionsForm form(config, {}, &document);
    Find<QLineEdit>(form, "CHeader")->setText("changed");
    form.SetBaseFont({ "Arial", 12, fsBold });
    form.reject();
    EXPECT_EQ(config.Header, "&l&f");
    EXPECT_FALSE(config.Modified);
    EXPECT_EQ(document.TextFont(), before);
}

// The tree font label reads "name, size pt" followed by each style. Accept copies the font into
// the document, marks the document modified and emits treeFontChanged once, with the font, and no
// text font signal.
TEST_F(OptionsDialog, AChangedFontGoesIntoTheDocumentAtOnce)
{
    document.TreeFont() = { "Arial", 8, 0 };
    TOptionsForm form(config, {}, &document);
    EXPECT_EQ(Find<QLabel>(form, "CTreeFont")->text(), "Arial, 8pt");
    QSignalSpy treeFont(&form, &TOptionsForm::treeFontChanged);
    QSignalSpy textFont(&form, &TOptionsForm::textFontChanged);
    const TVFont chosen { "Times New Roman", 14, fsBold | fsItalic | fsUnderline | fsStrikeOut };
    form.SetTreeFont(chosen);
    EXPECT_EQ(
        Find<QLabel>(form, "CTreeFont")->text(), "Times New Roman, 14pt Bold Italic Underline Strikeout");
    form.accept();
    EXPECT_EQ(document.TreeFont(), chosen);
    EXPECT_TRUE(document.Modified());
    ASSERT_EQ(treeFont.size(), 1);
    EXPECT_EQ(treeFont[0][0].value<TVFont>(), chosen);
    EXPECT_EQ(textFont.size(), 0);
}

// The single-shot timer fires once the font dialog's modal loop is running. It asks for 100 points
// and accepts, and the form keeps 72.
TEST_F(OptionsDialog, ChangeOpensTheFontDialogOnTheFont)
{
    document.TextFont() = { "Arial", 10, 0 };
    TOptionsForm form(config, {}, &document);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        font.setPointSize(100);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    // click() returns only after the font dialog closes, so the checks below see the chosen font.
    Find<QPushButton>(form, "CBaseFontChange")->click();
    EXPECT_EQ(form.BaseFont().Size, 72) << "sizes are held to 6 to 72 points";
    EXPECT_EQ(Find<QLabel>(form, "CBaseFont")->text().toStdString(), FontDescription(form.BaseFont()));
    EXPECT_EQ(document.TextFont().Size, 10) << "only OK changes the document";
}

// After show the tab bar has its real size. Every tab rectangle must lie within it, so no tab is
// scrolled out of reach.
TEST_F(OptionsDialog, EveryPagesTabIsInSight)
{
    TOptionsForm form(config, {}, &document);
    form.show();
    QTabBar* tabs = Find<QTabWidget>(form, "CPages")->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
}

// The button text may or may not carry a mnemonic, so both forms are matched. One click must emit
// helpRequested with context 160.
TEST_F(OptionsDialog, HelpAsksForItsContext)
{
    TOptionsForm form(config, {}, &document);
    QSignalSpy help(&form, &TOptionsForm::helpRequested);
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == "&Help" || button->text() == "Help")
            button->click();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 160);
}

} // namespace
