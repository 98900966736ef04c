#pragma once

#include <cstdint>

// Page geometry in twips (1/1440 inch) and its conversion to and from a device's pixels.
namespace vesk {

// A rectangle given by its edges, the right and bottom edges lying just outside it as in a
// device rectangle: a print area from 2160 to 10080 is 7920 twips wide.
struct TKRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TKRect&, const TKRect&) = default;
};

// 32-bit arithmetic truncating toward zero, so that a length converts to the same pixels (and
// back to the same twips) on every machine that prints a document.
constexpr std::int32_t TwipsToDevice(std::int32_t twips, std::int32_t pixelsPerInch)
{
    return twips * pixelsPerInch / 1440;
}

constexpr std::int32_t DeviceToTwips(std::int32_t pixels, std::int32_t pixelsPerInch)
{
    return pixels * 1440 / pixelsPerInch;
}

} // namespace vesk
