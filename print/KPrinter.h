#pragma once

#include "util/BaseUtil.h"

#include <cstdint>

// What the printout engine asks of a printer, in the printer's own pixels.
namespace vesk {

class IKPrinter {
public:
    virtual ~IKPrinter() = default;

    virtual std::int32_t PixelsPerInchX() const = 0;
    virtual std::int32_t PixelsPerInchY() const = 0;
    // The whole sheet.
    virtual TPoint PhysicalPageSize() const = 0;
    // Where the printable area begins, measured from the sheet's corner. Drawing coordinates
    // have their origin there.
    virtual TPoint PhysicalOffset() const = 0;
    virtual void SetLandscape(bool landscape) = 0;
};

} // namespace vesk
