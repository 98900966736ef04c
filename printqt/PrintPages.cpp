/*
 * Wraps a printout for page-at-a-time rendering. The constructor applies the run's scope and
 * prepares the walk, each RenderNext lays out one page on a fresh canvas, and the destructor
 * finishes the printout.
 */
#include "printqt/PrintPages.h"

#include "print/VPrintout.h"
#include "printqt/QtPrintCanvas.h"
#include "printqt/QtPrinter.h"
#include "printqt/QtRichTextRenderer.h"

#include <QPainter>
#include <QPrinter>

namespace vesk {

TPrintPages::TPrintPages(TVeskDocument& document, QPrinter& printer, const TPrintRun& run)
    : printer_(printer)
    , device_(std::make_unique<TQtPrinter>(printer))
    , renderer_(std::make_unique<TQtRichTextRenderer>(printer))
    , printout_(std::make_unique<TVPrintout>(document, *device_, *renderer_, run.Header, run.Footer))
{
    // Options go in before Prepare, which picks the start note from SingleNote.
    printout_->ApplyOptions(run.Options);
    printout_->Prepare();
}

TPrintPages::~TPrintPages()
{
    printout_->Finish();
}

bool TPrintPages::RenderNext(QPainter& painter)
{
    // count_ grows only when a page is drawn, so pages are numbered 1, 2, 3 in order.
    if (!printout_->HasPage(count_ + 1))
        return false;
    TQtPrintCanvas canvas(painter, printer_);
    printout_->BeginPage(++count_, canvas);
    printout_->PrintPage();
    printout_->EndPage();
    return true;
}

} // namespace vesk
