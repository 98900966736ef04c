#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPainter;
class QScrollArea;

// The "Print Preview" window: the pages of a printout one or two at a time, whole or zoomed to
// the window's width, with the printable and print areas outlined on request. Pages are laid out
// only as far as the pages shown and the one after them. exec() gives Accepted for Print and
// Rejected for Close.
namespace vesk {

class TKPreviewPages;
class TPrintPages;

class TPrintPreview : public QDialog {
public:
    explicit TPrintPreview(QWidget* parent = nullptr);
    ~TPrintPreview() override;

    // The printout stays the caller's; it has measured the printer already, so that a page setup
    // without room fails before the window shows.
    void SetPrintout(TPrintPages& printout);

    std::int32_t CurrentPage() const { return currentPage_; }
    bool Zoomed() const { return zoomed_; }
    bool TwoPages() const { return twoPages_; }

    void GoToPage(std::int32_t n);
    void Next() { Command([this] { GoToPage(currentPage_ + 1); }); }
    void Previous() { Command([this] { GoToPage(currentPage_ - 1); }); }
    void OnePage();
    void TwoPage();
    void ZoomIn();
    void ZoomOut();
    void ToggleMargins();

    // Box 0 shows the current page, box 1 the page after it. A box paints only a page rendered
    // already, so painting never lays out (GoToPage does).
    void PaintBox(int box, QPainter& painter, const QRect& rect);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command(const std::function<void()>& command);
    void LayoutBoxes();
    void UpdateButtons();

    TPrintPages* printout_ = nullptr;
    std::unique_ptr<TKPreviewPages> previewPages_;
    std::int32_t currentPage_ = 1;
    bool zoomed_ = false;
    bool twoPages_ = false;
    bool busy_ = false;

    QLabel* pageLabel_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* sheet_ = nullptr;
    QWidget* boxes_[2] = {};
    QAction* next_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* onePage_ = nullptr;
    QAction* twoPagesAction_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* margins_ = nullptr;
};

} // namespace vesk
