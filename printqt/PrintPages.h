#pragma once

#include "printqt/PrintNotes.h"

#include <cstdint>
#include <memory>

class QPainter;
class QPrinter;

// A document's printout page by page, for a preview that records each page when it is first
// needed: page N costs the layout of the pages up to N, never of the pages after it.
namespace vesk {

class TQtPrinter;
class TQtRichTextRenderer;
class TVPrintout;

class TPrintPages {
public:
    // Lays out nothing yet, but measures the printer: EPrintout for a page setup that leaves no
    // room. The run's scope and parts apply; its page range, copies and callbacks do not.
    TPrintPages(TVeskDocument& document, QPrinter& printer, const TPrintRun& run);
    ~TPrintPages();

    TPrintPages(const TPrintPages&) = delete;
    TPrintPages& operator=(const TPrintPages&) = delete;

    // Draws the next page with the painter, in the printer's pixels from its printable origin
    // (the painter may record a picture). False, drawing nothing, after the last page.
    bool RenderNext(QPainter& painter);
    // The pages drawn so far.
    std::int32_t Count() const { return count_; }
    // The geometry of the pages: paper, printable origin and print area, in twips.
    const TVPrintout& Printout() const { return *printout_; }
    QPrinter& Printer() const { return printer_; }

private:
    QPrinter& printer_;
    std::unique_ptr<TQtPrinter> device_;
    std::unique_ptr<TQtRichTextRenderer> renderer_;
    std::unique_ptr<TVPrintout> printout_;
    std::int32_t count_ = 0;
};

} // namespace vesk
