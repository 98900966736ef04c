#pragma once

#include "print/KPrinter.h"

class QPrinter;

// The printout engine's view of a QPrinter: its resolution, the sheet and the printable origin
// of its page layout.
namespace vesk {

class TQtPrinter : public IKPrinter {
public:
    explicit TQtPrinter(QPrinter& printer)
        : printer_(printer)
    {
    }

    std::int32_t PixelsPerInchX() const override;
    std::int32_t PixelsPerInchY() const override;
    TPoint PhysicalPageSize() const override;
    TPoint PhysicalOffset() const override;
    void SetLandscape(bool landscape) override;

    QPrinter& Printer() const { return printer_; }

private:
    QPrinter& printer_;
};

} // namespace vesk
