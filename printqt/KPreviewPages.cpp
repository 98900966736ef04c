/*
 * Records preview pages as pictures on demand and paints them scaled into a box. RenderUpTo asks
 * the print pages for successive pages until n exist, and the deque is only ever appended to, so
 * page n sits at index n-1. DrawPage replays that picture at the scaled position of the printer's
 * printable area, clipped to it, and can outline the margins over it.
 */
#include "printqt/KPreviewPages.h"

#include "print/VPrintout.h"
#include "printqt/PrintPages.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace vesk {

namespace {

int Scaled(double length, double scale)
{
    // Halves to even, as the platform's standard rounding does.
    return static_cast<int>(std::nearbyint(length * scale));
}

} // namespace

bool TKPreviewPages::RenderUpTo(std::int32_t n)
{
    // Pages are numbered from 1, so 0 or a negative number is never a page.
    if (n < 1)
        return false;
    while (Count() < n) {
        QPicture page;
        QPainter painter(&page);
        const bool rendered = printout_.RenderNext(painter);
        // The recording is ended before the picture is kept; when no page was rendered, the empty
        // picture is dropped.
        painter.end();
        if (!rendered)
            return false;
        pageImages_.push_back(std::move(page));
        QCoreApplication::processEvents();
    }
    return true;
}

void TKPreviewPages::DrawPage(std::int32_t n, QPainter& painter, const QRect& box)
{
    if (!RenderUpTo(n))
        return;
    const TKPrintout& printout = printout_.Printout();
    const QPrinter& printer = printout_.Printer();
    const double paperWidth = TwipsToDevice(printout.PaperSize().X, printout.PixelsX());
    // The scale maps device units to box pixels. Paper 5100 units wide shown in a box 510 pixels
    // wide gives 0.1.
    const double scale = box.width() / paperWidth;

    painter.save();
    painter.translate(box.topLeft());
    painter.setPen(QPen(Qt::black));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, box.width() - 1, box.height() - 1);

    // The page was recorded from the printable origin, so it goes at the printable rectangle's
    // scaled offset. A printable left of 100 at scale 0.1 becomes 10.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect pictureRect(Scaled(printable.left(), scale), Scaled(printable.top(), scale),
        Scaled(printable.width(), scale), Scaled(printable.height(), scale));
    painter.save();
    painter.setClipRect(pictureRect);
    painter.translate(pictureRect.topLeft());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, pageImages_[static_cast<std::size_t>(n - 1)]);
    // Restoring here drops the clip and scale before the outlines are drawn in box pixels.
    painter.restore();

    if (ShowMargins) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::green, 0, Qt::DashLine));
        painter.drawRect(pictureRect.adjusted(0, 0, -1, -1));
        const TKRect& area = printout.PrintArea();
        // The print area's twips count from the printable origin, as the recording does, so both
        // helpers add pictureRect's corner.
        const auto x = [&](std::int32_t twips) {
            return pictureRect.left() + Scaled(TwipsToDevice(twips, printout.PixelsX()), scale);
        };
        const auto y = [&](std::int32_t twips) {
            return pictureRect.top() + Scaled(TwipsToDevice(twips, printout.PixelsY()), scale);
        };
        painter.setPen(QPen(Qt::red, 0, Qt::DashLine));
        // A rectangle built from two corner points includes both, hence the -1 on the far corner.
        painter.drawRect(QRect(QPoint(x(area.Left), y(area.Top)), QPoint(x(area.Right) - 1, y(area.Bottom) - 1)));
    }
    painter.restore();
}

} // namespace vesk
