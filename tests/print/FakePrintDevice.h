#pragma once

#include "print/KPrintCanvas.h"
#include "print/KPrinter.h"

#include <algorithm>
#include <string>
#include <vector>

// A printer on Letter paper whose pixels are twips, and a canvas with a fixed-pitch font (every
// character 100 twips wide, every line 200 high) that records what is drawn, so that layout
// decisions read back as plain numbers.
namespace vesk::testing {

class FakePrinter : public IKPrinter {
public:
    std::int32_t PixelsPerInchX() const override { return pixelsPerInch; }
    std::int32_t PixelsPerInchY() const override { return pixelsPerInch; }
    TPoint PhysicalPageSize() const override { return pageSize; }
    TPoint PhysicalOffset() const override { return offset; }
    void SetLandscape(bool on) override { landscape = on; }

    std::int32_t pixelsPerInch = 1440;
    TPoint pageSize { 12240, 15840 };
    TPoint offset { 0, 0 };
    bool landscape = false;
};

struct DrawnText {
    std::int32_t x;
    std::int32_t y;
    std::string text;
    std::string font;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

class FakeCanvas : public IKPrintCanvas {
public:
    void SetFont(const TVFont& font) override { fontName = font.Name; }
    void SetTransparent() override { transparent = true; }
    std::int32_t TextHeight(std::string_view) override { return lineHeight; }
    std::int32_t TextWidth(std::string_view text) override
    {
        return static_cast<std::int32_t>(text.size()) * charWidth;
    }
    std::int32_t FitCount(std::string_view text, std::int32_t width) override
    {
        return std::min(static_cast<std::int32_t>(text.size()), width / charWidth);
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        drawn.push_back({ x, y, std::string(text), fontName });
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const DrawnText& each : drawn)
            texts.push_back(each.text);
        return texts;
    }

    std::int32_t charWidth = 100;
    std::int32_t lineHeight = 200;
    std::string fontName;
    bool transparent = false;
    std::vector<DrawnText> drawn;
};

} // namespace vesk::testing
