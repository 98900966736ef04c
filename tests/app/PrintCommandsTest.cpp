/*
 * Tests the Print command with its modal dialog answered through WhenModal. One test prints titles
 * only to a PDF and reads back the page's lines. Another checks the page range group, which opens
 * only for the Pages choice and whose spin boxes keep their values from one run to the next. A
 * third runs the -p command line option on a machine without a printer, which reports an error and
 * ends.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "storage/OlePropSet.h"
#include "tests/support/PdfText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>

// The Print command: its dialog, printing to a PDF file, and the window around the run.
namespace vesk {
namespace {

using testing::ClickButton;
using testing::WhenModal;

using PrintCommands = MainFormFixture;

QRadioButton* Radio(QWidget* dialog, const char* text)
{
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        if (button->text() == QLatin1String(text))
            return button;
    ADD_FAILURE() << "no radio button " << text;
    return nullptr;
}

TEST_F(PrintCommands, TheDialogPrintsTheChosenPartsToAFile)
{
    addNote("Alpha", false);
    addNote("Beta", false);
    // The footer prints "Page 1" on the single page.
    settings->Footer = "&cPage &p";
    const std::string pdf = path("printed.pdf");
    WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print"));
        dialog->findChild<QCheckBox*>("CPrintToFile")->setChecked(true);
        dialog->findChild<QLineEdit*>("CFileName")->setText(QString::fromStdString(pdf));
        Radio(dialog, "Titles Only")->setChecked(true);
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::FilePrint);

    // The main window is enabled again once printing is over.
    EXPECT_TRUE(form->isEnabled());
    // Printing stamps the last-printed time in the document's summary information.
    EXPECT_NE(document().SummaryInfo()->LastPrinted(), 0);
    const std::vector<std::string> pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // A new document has no file name for the header's "&f".
    EXPECT_EQ(
        test::TextLines(pages[0]), (std::vector<std::string> { "DOCUMENT", "Alpha", "Beta", "Page 1" }));
}

TEST_F(PrintCommands, ThePageRangeIsOpenOnlyForPagesAndToFollowsFrom)
{
    QSpinBox* to = nullptr;
    WhenModal([&](QWidget* dialog) {
        // The group is found by its title, starting from the first group box in case none matches.
        auto* pages = dialog->findChild<QGroupBox*>();
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (box->title() == QLatin1String("Pages"))
                pages = box;
        EXPECT_FALSE(pages->isEnabled());
        Radio(dialog, "Pages")->setChecked(true);
        EXPECT_TRUE(pages->isEnabled());
        dialog->findChild<QSpinBox*>("CFrom")->setValue(3);
        to = dialog->findChild<QSpinBox*>("CTo");
        // To is set below From.
        to->setValue(2);
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    form->Run(CommandId::FilePrint);
    ASSERT_NE(to, nullptr);
    // The spin box still exists after the run and keeps the value Cancel left.
    EXPECT_EQ(to->value(), 2);

    const std::string pdf = path("range.pdf");
    WhenModal([&](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("CPrintToFile")->setChecked(true);
        dialog->findChild<QLineEdit*>("CFileName")->setText(QString::fromStdString(pdf));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::FilePrint);
    // The dialog is kept: its range was raised to 3-3, past the one page there is.
    EXPECT_EQ(to->value(), 3);
    // The raised range prints a first page with no text lines on it.
    EXPECT_TRUE(test::TextLines(test::PdfPages(pdf).at(0)).empty());
}

TEST_F(PrintCommands, PrintModeWithoutAPrinterSaysSoAndEnds)
{
    // A machine with a printer would print instead of failing, so the test is skipped there.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer, which print mode would use";
    // Returns false, and the last scripted prompt is the error message.
    EXPECT_FALSE(form->ProcessCommandLine({ QStringLiteral("-p") }));
    ASSERT_FALSE(scripted.transcript().empty());
    const PromptRecord& shown = scripted.transcript().back();
    EXPECT_EQ(shown.messageKind, MessageKind::Error);
    EXPECT_EQ(shown.text, "The printer could not start the document");
    EXPECT_TRUE(form->isEnabled());
}

} // namespace
} // namespace vesk
