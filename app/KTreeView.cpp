#include "app/KTreeView.h"

#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolTip>
#include <memory>

namespace vesk {

TKTreeView::TKTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    // Every row has the same height, which spares the view measuring 100,000 rows.
    setUniformRowHeights(true);
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Hints follow the mouse without a button pressed.
    setMouseTracking(true);
    setAutoScroll(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

void TKTreeView::cut()
{
    emit OnCut();
}

void TKTreeView::copy()
{
    emit OnCopy();
}

void TKTreeView::paste()
{
    emit OnPaste();
}

void TKTreeView::clear()
{
    emit OnDelete();
}

// The item views copy an item's text on their own; here the clipboard keys mean whole notes,
// and Delete deletes one as the desktop's outlines do.
void TKTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Cut)
        cut();
    else if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::Paste)
        paste();
    else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        clear();
    else
        return QTreeView::keyPressEvent(event);
    event->accept();
}

void TKTreeView::mouseMoveEvent(QMouseEvent* event)
{
    HintFor(indexAt(event->position().toPoint()));
    QTreeView::mouseMoveEvent(event);
}

void TKTreeView::HintFor(const QModelIndex& item)
{
    if (item == hintItem_)
        return;
    QToolTip::hideText();
    hintItem_ = item;
    QString hint;
    if (item.isValid())
        emit GetHint(item, hint);
    // No hint, or no item under the mouse, leaves no tooltip rather than the last item's.
    setToolTip(hint);
}

bool TKTreeView::viewportEvent(QEvent* event)
{
    // Tooltips arrive at the viewport, which has none of its own.
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), viewport(), visualRect(hintItem_));
        return true;
    }
    return QTreeView::viewportEvent(event);
}

// The dragged item is the current one, made so by the press that began the drag. The drag
// removes nothing when it ends, whatever the drop did.
void TKTreeView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex item = currentIndex();
    if (!item.isValid() || !(item.flags() & Qt::ItemIsDragEnabled) || !(supportedActions & Qt::MoveAction))
        return;
    std::unique_ptr<QMimeData> data(model()->mimeData({ item }));
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    const QIcon icon = item.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16), devicePixelRatioF()));
    draggedItem_ = item;
    ExecDrag(*drag);
    draggedItem_ = QPersistentModelIndex();
}

Qt::DropAction TKTreeView::ExecDrag(QDrag& drag)
{
    return drag.exec(Qt::MoveAction);
}

// While dragging, every position is accepted; the drop decides what counts.
void TKTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    QTreeView::dragEnterEvent(event);
    setState(QAbstractItemView::DraggingState);
    event->acceptProposedAction();
}

void TKTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // The view scrolls near its edges and marks the target; its own refusals do not count.
    QTreeView::dragMoveEvent(event);
    event->acceptProposedAction();
}

void TKTreeView::dropEvent(QDropEvent* event)
{
    QModelIndex target = indexAt(event->position().toPoint());
    DropPlace place = DropPlace::OnItem;
    switch (dropIndicatorPosition()) {
    case AboveItem:
        place = DropPlace::BeforeItem;
        break;
    case BelowItem:
        // The line under an expanded row with children is the one above its first child.
        if (isExpanded(target) && model()->hasChildren(target)) {
            target = model()->index(0, 0, target);
            place = DropPlace::BeforeItem;
        } else {
            place = DropPlace::AfterItem;
        }
        break;
    default:
        break;
    }
    const QModelIndex dragged = draggedItem_;
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    // Only a drag begun in this tree counts: the one whose loop is running in startDrag.
    if (!dragged.isValid()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit NoteDropped(dragged, target, place);
}

} // namespace vesk
