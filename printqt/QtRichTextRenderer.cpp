#include "printqt/QtRichTextRenderer.h"

#include "core/VUtility.h"
#include "print/KGeometry.h"
#include "printqt/QtPrintCanvas.h"
#include "richtext/RichEditModel.h"
#include "util/Exceptions.h"
#include "widgets/RichTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cmath>

namespace vesk {

TQtRichTextRenderer::TQtRichTextRenderer(QPaintDevice& printer)
    : printer_(printer)
{
    document_.documentLayout()->setPaintDevice(&printer_);
    document_.setDocumentMargin(0);
}

void TQtRichTextRenderer::Load(std::string_view text, const TVFont& defaultFont)
{
    // The editor's model decides what is RTF and how plain text becomes paragraphs, so a body
    // prints as the editor shows it.
    const CharFormat format = FontToCharFormat(defaultFont);
    RichEditModel model;
    model.Reset(format);
    model.SetRTF(text);
    document_.setUndoRedoEnabled(false);
    document_.setDefaultFont(RichTextDocument::ToFont(format));
    RichTextDocument(printer_.logicalDpiX()).Load(document_, model.Content());
    scaleTabStops();
    offset_ = 0;
    cropped_ = false;
}

void TQtRichTextRenderer::scaleTabStops()
{
    // Qt lays a document out for a printer with its lengths in device pixels, except the tab
    // stops: those it takes in the screen's pixels and scales to the device itself.
    const double scale = printer_.logicalDpiY() / std::round(RichTextDocument::ScreenDotsPerInch());
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        QList<QTextOption::Tab> tabs = format.tabPositions();
        if (tabs.isEmpty())
            continue;
        for (QTextOption::Tab& tab : tabs)
            tab.position /= scale;
        format.setTabPositions(tabs);
        QTextCursor(block).setBlockFormat(format);
    }
}

void TQtRichTextRenderer::crop(std::int32_t start, std::int32_t end)
{
    cropped_ = true;
    QTextCursor cursor(&document_);
    if (end >= 0 && static_cast<std::size_t>(end) < RichTextDocument::Length(document_)) {
        cursor.setPosition(RichTextDocument::PositionToQt(document_, static_cast<std::size_t>(end), true));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (start > 0) {
        const int qtStart = RichTextDocument::PositionToQt(document_, static_cast<std::size_t>(start));
        offset_ = RichTextDocument::PositionFromQt(document_, qtStart);
        cursor.setPosition(0);
        cursor.setPosition(qtStart, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

double TQtRichTextRenderer::lineTop(const QTextBlock& block, int lineIndex) const
{
    // The first line carries the paragraph's space before.
    if (lineIndex == 0)
        return document_.documentLayout()->blockBoundingRect(block).top();
    return block.layout()->position().y() + block.layout()->lineAt(lineIndex).y();
}

double TQtRichTextRenderer::lineBottom(const QTextBlock& block, int lineIndex) const
{
    // The last line carries the paragraph's space after.
    if (lineIndex == block.layout()->lineCount() - 1)
        return document_.documentLayout()->blockBoundingRect(block).bottom();
    const QTextLine line = block.layout()->lineAt(lineIndex);
    return block.layout()->position().y() + line.y() + line.height();
}

std::int32_t TQtRichTextRenderer::FormatRange(std::int32_t start, std::int32_t end, IKPrintCanvas& canvas,
    TKRect& rect, const TKRect& pageRect, bool measureOnly)
{
    if (!cropped_ && (start > 0 || end >= 0))
        crop(start, end);
    const std::int32_t dpiX = printer_.logicalDpiX();
    const std::int32_t dpiY = printer_.logicalDpiY();
    const double width = TwipsToDevice(rect.Width(), dpiX);
    if (document_.textWidth() != width)
        document_.setTextWidth(width);
    // The layout runs in chunks as the document is shown; printing needs it whole.
    document_.size();

    const std::size_t local
        = static_cast<std::size_t>(start) - std::min(offset_, static_cast<std::size_t>(start));
    const int qtStart = RichTextDocument::PositionToQt(document_, local);
    QTextBlock block = document_.findBlock(qtStart);
    int lineIndex = std::max(0, block.layout()->lineForTextPosition(qtStart - block.position()).lineNumber());
    const double top = lineTop(block, lineIndex);
    const double available = TwipsToDevice(rect.Height(), dpiY);

    // Whole lines while they fit; the first line at the top of a column goes in even when it is
    // taller than the column, so that the printout always moves on.
    double used = 0;
    bool first = true;
    const bool atColumnTop = rect.Top <= pageRect.Top;
    while (block.isValid()) {
        if (block.layout()->lineCount() == 0) {
            block = block.next();
            continue;
        }
        const double bottom = lineBottom(block, lineIndex);
        if (bottom - top > available && !(first && atColumnTop))
            break;
        used = bottom - top;
        first = false;
        if (++lineIndex >= block.layout()->lineCount()) {
            block = block.next();
            lineIndex = 0;
        }
    }

    if (!measureOnly && used > 0) {
        QPainter& painter = dynamic_cast<TQtPrintCanvas&>(canvas).Painter();
        painter.save();
        painter.translate(TwipsToDevice(rect.Left, dpiX), TwipsToDevice(rect.Top, dpiY) - top);
        // Only the height is cut: a bullet hangs to the left of its paragraph as in the editor.
        const double reach = 100 * width;
        const QRectF lines(-reach, top, 2 * reach + width, std::min(used, available));
        painter.setClipRect(lines, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout leaves out the lines outside the clip, where the painter's clip would only
        // hide them: a reader of the file would still find the text of a line that touches the
        // edge, on both pages.
        context.clip = lines.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        document_.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    rect.Bottom = rect.Top + DeviceToTwips(static_cast<std::int32_t>(std::ceil(used)), dpiY);
    if (!block.isValid())
        return -1;
    const int qtNext = block.position() + block.layout()->lineAt(lineIndex).textStart();
    return static_cast<std::int32_t>(offset_ + RichTextDocument::PositionFromQt(document_, qtNext));
}

} // namespace vesk
