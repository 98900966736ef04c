/*
 * Answers the printout engine's questions from the QPrinter. Each page query reads the printer's
 * current page layout in pixels at the printer's resolution.
 */
#include "printqt/QtPrinter.h"

#include <QPageLayout>
#include <QPrinter>

namespace vesk {

std::int32_t TQtPrinter::PixelsPerInchX() const
{
    return printer_.logicalDpiX();
}

std::int32_t TQtPrinter::PixelsPerInchY() const
{
    return printer_.logicalDpiY();
}

TPoint TQtPrinter::PhysicalPageSize() const
{
    const QRect sheet = printer_.pageLayout().fullRectPixels(printer_.resolution());
    return { sheet.width(), sheet.height() };
}

TPoint TQtPrinter::PhysicalOffset() const
{
    // The painter's origin is the corner of the page layout's paint rectangle.
    const QRect printable = printer_.pageLayout().paintRectPixels(printer_.resolution());
    return { printable.left(), printable.top() };
}

void TQtPrinter::SetLandscape(bool landscape)
{
    // PhysicalPageSize and PhysicalOffset read the page layout anew on each call, so after this
    // they report the turned sheet.
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace vesk
