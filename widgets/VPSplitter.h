#pragma once

#include <QSplitter>

// The bar between the outline and the editor. The first pane keeps the size the user gave it
// while the window is resized and the second pane takes what is left; neither pane gets smaller
// than its margin, so the bar can always be seen and grabbed again.
namespace vesk {

class TVPSplitter : public QSplitter {
    Q_OBJECT
public:
    enum TSplitOrientation {
        soVertical = 0, // a vertical bar, panes side by side
        soHorizontal = 1 // a horizontal bar, panes one above the other
    };
    static constexpr int BarThickness = 4;

    explicit TVPSplitter(QWidget* parent = nullptr);

    // Each pane lives in a holder of the splitter's own, so that the margins and not the pane's
    // minimum size hint decide how small it may get. Setting a pane takes ownership of it (a
    // pane it replaces is handed back without a parent); once both are set they are laid out
    // half and half.
    QWidget* LeftTopControl() const noexcept { return leftTop_; }
    void SetLeftTopControl(QWidget* control);
    QWidget* RightBottomControl() const noexcept { return rightBottom_; }
    void SetRightBottomControl(QWidget* control);

    int LeftTopMargin() const noexcept { return leftTopMargin_; }
    void SetLeftTopMargin(int margin);
    int RightBottomMargin() const noexcept { return rightBottomMargin_; }
    void SetRightBottomMargin(int margin);

    TSplitOrientation Orientation() const noexcept { return orientation_; }
    // Lays the panes out afresh, half and half, when the orientation changes.
    void SetOrientation(TSplitOrientation orientation);

    // The centre of the bar in pixels from the splitter's leading edge (left, or top).
    int Position() const;
    // Moves the bar so that its centre is there, as far as the margins allow.
    void SetPosition(int position);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* Holder(int index) const;
    void SetPane(int index, QWidget*& pane, QWidget* control);
    void ApplyMargins();
    void SplitInHalves();
    int Extent() const;
    // The leading edge of the bar for a wanted one, inside the margins. Before the splitter has
    // been laid out at its real size only the leading margin can be applied: the window's size
    // is not known yet, and the layout keeps the second pane's margin once it is.
    int LimitBarEdge(int edge) const;
    void ApplyFirstSize(int size);
    bool LaidOut() const;

    QWidget* leftTop_ = nullptr;
    QWidget* rightBottom_ = nullptr;
    int leftTopMargin_ = 20;
    int rightBottomMargin_ = 20;
    TSplitOrientation orientation_ = soVertical;
    // The first pane's wanted size, which the layout gives it whenever there is room.
    int firstSize_ = 0;
    // Halves asked for before the splitter had its real size, made again once it has.
    bool halvesPending_ = false;
};

} // namespace vesk
