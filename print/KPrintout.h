#pragma once

#include "core/VFont.h"
#include "print/KBorder.h"
#include "print/KGeometry.h"
#include "util/BaseUtil.h"
#include "util/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// The page-layout engine under every printout: paper, margins, columns and gutter, header and
// footer, and the text primitives a concrete printout fills its columns with. Every length is in
// twips; device pixels appear only when something is measured or drawn.
//
// Calling order for one run: the settings (SetMargins, SetLandscape, SetColumns, SetGutter,
// the border texts), Prepare, then BeginPage, PrintPage and EndPage for each page, and Finish.
namespace vesk {

class IKPrinter;
class IKPrintCanvas;

class TKPrintout {
public:
    static constexpr std::int32_t kMaxColumns = 12;
    static constexpr std::int32_t kMinimumExtent = 1440;

    TKPrintout(std::string title, std::string fileName, IKPrinter& printer);
    virtual ~TKPrintout() = default;

    TKPrintout(const TKPrintout&) = delete;
    TKPrintout& operator=(const TKPrintout&) = delete;

    virtual TVFont BorderFont() const = 0;
    // Measures the printer and computes the print area and the column width. Raises EPrintout
    // "Print Area too small - try reducing margins" or "Columns too small - try reducing number".
    virtual void Prepare();
    // Starts a page on the canvas and, unless Measuring, draws its header and footer.
    virtual void BeginPage(std::int32_t pageNumber, IKPrintCanvas& canvas);
    virtual bool HasPage(std::int32_t pageNumber) = 0;
    // Fills the columns from left to right until PageDone.
    virtual void PrintPage();
    // Fills ColumnRect().
    virtual void PrintColumn() = 0;
    virtual void EndPage();
    virtual void Finish();

    void SetMargins(const TKRect& margins) { margins_ = margins; }
    void SetLandscape(bool landscape);
    // 1 to 12, else EPrintout "Illegal number of columns" and the old value stays.
    void SetColumns(std::int32_t columns);
    // Not negative, else EPrintout "Illegal gutter value" and the old value stays.
    void SetGutter(std::int32_t gutter);

    const std::string& Title() const { return title_; }
    const std::string& FileName() const { return fileName_; }
    const TKRect& Margins() const { return margins_; }
    std::int32_t Columns() const { return columns_; }
    std::int32_t Gutter() const { return gutter_; }
    std::int32_t PixelsX() const { return pixelsX_; }
    std::int32_t PixelsY() const { return pixelsY_; }
    TPoint PaperSize() const { return paperSize_; }
    TPoint PhysicalOffset() const { return physicalOffset_; }
    // The area for the columns, in drawing coordinates whose origin is the printable origin.
    const TKRect& PrintArea() const { return printArea_; }
    std::int32_t ColumnWidth() const { return columnWidth_; }
    std::int32_t ColumnIndex() const { return columnIndex_; }
    const TKRect& ColumnRect() const { return columnRect_; }
    std::int32_t PageNumber() const { return pageNumber_; }
    TDateTime PrintDate() const { return printDate_; }
    void SetPrintDate(TDateTime date) { printDate_ = date; }
    // Set only between BeginPage and EndPage.
    IKPrintCanvas* Canvas() const { return canvas_; }

    // A border part with its macros replaced ("&T", "&F", "&f", "&D", "&d", "&t", "&p", "&N",
    // "&O"; "&" and any other character gives that character; a final "&" stays).
    std::string ExpandMacros(std::string_view text) const;

    // Text primitives on the current canvas and font, in twips.
    std::int32_t LineHeight() const;
    std::int32_t TextWidth(std::string_view text) const;
    void TextOutAt(std::int32_t x, std::int32_t y, std::string_view text) const;
    // Word-wraps text[start, end) into the rectangle (end below 0: the text's length), one line
    // per LineHeight, breaking after the last break character that fits or cutting a word that
    // is wider than the rectangle. Leaves in rect.Bottom the height used and returns the first
    // character not output (end when everything went out).
    std::int32_t WrapText(TKRect& rect, std::string_view text, std::int32_t start, std::int32_t end) const;

    TKBorder Header;
    TKBorder Footer;
    // Set by the content: the current column takes no more, or the page ends here.
    bool ColumnFull = false;
    bool PageDone = false;
    // Set by the driver for pages that are laid out but not drawn.
    bool Measuring = false;

protected:
    IKPrinter& Printer() const { return printer_; }

private:
    void drawBorder(const TKBorder& border, std::int32_t y) const;
    IKPrintCanvas& canvas() const;

    IKPrinter& printer_;
    std::string title_;
    std::string fileName_;
    IKPrintCanvas* canvas_ = nullptr;
    std::int32_t pixelsX_ = 0;
    std::int32_t pixelsY_ = 0;
    TKRect margins_ { 2160, 2160, 2160, 2160 };
    TPoint paperSize_;
    TKRect printArea_;
    TPoint physicalOffset_;
    TDateTime printDate_;
    std::int32_t pageNumber_ = 0;
    std::int32_t columns_ = 1;
    std::int32_t gutter_ = 720;
    std::int32_t columnWidth_ = 0;
    std::int32_t columnIndex_ = 0;
    TKRect columnRect_;
};

} // namespace vesk
