#pragma once

#include <QPicture>
#include <cstdint>
#include <deque>

class QPainter;
class QRect;

// The pages of a preview: each page is laid out the first time it is needed and kept as a
// recorded picture, so that repainting a page or going back to it replays the picture without
// any layout.
namespace vesk {

class TPrintPages;

class TKPreviewPages {
public:
    explicit TKPreviewPages(TPrintPages& printout)
        : printout_(printout)
    {
    }

    // The pages rendered so far.
    std::int32_t Count() const { return static_cast<std::int32_t>(pageImages_.size()); }
    // True when page n exists, rendering it and the missing pages before it. Pending events run
    // after each page, so a caller guards itself against re-entry.
    bool RenderUpTo(std::int32_t n);
    // Paints page n scaled into the box (a framed white sheet), with the printable area (green)
    // and the print area (red) outlined when ShowMargins is set. Nothing for a page past the end.
    void DrawPage(std::int32_t n, QPainter& painter, const QRect& box);

    bool ShowMargins = false;

private:
    TPrintPages& printout_;
    std::deque<QPicture> pageImages_;
};

} // namespace vesk
