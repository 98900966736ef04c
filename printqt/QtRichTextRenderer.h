#pragma once

#include "print/KRichTextRenderer.h"

#include <QTextDocument>
#include <cstddef>

class QPaintDevice;
class QTextBlock;

// Lays out note bodies for a printer with QTextDocument, as the editor shows them (fonts,
// styles, colours, alignment, indents, bullets, tab stops), and draws the lines of a range that
// fit into a rectangle.
namespace vesk {

class TQtRichTextRenderer : public IKRichTextRenderer {
public:
    explicit TQtRichTextRenderer(QPaintDevice& printer);

    void Load(std::string_view text, const TVFont& defaultFont) override;
    std::int32_t FormatRange(std::int32_t start, std::int32_t end, IKPrintCanvas& canvas, TKRect& rect,
        const TKRect& pageRect, bool measureOnly) override;

private:
    // Removes what lies outside [start, end) when a range begins or ends inside the text, so
    // that a printed selection shows nothing of the lines it shares with the rest.
    void crop(std::int32_t start, std::int32_t end);
    void scaleTabStops();
    double lineTop(const QTextBlock& block, int lineIndex) const;
    double lineBottom(const QTextBlock& block, int lineIndex) const;

    QPaintDevice& printer_;
    QTextDocument document_;
    // The model position of the document's first character, once a range has cropped it.
    std::size_t offset_ = 0;
    bool cropped_ = false;
};

} // namespace vesk
