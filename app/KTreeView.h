#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class QDrag;

// The outline control: a tree view whose clipboard commands, item hints and drops are handed to
// its owner as signals. It never changes its model itself: a dropped note is reported, and the
// owner decides whether and where it moves.
namespace vesk {

class TKTreeView : public QTreeView {
    Q_OBJECT

public:
    // Where a drop lands, as the drop indicator showed it: on the target row, or on the line
    // before or after it. The line below an expanded row with children is before its first child.
    enum class DropPlace { OnItem, BeforeItem, AfterItem };
    Q_ENUM(DropPlace)

    explicit TKTreeView(QWidget* parent = nullptr);

    // Scrolling while something is dragged above or below the visible items.
    bool AutoScroll() const { return hasAutoScroll(); }
    void SetAutoScroll(bool on) { setAutoScroll(on); }

public slots:
    // The Edit commands while the tree has the focus: each only raises its signal.
    void cut();
    void copy();
    void paste();
    void clear();

signals:
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnDelete();
    // Asked when the mouse moves onto another item; a hint given becomes the tree's tooltip.
    void GetHint(const QModelIndex& item, QString& hint);
    // An item dragged within this tree was dropped at place by target (invalid: below the items).
    void NoteDropped(const QModelIndex& dragged, const QModelIndex& target, TKTreeView::DropPlace place);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Runs the platform's drag loop, which delivers the drag and drop events until the drop.
    virtual Qt::DropAction ExecDrag(QDrag& drag);

private:
    void HintFor(const QModelIndex& item);

    // The item the mouse was last over, whose hint is the tooltip.
    QPersistentModelIndex hintItem_;
    // The item of a drag started here, while it lasts.
    QPersistentModelIndex draggedItem_;
};

} // namespace vesk
