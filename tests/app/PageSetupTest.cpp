/*
 * Tests the Page Setup command through its modal dialog, which WhenModal catches while the command
 * runs. It covers the defaults of a new document and Cancel leaving the properties alone. It
 * covers typed lengths with unit words turned into twips and kept in range, the title font
 * chooser, and the setup surviving a save and reopen. Two further tests print to PDF and read the
 * words and page size back: a wider left margin and two columns move the text, and Landscape turns
 * the sheet.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "print/PageSetup.h"
#include "tests/support/PdfText.h"
#include "util/MeasureUnit.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

// The Page Setup command: what the dialog sets is the document's, goes with its file and changes
// the printed pages.
namespace vesk {
namespace {

using testing::ClickButton;
using testing::WhenModal;

class PageSetupTest : public MainFormFixture {
protected:
    // Runs Page Setup and acts on its dialog; the action presses OK or Cancel.
    void PageSetup(const std::function<void(QWidget*)>& act)
    {
        // Without this flag, a command that never opened the dialog would pass, since the action
        // would simply never run.
        bool shown = false;
        // Set up before the command runs, because the dialog is modal and Run returns only once it
        // has closed.
        WhenModal([&](QWidget* dialog) {
            shown = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Page Setup"));
            act(dialog);
        });
        form->Run(CommandId::FilePageSetup);
        EXPECT_TRUE(shown);
    }

    // The PDF's path.
    std::string Print(const char* name)
    {
        const std::string pdf = path(name);
        WhenModal([&](QWidget* dialog) {
            // The print dialog is sent to a file at the given path, then OK prints it.
            dialog->findChild<QCheckBox*>("CPrintToFile")->setChecked(true);
            dialog->findChild<QLineEdit*>("CFileName")->setText(QString::fromStdString(pdf));
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        form->Run(CommandId::FilePrint);
        return pdf;
    }
};

// Types over the field's text as a user does.
void Type(QWidget* dialog, const char* field, const char* text)
{
    // A failed ASSERT here returns from Type only; the calling test goes on.
    auto* edit = dialog->findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field;
    // Selecting everything first makes the typed keys replace the whole text.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

// Finds a radio button by its visible label; an unmatched label records a nonfatal failure and
// returns null.
QRadioButton* Radio(QWidget* dialog, const char* text)
{
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        if (button->text() == QLatin1String(text))
            return button;
    ADD_FAILURE() << "no radio button " << text;
    return nullptr;
}

TEST_F(PageSetupTest, ANewDocumentShowsTheDefaultsAndCancelChangesNothing)
{
    PageSetup([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("CColumns")->text().toInt(), 1);
        EXPECT_TRUE(Radio(dialog, "Portrait")->isChecked());
        // 1440 twips are one inch and 720 half an inch.
        const std::pair<const char*, std::int32_t> lengths[] = { { "CLeft", 1440 }, { "CTop", 1440 },
            { "CRight", 1440 }, { "CBottom", 1440 }, { "CGutter", 720 }, { "CHeader", 720 }, { "CFooter", 720 },
            { "CTitleIndent", 0 }, { "CTextIndent", 0 } };
        for (const auto& [name, twips] : lengths)
            EXPECT_EQ(dialog->findChild<QLineEdit*>(name)->text().toStdString(), FormatMeasurement(twips)) << name;
        // These edits, made before Cancel, must not reach the document.
        Type(dialog, "CLeft", "3 in");
        Type(dialog, "CColumns", "4");
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    // Cancel leaves the stored setup equal to a default TPageSetup and the document unmodified.
    EXPECT_EQ(TPageSetup::Read(document().Properties()), TPageSetup {});
    EXPECT_FALSE(document().Modified());
}

TEST_F(PageSetupTest, WhatTheDialogSetsIsSavedWithTheDocument)
{
    TPageSetup expected;
    // "3x" is typed, the letter is refused, and 3 remains.
    expected.Columns = 3;
    // Left, top, right, bottom: 2 in is 2880, 0.5 in is 720, 0.75 in is 1080; right keeps its
    // default 1440 because "wide" is refused.
    expected.Margins = { 2880, 720, 1440, 1080 };
    // 0.25 in is 360 twips.
    expected.Gutter = 360;
    expected.Landscape = true;
    expected.LongTitles = true;
    expected.OneNotePerPage = true;
    // 18 pt at 20 twips per point is 360.
    expected.HeaderOffset = 360;
    expected.FooterOffset = 567; // 10 mm
    // "200 tw" is taken as twips unchanged.
    expected.TitleIndent = 200;
    // Beyond the field's range: brought into it.
    expected.TextIndent = 5760;
    // "9 in" would be 12960 twips, well past 5760, where the text indent field ends up.
    PageSetup([](QWidget* dialog) {
        // The letter is refused.
        Type(dialog, "CColumns", "3x");
        // Unit words in capitals match too.
        for (const auto& [field, text] : { std::pair { "CLeft", "2 IN" }, { "CTop", "0.5in" }, { "CBottom", "0.75 in" },
                 { "CGutter", "0.25 in" }, { "CHeader", "18 pt" }, { "CFooter", "10 MM" }, { "CTitleIndent", "200 tw" },
                 { "CTextIndent", "9 in" } })
            Type(dialog, field, text);
        // Not a measurement: the field keeps its length.
        Type(dialog, "CRight", "wide");
        Radio(dialog, "Landscape")->setChecked(true);
        dialog->findChild<QCheckBox*>("CLongTitles")->setChecked(true);
        dialog->findChild<QCheckBox*>("COneNotePerPage")->setChecked(true);

        // A nested handler, bound to the Page Setup dialog, catches the font chooser that dialog
        // opens.
        WhenModal(
            [](QWidget* fonts) {
                auto* chooser = qobject_cast<QFontDialog*>(fonts);
                ASSERT_NE(chooser, nullptr);
                chooser->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14, QFont::Bold));
                chooser->accept();
            },
            dialog);
        auto* title = dialog->findChild<QLabel*>("CTitleFont");
        // The push button beside the title font label opens the chooser.
        title->parentWidget()->findChild<QPushButton*>()->click();
        // The label shows the accepted font's name, size and weight.
        EXPECT_EQ(title->text(), QStringLiteral("DejaVu Serif, 14pt Bold"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(document().Modified());
    EXPECT_EQ(TPageSetup::Read(document().Properties()), expected);

    // Saving, starting a new document and reopening the file proves the setup and title font are
    // read back from the file, not kept in memory.
    const std::string file = path("setup.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    form->Run(CommandId::FileSave);
    form->Run(CommandId::FileNew);
    DocManager().OpenFileByName(file);
    EXPECT_EQ(TPageSetup::Read(document().Properties()), expected);
    EXPECT_EQ(document().PrintTitleFont().Name, "DejaVu Serif");
    EXPECT_EQ(document().PrintTitleFont().Size, 14);
    // Reopened, the dialog shows the stored values rather than the defaults.
    PageSetup([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("CColumns")->text().toInt(), 3);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("CLeft")->text().toStdString(), FormatMeasurement(2880));
        EXPECT_TRUE(Radio(dialog, "Landscape")->isChecked());
        EXPECT_EQ(dialog->findChild<QLabel*>("CTitleFont")->text(), QStringLiteral("DejaVu Serif, 14pt Bold"));
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
}

TEST_F(PageSetupTest, MarginsMoveThePrintedTextAndTwoColumnsStandSideBySide)
{
    // With header and footer empty, only the note rows remain on page 1.
    settings->Header.clear();
    settings->Footer.clear();
    // Sixty notes, Row10 to Row69, so a single column fills page 1 and more rows go on later
    // pages.
    for (int i = 10; i < 70; ++i)
        addNote("Row" + std::to_string(i), false);
    // Keeps only the words on page 1 that begin with "Row".
    const auto rows = [](const std::vector<test::PdfWord>& words) {
        std::vector<test::PdfWord> found;
        std::copy_if(words.begin(), words.end(), std::back_inserter(found),
            [](const test::PdfWord& word) { return word.page == 1 && word.text.rfind("Row", 0) == 0; });
        return found;
    };
    const std::vector<test::PdfWord> before = rows(test::PdfWords(Print("before.pdf")));
    ASSERT_FALSE(before.empty());
    // In one column every row starts at the same x, within half a point.
    for (const test::PdfWord& word : before)
        EXPECT_NEAR(word.x, before.front().x, 0.5) << word.text;

    PageSetup([](QWidget* dialog) {
        Type(dialog, "CLeft", "2 in");
        Type(dialog, "CColumns", "2");
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const std::vector<test::PdfWord> after = rows(test::PdfWords(Print("after.pdf")));
    ASSERT_FALSE(after.empty());
    const auto leftmost = [](const test::PdfWord& a, const test::PdfWord& b) { return a.x < b.x; };
    const auto topmost = [](const test::PdfWord& a, const test::PdfWord& b) { return a.y < b.y; };
    // The leftmost word belongs to the first column.
    const test::PdfWord first = *std::min_element(after.begin(), after.end(), leftmost);
    // One inch further right, in points.
    EXPECT_NEAR(first.x, before.front().x + 72, 1);
    // Words more than an inch right of the first column's start are taken as the second column.
    std::vector<test::PdfWord> right;
    std::copy_if(after.begin(), after.end(), std::back_inserter(right),
        [&](const test::PdfWord& word) { return word.x > first.x + 72; });
    ASSERT_FALSE(right.empty()) << "no second column";
    // The second column starts at the top again, beside the first.
    EXPECT_NEAR(std::min_element(right.begin(), right.end(), topmost)->y,
        std::min_element(after.begin(), after.end(), topmost)->y, 1);
    // Two columns fit more rows on page 1 than one column did.
    EXPECT_GT(after.size(), before.size());
}

TEST_F(PageSetupTest, OrientationTurnsThePrintedSheetAndBack)
{
    addNote("Sideways", false);
    // Landscape first, then Portrait, so the second pass proves the sheet turns back.
    for (const auto& [choice, wide] : { std::pair { "Landscape", true }, { "Portrait", false } }) {
        SCOPED_TRACE(choice);
        PageSetup([choice = choice](QWidget* dialog) {
            Radio(dialog, choice)->setChecked(true);
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(TPageSetup::Read(document().Properties()).Landscape, wide);
        // The page size text is split on spaces; the first number exceeds the third only when the
        // sheet is landscape.
        const QStringList size = QString::fromStdString(test::PdfPageSize(Print("turned.pdf"))).split(QLatin1Char(' '));
        ASSERT_GE(size.size(), 3);
        EXPECT_EQ(size[0].toDouble() > size[2].toDouble(), wide);
    }
}

} // namespace
} // namespace vesk
