/*
 * Shows a printout's pages in two painted boxes on a sheet inside a scroll area, driven by a
 * toolbar whose actions go through Command, which drops them while a page is being rendered.
 * GoToPage renders, through TKPreviewPages, up to the pages to be shown, then moves the current
 * page, sets the label and repaints. UpdateButtons renders one page further to decide whether Next
 * is enabled. LayoutBoxes sizes the boxes from the paper's aspect and the viewport, and runs on
 * show, on each viewport resize and on every mode change. Zoomed and two-page modes exclude each
 * other: entering one leaves the other. Before SetPrintout, layout and page changes do nothing.
 */
#include "app/dialogs/PrintPreview.h"

#include "app/dialogs/HelpContext.h"
#include "print/VPrintout.h"
#include "printqt/KPreviewPages.h"
#include "printqt/PrintPages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace vesk {

namespace {

// A white page-sized widget that asks the preview to draw page current+index into it, with index 0
// or 1.
class TPreviewBox : public QWidget {
public:
    TPreviewBox(TPrintPreview& preview, int index, QWidget* parent)
        : QWidget(parent)
        , preview_(preview)
        , index_(index)
    {
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // White comes first, so a box whose page lies past the end stays blank paper.
        painter.fillRect(rect(), Qt::white);
        preview_.PaintBox(index_, painter, rect());
    }

private:
    TPrintPreview& preview_;
    int index_;
};

// Pixels of margin around the boxes and between them.
constexpr int kGap = 15;

} // namespace

TPrintPreview::TPrintPreview(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Print Preview"));
    SetHelpContext(this, hcPrintPreview);
    // The main window is hidden meanwhile: closing the preview's window does not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QToolBar(this);
    // Makes a toolbar action from a theme icon; its text also serves as its tooltip.
    const auto add = [this, tools](const char* name, const char* text, const char* icon) {
        QAction* action = tools->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(QString::fromLatin1(text));
        return action;
    };
    connect(add("BClose", "Close", "window-close"), &QAction::triggered, this, [this] {
        // Going through Command, Close is ignored during a render; reject() makes exec() return
        // Rejected.
        Command([this] { reject(); });
    });
    tools->addSeparator();
    previous_ = add("BPrevious", "Previous Page", "go-previous");
    connect(previous_, &QAction::triggered, this, [this] { Previous(); });
    next_ = add("BNext", "Next Page", "go-next");
    connect(next_, &QAction::triggered, this, [this] { Next(); });
    tools->addSeparator();
    // Makes the pair checkable and exclusive, with the first checked; the first is the one
    // matching the false starting state of twoPages_ or zoomed_.
    const auto group = [this](QAction* first, QAction* second) {
        auto* exclusive = new QActionGroup(this);
        for (QAction* action : { first, second }) {
            action->setCheckable(true);
            exclusive->addAction(action);
        }
        first->setChecked(true);
    };
    onePage_ = add("BOnePage", "One Page", "view-paged");
    twoPagesAction_ = add("BTwoPages", "Two Pages", "view-dual");
    group(onePage_, twoPagesAction_);
    connect(onePage_, &QAction::triggered, this, [this] { OnePage(); });
    connect(twoPagesAction_, &QAction::triggered, this, [this] { TwoPage(); });
    tools->addSeparator();
    zoomIn_ = add("BZoomIn", "Zoom In", "zoom-in");
    zoomOut_ = add("BZoomOut", "Zoom Out", "zoom-out");
    // Zoom Out goes first so it starts checked, since zoomed_ starts false.
    group(zoomOut_, zoomIn_);
    connect(zoomIn_, &QAction::triggered, this, [this] { ZoomIn(); });
    connect(zoomOut_, &QAction::triggered, this, [this] { ZoomOut(); });
    tools->addSeparator();
    margins_ = add("BMargins", "Show/Hide Margins", "show-grid");
    // ToggleMargins sets its checked state from ShowMargins, so the two stay in step.
    margins_->setCheckable(true);
    connect(margins_, &QAction::triggered, this, [this] { ToggleMargins(); });
    tools->addSeparator();
    connect(add("BPrint", "Print", "document-print"), &QAction::triggered, this, [this] {
        // Print ends exec() with Accepted.
        Command([this] { accept(); });
    });
    tools->addSeparator();
    pageLabel_ = new QLabel(QStringLiteral("Page 1"), tools);
    pageLabel_->setObjectName(QStringLiteral("CPageLabel"));
    pageLabel_->setToolTip(QStringLiteral("Displayed Page(s)"));
    pageLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pageLabel_->setMargin(2);
    tools->addWidget(pageLabel_);
    layout->addWidget(tools);

    scrollArea_ = new QScrollArea(this);
    // Has no parent until setWidget below gives it to the scroll area.
    sheet_ = new QWidget;
    for (int i = 0; i < 2; ++i)
        boxes_[i] = new TPreviewBox(*this, i, sheet_);
    // Box 1 shows only in two-page mode; LayoutBoxes keeps its visibility tied to twoPages_.
    boxes_[1]->hide();
    scrollArea_->setWidget(sheet_);
    // Viewport resizes reach eventFilter, which lays the boxes out again.
    scrollArea_->viewport()->installEventFilter(this);
    layout->addWidget(scrollArea_);
    resize(640, 720);
}

TPrintPreview::~TPrintPreview() = default;

void TPrintPreview::SetPrintout(TPrintPages& printout)
{
    printout_ = &printout;
    // A new TKPreviewPages replaces any earlier one, and with it the pages it had rendered.
    previewPages_ = std::make_unique<TKPreviewPages>(printout);
    LayoutBoxes();
}

void TPrintPreview::Command(const std::function<void()>& command)
{
    // busy_ is set only for the span of GoToPage, so a command arriving then is dropped, not
    // queued.
    if (!busy_)
        command();
}

void TPrintPreview::GoToPage(std::int32_t n)
{
    // Guards against re-entry and against running before a printout is set.
    if (busy_ || !previewPages_)
        return;
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page moves only if every page to be shown renders, so in two-page mode n+1 must also
    // render. For n of 0 or less, or when RenderUpTo reports false, the page and label stay as
    // they were.
    if (n > 0 && previewPages_->RenderUpTo(twoPages_ ? n + 1 : n)) {
        currentPage_ = n;
        pageLabel_->setText(twoPages_ ? QStringLiteral("Page %1-%2").arg(n).arg(n + 1) : QStringLiteral("Page %1").arg(n));
    }
    // Both boxes repaint even when the page did not change, so a margins or layout change shows at
    // once.
    boxes_[0]->update();
    boxes_[1]->update();
    UpdateButtons();
    // The cursor is restored before busy_ clears, so a command that runs next starts with a normal
    // cursor.
    QApplication::restoreOverrideCursor();
    busy_ = false;
}

void TPrintPreview::UpdateButtons()
{
    // Renders one page ahead to know whether there is a next page (or pair).
    next_->setEnabled(previewPages_->RenderUpTo(currentPage_ + (twoPages_ ? 2 : 1)));
    // Previous is enabled from page 2 on.
    previous_->setEnabled(currentPage_ >= 2);
}

void TPrintPreview::OnePage()
{
    Command([this] {
        // Already in one-page mode, so nothing changes.
        if (!twoPages_)
            return;
        twoPages_ = false;
        LayoutBoxes();
        // GoToPage refreshes the label and Next for one page shown instead of two.
        GoToPage(currentPage_);
    });
}

void TPrintPreview::TwoPage()
{
    Command([this] {
        if (twoPages_)
            return;
        // Two pages cannot show zoomed, so zoom is left first and its button moved to Zoom Out.
        if (zoomed_) {
            zoomed_ = false;
            zoomOut_->setChecked(true);
        }
        twoPages_ = true;
        // Checked here too, because TwoPage is public and may be called without its action.
        twoPagesAction_->setChecked(true);
        // At the last page, step back so that a pair shows.
        if (currentPage_ == previewPages_->Count() && currentPage_ > 1)
            --currentPage_;
        LayoutBoxes();
        GoToPage(currentPage_);
    });
}

void TPrintPreview::ZoomIn()
{
    Command([this] {
        if (zoomed_)
            return;
        // Checked here too, because ZoomIn is public and may be called without its action.
        zoomIn_->setChecked(true);
        const bool leftTwoPages = twoPages_;
        if (twoPages_) {
            twoPages_ = false;
            onePage_->setChecked(true);
        }
        zoomed_ = true;
        LayoutBoxes();
        // The label and Next follow the one page shown now.
        if (leftTwoPages)
            GoToPage(currentPage_);
    });
}

void TPrintPreview::ZoomOut()
{
    Command([this] {
        if (!zoomed_)
            return;
        zoomed_ = false;
        zoomOut_->setChecked(true);
        // Returns to one whole page; twoPages_ stays false, as zooming had left it.
        LayoutBoxes();
    });
}

void TPrintPreview::ToggleMargins()
{
    Command([this] {
        // Flips the flag that DrawPage reads; the boxes repaint without rendering anything again.
        previewPages_->ShowMargins = !previewPages_->ShowMargins;
        margins_->setChecked(previewPages_->ShowMargins);
        boxes_[0]->update();
        boxes_[1]->update();
    });
}

void TPrintPreview::PaintBox(int box, QPainter& painter, const QRect& rect)
{
    const std::int32_t page = currentPage_ + box;
    // A page past Count draws nothing, leaving the white box.
    if (previewPages_ && page <= previewPages_->Count())
        previewPages_->DrawPage(page, painter, rect);
}

void TPrintPreview::LayoutBoxes()
{
    // Skipped while rendering and before a printout is set.
    if (busy_ || !printout_)
        return;
    const TPoint paper = printout_->Printout().PaperSize();
    const QSize client = scrollArea_->viewport()->size();
    const int cw = client.width();
    const int ch = client.height();
    // Lengths along the paper's other side, keeping its aspect (integer division).
    const auto heightFor = [&paper](int width) { return static_cast<int>(std::int64_t { width } * paper.Y / paper.X); };
    const auto widthFor = [&paper](int height) { return static_cast<int>(std::int64_t { height } * paper.X / paper.Y); };
    QRect first;
    QRect second;
    // Zoomed, the page fills the viewport width less the gaps and may be taller than the viewport,
    // so the sheet scrolls vertically.
    if (zoomed_) {
        const int width = cw - 2 * kGap;
        first = QRect(kGap, kGap, width, heightFor(width));
    } else if (!twoPages_) {
        // One whole page fits the viewport height and is centred horizontally.
        const int height = ch - 2 * kGap;
        const int width = widthFor(height);
        first = QRect(cw / 2 - width / 2, kGap, width, height);
    } else {
        const int height = ch - 2 * kGap;
        const int half = cw / 2 - 2 * kGap;
        const int width = widthFor(height);
        // Two pages each get half the width. If the height-fitted page fits in a half, it is
        // centred in it at cw/4; otherwise it is fitted to the half width and centred vertically.
        // Example: cw 1000 and ch 720 on 2100×2970 paper give height 690, half 470 and width 487,
        // which is over 470, so the box is 470×664 at top 360-332 = 28.
        if (width <= half) {
            first = QRect(cw / 4 - width / 2, kGap, width, height);
        } else {
            const int smaller = heightFor(half);
            first = QRect(kGap, ch / 2 - smaller / 2, half, smaller);
        }
        // The second box is the first shifted right by half the viewport.
        second = first.translated(cw / 2, 0);
    }
    boxes_[0]->setGeometry(first);
    boxes_[1]->setGeometry(second);
    boxes_[0]->show();
    boxes_[1]->setVisible(twoPages_);
    // In one-page mode second is a null rect, and the union is just first.
    const QRect used = first.united(second);
    // The sheet is at least the viewport and grows to the boxes plus a gap, so scrollbars appear
    // only when the boxes overflow.
    sheet_->resize(std::max(cw, used.right() + kGap), std::max(ch, used.bottom() + kGap));
}

void TPrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Laid out after the base show, once the viewport has its size.
    LayoutBoxes();
    // A window restored from its icon keeps its page.
    if (!event->spontaneous())
        GoToPage(1);
}

bool TPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only a resize of the viewport triggers a new layout; every event still goes on to the base
    // filter.
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize)
        LayoutBoxes();
    return QDialog::eventFilter(watched, event);
}

} // namespace vesk
