/*
 * Turns the printer's pixel measures and the margins into a twips layout, splits the print area
 * into equal columns, draws the header and footer with their macros expanded, and offers text
 * primitives that convert twips to device pixels at the last measured resolution. Prepare must run
 * before any page, since the primitives divide by the resolution it stores. The canvas pointer is
 * live only from BeginPage until EndPage or Finish. While Measuring is set, the page state and the
 * measuring work as usual but nothing reaches the canvas.
 */
#include "print/KPrintout.h"

#include "print/KPrintCanvas.h"
#include "print/KPrinter.h"
#include "util/AppInfo.h"
#include "util/DateFormat.h"
#include "util/Exceptions.h"
#include "util/LocaleInfo.h"

#include <algorithm>
#include <utility>

namespace vesk {

namespace {

// Backspace, tab, line feed, form feed, carriage return and space.
bool IsBreakCharacter(char c)
{
    return c == '\b' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

std::string FileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // Only '/' separates folders here: "notes/a.vesk" gives "a.vesk", and a path without one is
    // returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

TKPrintout::TKPrintout(std::string title, std::string fileName, IKPrinter& printer)
    : printer_(printer)
    , title_(std::move(title))
    , fileName_(std::move(fileName))
    , printDate_(Now())
{
}

void TKPrintout::SetLandscape(bool landscape)
{
    printer_.SetLandscape(landscape);
}

void TKPrintout::SetColumns(std::int32_t columns)
{
    // Setting the value already held passes without the range check.
    if (columns != columns_ && (columns < 1 || columns > kMaxColumns))
        throw EPrintout("Illegal number of columns");
    columns_ = columns;
}

void TKPrintout::SetGutter(std::int32_t gutter)
{
    if (gutter != gutter_ && gutter < 0)
        throw EPrintout("Illegal gutter value");
    gutter_ = gutter;
}

void TKPrintout::Prepare()
{
    ColumnFull = false;
    PageDone = false;
    pixelsX_ = printer_.PixelsPerInchX();
    pixelsY_ = printer_.PixelsPerInchY();
    const TPoint size = printer_.PhysicalPageSize();
    const TPoint offset = printer_.PhysicalOffset();
    // With a sheet 5100 pixels wide at 600 pixels per inch, the paper is 5100 * 1440 / 600 = 12240
    // twips wide.
    paperSize_ = { DeviceToTwips(size.X, pixelsX_), DeviceToTwips(size.Y, pixelsY_) };
    physicalOffset_ = { DeviceToTwips(offset.X, pixelsX_), DeviceToTwips(offset.Y, pixelsY_) };

    // The right and bottom edges stay where the margins put them on the sheet, whatever the
    // printable origin, as pages printed by Vesk+ 2.0 have them.
    printArea_ = {
        std::max(0, margins_.Left - physicalOffset_.X),
        std::max(0, margins_.Top - physicalOffset_.Y),
        paperSize_.X - margins_.Right,
        paperSize_.Y - margins_.Bottom,
    };
    // A 7920-twip area in 2 columns with a 720-twip gutter gives (7920 - 720) / 2 = 3600; the
    // remainder of the integer division stays unused at the right.
    columnWidth_ = (printArea_.Width() - (columns_ - 1) * gutter_) / columns_;

    // These checks run after the fields are filled, so a Prepare that raises still leaves the new
    // values in place.
    if (printArea_.Width() < kMinimumExtent || printArea_.Height() < kMinimumExtent)
        throw EPrintout("Print Area too small - try reducing margins");
    if (columnWidth_ < kMinimumExtent)
        throw EPrintout("Columns too small - try reducing number");
}

void TKPrintout::BeginPage(std::int32_t pageNumber, IKPrintCanvas& canvas)
{
    ColumnFull = false;
    PageDone = false;
    canvas_ = &canvas;
    pageNumber_ = pageNumber;
    columnIndex_ = 0;
    // The canvas is kept even when Measuring, so LineHeight and WrapText can still measure text.
    if (Measuring)
        return;
    canvas.SetTransparent();
    drawBorder(Header, Header.Offset);
    // The footer's y is counted from the sheet's bottom edge: an offset of 720 on 15840-twip paper
    // puts it at 15120.
    drawBorder(Footer, paperSize_.Y - Footer.Offset);
}

void TKPrintout::drawBorder(const TKBorder& border, std::int32_t y) const
{
    if (border.IsEmpty())
        return;
    canvas().SetFont(BorderFont());
    if (!border.LeftText.empty())
        TextOutAt(printArea_.Left, y, ExpandMacros(border.LeftText));
    if (!border.CentreText.empty()) {
        const std::string text = ExpandMacros(border.CentreText);
        // Centred on the whole paper width, not on the print area.
        TextOutAt((paperSize_.X - TextWidth(text)) / 2, y, text);
    }
    if (!border.RightText.empty()) {
        const std::string text = ExpandMacros(border.RightText);
        TextOutAt(printArea_.Right - TextWidth(text), y, text);
    }
}

void TKPrintout::PrintPage()
{
    // PrintColumn ends the page early by setting PageDone; any columns after that one stay empty.
    for (std::int32_t index = 0; index < columns_ && !PageDone; ++index) {
        columnIndex_ = index;
        ColumnFull = false;
        // With a left edge of 1800, a 3600-twip column width and a 720-twip gutter, column 1
        // starts at 1800 + 1 * 4320 = 6120.
        columnRect_.Left = printArea_.Left + index * (columnWidth_ + gutter_);
        columnRect_.Right = columnRect_.Left + columnWidth_;
        columnRect_.Top = printArea_.Top;
        columnRect_.Bottom = printArea_.Bottom;
        PrintColumn();
    }
}

void TKPrintout::EndPage()
{
    canvas_ = nullptr;
}

void TKPrintout::Finish()
{
    canvas_ = nullptr;
}

std::string TKPrintout::ExpandMacros(std::string_view text) const
{
    const TFormatSettings& locale = FormatSettings();
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '&' as the last character has no code after it and is copied as it is.
        if (text[i] != '&' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const char code = text[++i];
        switch (code) {
        case 'T':
            result += title_;
            break;
        case 'F':
            result += fileName_;
            break;
        case 'f':
            result += FileNamePart(fileName_);
            break;
        case 'D':
            // Every date and time comes from printDate_, so each page of a run shows the same
            // moment.
            result += FormatDateTime(locale.LongDateFormat, printDate_);
            break;
        case 'd':
            result += FormatDateTime(locale.ShortDateFormat, printDate_);
            break;
        case 't':
            result += FormatDateTime(locale.LongTimeFormat, printDate_);
            break;
        case 'p':
            result += std::to_string(pageNumber_);
            break;
        case 'N':
            result += AppInfo().UserName;
            break;
        case 'O':
            result += AppInfo().Organisation;
            break;
        default:
            result += code;
            break;
        }
    }
    return result;
}

IKPrintCanvas& TKPrintout::canvas() const
{
    VESK_ASSERT("KPrinting", canvas_ != nullptr);
    return *canvas_;
}

std::int32_t TKPrintout::LineHeight() const
{
    // The height of "X" in the current font stands for every line, converted with the vertical
    // resolution.
    return DeviceToTwips(canvas().TextHeight("X"), pixelsY_);
}

std::int32_t TKPrintout::TextWidth(std::string_view text) const
{
    return DeviceToTwips(canvas().TextWidth(text), pixelsX_);
}

void TKPrintout::TextOutAt(std::int32_t x, std::int32_t y, std::string_view text) const
{
    if (!Measuring)
        canvas().TextOut(TwipsToDevice(x, pixelsX_), TwipsToDevice(y, pixelsY_), text);
}

std::int32_t TKPrintout::WrapText(
    TKRect& rect, std::string_view text, std::int32_t start, std::int32_t end) const
{
    const std::int32_t length = static_cast<std::int32_t>(text.size());
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    if (start == end)
        return start;

    std::int32_t y = rect.Top;
    // FitCount works in device pixels, while y and the rectangle stay in twips.
    const std::int32_t width = TwipsToDevice(rect.Width(), pixelsX_);
    const std::int32_t height = LineHeight();
    std::int32_t pos = start;
    // A line is drawn only when all of it fits above rect.Bottom; pos then tells the caller where
    // to continue in the next column.
    while (pos < end && y + height <= rect.Bottom) {
        std::int32_t lineEnd = pos;
        while (lineEnd < end && text[lineEnd] != '\n')
            ++lineEnd;
        // The carriage return of a CR LF pair ends the line; it is no character to draw.
        std::int32_t visibleEnd = lineEnd;
        if (visibleEnd > pos && text[visibleEnd - 1] == '\r')
            --visibleEnd;

        // An empty line still uses one line's height.
        if (visibleEnd == pos)
            y += height;
        while (pos < visibleEnd && y + height <= rect.Bottom) {
            const std::string_view rest = text.substr(pos, visibleEnd - pos);
            // At least one character a line, however narrow the column.
            const std::int32_t fit = pos + std::max<std::int32_t>(1, canvas().FitCount(rest, width));
            std::int32_t lineBreak = fit;
            if (fit < visibleEnd) {
                std::int32_t candidate = fit;
                // For "hello world" with 8 characters fitting, fit lands on 'r'; stepping back
                // finds the space at index 5, so "hello" is drawn and the space is skipped.
                while (candidate > pos && !IsBreakCharacter(text[candidate]))
                    --candidate;
                if (candidate > pos)
                    lineBreak = candidate;
            } else {
                lineBreak = visibleEnd;
            }
            TextOutAt(rect.Left, y, text.substr(pos, lineBreak - pos));
            y += height;
            pos = lineBreak;
            while (pos < lineEnd && IsBreakCharacter(text[pos]))
                ++pos;
        }
        // Only a leftover '\r' can lie between visibleEnd and lineEnd; skipping it lets the '\n'
        // after it be consumed.
        if (pos < lineEnd && pos >= visibleEnd)
            pos = lineEnd;
        // One line break: a blank line between two paragraphs takes its own line.
        if (pos < end && text[pos] == '\n') {
            ++pos;
            if (pos < end && text[pos] == '\r')
                ++pos;
        }
    }
    // rect.Bottom becomes rect.Top plus the height of the lines that were drawn.
    rect.Bottom = y;
    return pos;
}

} // namespace vesk
