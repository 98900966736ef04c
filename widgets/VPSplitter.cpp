/*
 * Builds a two-pane splitter whose panes sit inside holder widgets, so each pane's margin is
 * enforced as its holder's minimum size. Setting a pane or changing the orientation splits the
 * room in halves once both panes exist. If the splitter is not visible yet, that split is
 * remembered in halvesPending_ and made again in showEvent. firstSize_ follows the first pane's
 * size, whether set here or dragged by the user. Position reads firstSize_ before the splitter is
 * shown and the handle's geometry after.
 */
#include "widgets/VPSplitter.h"

#include <QVBoxLayout>
#include <algorithm>

namespace vesk {

namespace {

// No margins or spacing, so a pane fills its holder exactly and the holder's minimum size alone
// limits it.
QWidget* NewHolder()
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return holder;
}

} // namespace

TVPSplitter::TVPSplitter(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
{
    setHandleWidth(BarThickness);
    // A pane squeezed to nothing could not be given room again; the margins are the limits.
    setChildrenCollapsible(false);
    // The bar follows the mouse as an outline and the panes change once, when it is let go.
    setOpaqueResize(false);
    addWidget(NewHolder());
    addWidget(NewHolder());
    // The first pane keeps its size when the window is resized; the second takes the rest.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    ApplyMargins();
    // A drag by the user records the new size and drops any pending halving, so a later show does
    // not undo it.
    connect(this, &QSplitter::splitterMoved, this, [this] {
        firstSize_ = sizes().value(0);
        halvesPending_ = false;
    });
}

QWidget* TVPSplitter::Holder(int index) const
{
    return widget(index);
}

void TVPSplitter::SetLeftTopControl(QWidget* control)
{
    SetPane(0, leftTop_, control);
}

void TVPSplitter::SetRightBottomControl(QWidget* control)
{
    SetPane(1, rightBottom_, control);
}

void TVPSplitter::SetPane(int index, QWidget*& pane, QWidget* control)
{
    if (control == pane)
        return;
    QWidget* holder = Holder(index);
    if (pane) {
        holder->layout()->removeWidget(pane);
        // The replaced pane leaves without a parent and the caller owns it again.
        pane->setParent(nullptr);
    }
    pane = control;
    if (pane)
        holder->layout()->addWidget(pane);
    SplitInHalves();
}

void TVPSplitter::SetLeftTopMargin(int margin)
{
    leftTopMargin_ = std::max(margin, 0);
    ApplyMargins();
}

void TVPSplitter::SetRightBottomMargin(int margin)
{
    rightBottomMargin_ = std::max(margin, 0);
    ApplyMargins();
}

void TVPSplitter::ApplyMargins()
{
    // soVertical is a vertical bar with panes side by side, so the margins limit widths.
    const bool sideBySide = orientation_ == soVertical;
    Holder(0)->setMinimumSize(sideBySide ? QSize(leftTopMargin_, 0) : QSize(0, leftTopMargin_));
    Holder(1)->setMinimumSize(sideBySide ? QSize(rightBottomMargin_, 0) : QSize(0, rightBottomMargin_));
}

void TVPSplitter::SetOrientation(TSplitOrientation orientation)
{
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    setOrientation(orientation == soVertical ? Qt::Horizontal : Qt::Vertical);
    ApplyMargins();
    SplitInHalves();
}

void TVPSplitter::SplitInHalves()
{
    if (!leftTop_ || !rightBottom_)
        return;
    // With an extent of 404, the bar's leading edge is 404/2 - 4/2 = 200, giving sizes of 200 and
    // 404 - 4 - 200 = 200.
    ApplyFirstSize(LimitBarEdge(Extent() / 2 - BarThickness / 2));
    halvesPending_ = !LaidOut();
}

void TVPSplitter::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    if (halvesPending_)
        SplitInHalves();
}

int TVPSplitter::Extent() const
{
    const QRect area = contentsRect();
    return orientation_ == soVertical ? area.width() : area.height();
}

bool TVPSplitter::LaidOut() const
{
    return isVisible();
}

int TVPSplitter::LimitBarEdge(int edge) const
{
    edge = std::max(edge, leftTopMargin_);
    if (LaidOut())
        edge = std::min(edge, Extent() - BarThickness - rightBottomMargin_);
    return std::max(edge, 0);
}

void TVPSplitter::ApplyFirstSize(int size)
{
    firstSize_ = size;
    setSizes({ size, std::max(Extent() - BarThickness - size, 0) });
}

int TVPSplitter::Position() const
{
    const QRect area = contentsRect();
    // Before the splitter is shown the handle has no real geometry, so firstSize_ of 200 reports
    // 202.
    if (!LaidOut())
        return firstSize_ + BarThickness / 2;
    const QRect bar = handle(1)->geometry();
    return orientation_ == soVertical ? bar.left() - area.left() + BarThickness / 2
                                      : bar.top() - area.top() + BarThickness / 2;
}

void TVPSplitter::SetPosition(int position)
{
    // An explicit position overrides halves still waiting for the first show.
    halvesPending_ = false;
    ApplyFirstSize(LimitBarEdge(position - BarThickness / 2));
}

} // namespace vesk
