#pragma once

#include "print/KPrintCanvas.h"

#include <QFont>
#include <QPen>

class QPainter;
class QPaintDevice;

// A page's canvas on a QPainter, measuring with the printer: the painter may draw on the
// printer itself or record a page for the preview, and text lays out alike in both.
namespace vesk {

class TQtPrintCanvas : public IKPrintCanvas {
public:
    // The painter's coordinates are the printer's pixels.
    TQtPrintCanvas(QPainter& painter, QPaintDevice& printer);

    void SetFont(const TVFont& font) override;
    void SetTransparent() override;
    std::int32_t TextHeight(std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;
    std::int32_t FitCount(std::string_view text, std::int32_t width) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;

    QPainter& Painter() const { return painter_; }
    QPaintDevice& Printer() const { return printer_; }

    // The font at the size it has on the printer, whatever device the painter is on.
    static QFont PrinterFont(const TVFont& font, const QPaintDevice& printer);

private:
    QPainter& painter_;
    QPaintDevice& printer_;
    QFont font_;
    QPen pen_;
};

} // namespace vesk
