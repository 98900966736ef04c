/*
 * Tests the Print Preview window, which the command shows modally. The Preview helper hands the
 * TPrintPreview to a test action and then closes it with BClose if the action left it open.
 * AddPages writes a setup of one note per page, so the page count follows the note count. The
 * tests cover page labels and Next/Previous enablement, the two-page pair, zoom fitting the width,
 * and margin outlines read from a grabbed image of the page. They also cover the main window
 * hiding and taking back the preview's geometry, a setup with no room refused beforehand, and
 * Print opening the Print dialog.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "app/dialogs/PrintPreview.h"
#include "print/PageSetup.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScrollArea>

// The Print Preview command and its window: paging, two pages, zoom, margins, the main window
// stepping aside while the preview shows, and Print from the preview.
namespace vesk {
namespace {

using testing::ClickButton;
using testing::WhenModal;

class PrintPreviewTest : public MainFormFixture {
protected:
    // One page per note, the document's root first.
    void AddPages(int pages)
    {
        // Counting from 1 because the root is the first page: AddPages(5) adds four notes.
        for (int i = 1; i < pages; ++i)
            addNote("Note " + std::to_string(i), false);
        TPageSetup setup;
        setup.OneNotePerPage = true;
        // Written straight into the document's properties, without the dialog.
        setup.Write(document().Properties());
    }

    // Runs the preview command and acts on its window while it shows.
    void Preview(const std::function<void(TPrintPreview&)>& act)
    {
        bool shown = false;
        WhenModal([&](QWidget* modal) {
            auto* preview = dynamic_cast<TPrintPreview*>(modal);
            ASSERT_NE(preview, nullptr);
            shown = true;
            act(*preview);
            // A test that closed the window itself, as with the close box, needs no BClose.
            if (preview->isVisible())
                preview->findChild<QAction*>("BClose")->trigger();
        });
        form->Run(CommandId::FilePrintPreview);
        EXPECT_TRUE(shown);
    }
};

// Looks up controls by object name; the lookup gives null for a name the window lacks.
QString Label(const TPrintPreview& preview)
{
    return preview.findChild<QLabel*>("CPageLabel")->text();
}

bool Enabled(const TPrintPreview& preview, const char* action)
{
    return preview.findChild<QAction*>(action)->isEnabled();
}

void Trigger(const TPrintPreview& preview, const char* action)
{
    preview.findChild<QAction*>(action)->trigger();
}

TEST_F(PrintPreviewTest, PagesStepToTheEndsAndTwoPagesStepBackFromTheLast)
{
    AddPages(5);
    Preview([](TPrintPreview& preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
        EXPECT_EQ(Label(preview), QStringLiteral("Page 1"));
        EXPECT_FALSE(Enabled(preview, "BPrevious"));
        EXPECT_TRUE(Enabled(preview, "BNext"));
        // Four steps from page 1 reach page 5.
        for (int i = 0; i < 4; ++i)
            Trigger(preview, "BNext");
        EXPECT_EQ(Label(preview), QStringLiteral("Page 5"));
        EXPECT_FALSE(Enabled(preview, "BNext"));
        EXPECT_TRUE(Enabled(preview, "BPrevious"));
        // Past the end nothing changes.
        preview.GoToPage(6);
        // Asking for page 6 of five leaves the label at page 5.
        EXPECT_EQ(Label(preview), QStringLiteral("Page 5"));

        // From the last page, two-page mode shows the pair ending there, 4-5.
        Trigger(preview, "BTwoPages");
        EXPECT_EQ(Label(preview), QStringLiteral("Page 4-5"));
        EXPECT_FALSE(Enabled(preview, "BNext"));
        // Previous moves the pair back by a single page, to 3-4.
        Trigger(preview, "BPrevious");
        EXPECT_EQ(Label(preview), QStringLiteral("Page 3-4"));
        EXPECT_TRUE(Enabled(preview, "BNext"));
        // Back in one-page mode, the first page of the pair stays.
        Trigger(preview, "BOnePage");
        EXPECT_EQ(Label(preview), QStringLiteral("Page 3"));
    });
}

TEST_F(PrintPreviewTest, AOnePagePrintoutHasNeitherNextNorPreviousAndShowsNoPair)
{
    // AddPages(1) adds no notes, so only the root page exists.
    AddPages(1);
    Preview([](TPrintPreview& preview) {
        EXPECT_FALSE(Enabled(preview, "BNext"));
        EXPECT_FALSE(Enabled(preview, "BPrevious"));
        // Two-page mode is on, yet with one page the label still names a single page.
        Trigger(preview, "BTwoPages");
        EXPECT_TRUE(preview.TwoPages());
        EXPECT_EQ(Label(preview), QStringLiteral("Page 1"));
        EXPECT_EQ(preview.CurrentPage(), 1);
        EXPECT_FALSE(Enabled(preview, "BNext"));
    });
}

TEST_F(PrintPreviewTest, ZoomFitsTheWidthAndLeavesTwoPagesFirst)
{
    AddPages(3);
    Preview([](TPrintPreview& preview) {
        const QWidget* viewport = preview.findChild<QScrollArea*>()->viewport();
        const QList<QWidget*> boxes = viewport->findChildren<QWidget*>(Qt::FindChildrenRecursively);
        // Visible page boxes only, leaving out the viewport's direct children, which hold the
        // boxes.
        const auto visibleBoxes = [&] {
            QList<QRect> shown;
            for (QWidget* box : boxes)
                if (box->isVisible() && box->parentWidget() != viewport)
                    shown.push_back(box->geometry());
            return shown;
        };
        QList<QRect> shown = visibleBoxes();
        ASSERT_EQ(shown.size(), 1);
        // A single page fits the viewport height, less 30 pixels.
        EXPECT_EQ(shown[0].height(), viewport->height() - 30);

        Trigger(preview, "BTwoPages");
        shown = visibleBoxes();
        ASSERT_EQ(shown.size(), 2);
        // The two pages are the same size, the first wholly left of the second.
        EXPECT_EQ(shown[0].size(), shown[1].size());
        EXPECT_LT(shown[0].right(), shown[1].left());

        // Zooming in leaves two-page mode, checks One Page, returns to page 1 and fits the
        // viewport width instead.
        Trigger(preview, "BZoomIn");
        EXPECT_TRUE(preview.Zoomed());
        EXPECT_FALSE(preview.TwoPages());
        EXPECT_TRUE(preview.findChild<QAction*>("BOnePage")->isChecked());
        EXPECT_EQ(Label(preview), QStringLiteral("Page 1"));
        shown = visibleBoxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].width(), viewport->width() - 30);
        // Fitted to the width, the portrait page is taller than it is wide.
        EXPECT_GT(shown[0].height(), shown[0].width());

        Trigger(preview, "BZoomOut");
        EXPECT_FALSE(preview.Zoomed());
        const QRect whole = visibleBoxes()[0];
        EXPECT_EQ(whole.height(), viewport->height() - 30);

        // A resized window lays the page out anew, keeping the paper's aspect.
        preview.resize(preview.width() + 200, preview.height() + 300);
        // Lets the layout follow the resize before the boxes are measured.
        QApplication::processEvents();
        const QRect resized = visibleBoxes()[0];
        EXPECT_GT(resized.height(), whole.height());
        EXPECT_EQ(resized.height(), viewport->height() - 30);
        // Width over height stays within 0.01 of what it was, and the page stays centered.
        EXPECT_NEAR(double(resized.width()) / resized.height(), double(whole.width()) / whole.height(), 0.01);
        EXPECT_NEAR(resized.center().x(), viewport->width() / 2, 1);
    });
}

TEST_F(PrintPreviewTest, MarginsOutlineThePrintableAreaGreenAndThePrintAreaRedAroundTheText)
{
    // With header and footer empty, the title is the only dark ink.
    settings->Header.clear();
    settings->Footer.clear();
    addNote("A title that runs along the top of the print area", false);
    Preview([](TPrintPreview& preview) {
        // A fixed window size gives the grabbed page enough pixels to measure.
        preview.resize(900, 1100);
        QApplication::processEvents();
        Trigger(preview, "BMargins");
        // The last visible child is taken as the page box.
        QWidget* box = nullptr;
        for (QWidget* child : preview.findChild<QScrollArea*>()->widget()->findChildren<QWidget*>())
            if (child->isVisible())
                box = child;
        ASSERT_NE(box, nullptr);
        const QImage page = box->grab().toImage();
        QRect red;
        QRect green;
        QRect ink;
        // Inside the black frame of the sheet.
        for (int y = 1; y < page.height() - 1; ++y)
            for (int x = 1; x < page.width() - 1; ++x) {
                // Exact red and exact green pixels are sorted out first; any other pixel darker
                // than 128 lightness counts as ink. Each set grows into its bounding rectangle.
                const QColor c = page.pixelColor(x, y);
                if (c == Qt::red)
                    red |= QRect(x, y, 1, 1);
                else if (c == Qt::green)
                    green |= QRect(x, y, 1, 1);
                else if (c.lightness() < 128)
                    ink |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(red.isEmpty());
        ASSERT_FALSE(green.isEmpty());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(green.contains(red)) << "printable area must hold the print area";
        EXPECT_TRUE(red.contains(ink)) << "the text lies inside the print area";
        // The title starts at the print area's corner.
        EXPECT_LE(ink.left() - red.left(), 4);
        EXPECT_LE(ink.top() - red.top(), 6);

        // Margins off again: the red corner is gone.
        Trigger(preview, "BMargins");
        EXPECT_FALSE(box->grab().toImage().pixelColor(red.topLeft()) == Qt::red);
    });
}

TEST_F(PrintPreviewTest, TheMainWindowStepsAsideAndTakesBackThePreviewsBounds)
{
    AddPages(1);
    form->setGeometry(80, 90, 700, 500);
    QApplication::processEvents();
    const QRect before = form->geometry();
    const QRect moved(120, 130, 760, 560);
    Preview([&](TPrintPreview& preview) {
        QApplication::processEvents();
        // The preview opens at the main window's bounds while the main window is hidden.
        EXPECT_EQ(preview.geometry(), before);
        EXPECT_FALSE(form->isVisible());
        preview.setGeometry(moved);
        // With its close box.
        preview.close();
    });
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    // The main window comes back at the bounds the preview had when closed.
    EXPECT_EQ(form->geometry(), moved);
}

TEST_F(PrintPreviewTest, APageSetupWithoutRoomIsReportedBeforeAnythingShows)
{
    TPageSetup setup;
    // Left and right margins of 5760 twips each leave no print area.
    setup.Margins = { 5760, 1440, 5760, 1440 };
    setup.Write(document().Properties());
    // No handler is set, since no preview should appear; the refusal goes to the scripted prompts
    // instead.
    form->Run(CommandId::FilePrintPreview);
    QApplication::processEvents();
    ASSERT_FALSE(scripted.transcript().empty());
    EXPECT_EQ(scripted.transcript().back().text, "Print Area too small - try reducing margins");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PrintPreviewTest, PrintInThePreviewOpensThePrintDialogAfterItCloses)
{
    AddPages(2);
    bool printDialog = false;
    // The nested handler, bound to the preview, catches the Print dialog that BPrint leads to and
    // checks that no preview is still visible by then.
    WhenModal([&](QWidget* preview) {
        WhenModal(
            [&](QWidget* dialog) {
                printDialog = true;
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print"));
                for (QWidget* window : QApplication::topLevelWidgets())
                    EXPECT_FALSE(window->isVisible() && dynamic_cast<TPrintPreview*>(window));
                ClickButton(dialog, QDialogButtonBox::Cancel);
            },
            preview);
        preview->findChild<QAction*>("BPrint")->trigger();
    });
    form->Run(CommandId::FilePrintPreview);
    EXPECT_TRUE(printDialog);
}

} // namespace
} // namespace vesk
