/*
 * Implements the engine's canvas on a QPainter while taking every measurement from QFontMetrics on
 * the printer. The same layout therefore results whether the painter draws on the printer or
 * records a picture. SetFont rebuilds the font at the printer's pixel size and chooses the pen
 * colour. Text goes through FromModelText on every call.
 */
#include "printqt/QtPrintCanvas.h"

#include "core/VUtility.h"
#include "widgets/ModelText.h"
#include "widgets/RichTextDocument.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace vesk {

TQtPrintCanvas::TQtPrintCanvas(QPainter& painter, QPaintDevice& printer)
    : painter_(painter)
    , printer_(printer)
    , font_(PrinterFont(TVFont {}, printer))
    , pen_(Qt::black)
{
}

QFont TQtPrintCanvas::PrinterFont(const TVFont& font, const QPaintDevice& printer)
{
    // A pixel size, not a point size, so that a recording painter on another device keeps the
    // printer's metrics.
    QFont result = RichTextDocument::ToFont(FontToCharFormat(font));
    // The point size times the logical dpi over 72 gives pixels: 10 pt at 600 dpi is 83.33, which
    // becomes 83. The floor of 1 keeps a zero size usable.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * printer.logicalDpiY() / 72.0))));
    return result;
}

void TQtPrintCanvas::SetFont(const TVFont& font)
{
    font_ = PrinterFont(font, printer_);
    // The low byte is red, then green, then blue, so 0x0000FF prints red. System colours print
    // black.
    pen_ = QPen(IsSystemColor(font.Color)
            ? QColor(Qt::black)
            : QColor(font.Color & 0xFF, (font.Color >> 8) & 0xFF, (font.Color >> 16) & 0xFF));
}

void TQtPrintCanvas::SetTransparent()
{
    painter_.setBackgroundMode(Qt::TransparentMode);
}

std::int32_t TQtPrintCanvas::TextHeight(std::string_view)
{
    // The result is the font's line height, whatever the text.
    return QFontMetrics(font_, &printer_).height();
}

std::int32_t TQtPrintCanvas::TextWidth(std::string_view text)
{
    return QFontMetrics(font_, &printer_).horizontalAdvance(FromModelText(text));
}

std::int32_t TQtPrintCanvas::FitCount(std::string_view text, std::int32_t width)
{
    const QString shown = FromModelText(text);
    const QFontMetrics metrics(font_, &printer_);
    // The longest prefix whose advance fits; advances grow with the prefix.
    int low = 0;
    int high = static_cast<int>(shown.size());
    while (low < high) {
        // Rounding the middle up lets low move each time. For "abcd" where two characters fit:
        // middle 2 fits, middle 3 does not, and 2 is returned.
        const int middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(shown, middle) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void TQtPrintCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    painter_.setFont(font_);
    painter_.setPen(pen_);
    // Qt draws text on its baseline, so the ascent is added to put y at the line's top.
    painter_.drawText(x, y + QFontMetrics(font_, &printer_).ascent(), FromModelText(text));
}

} // namespace vesk
