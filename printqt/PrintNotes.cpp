/*
 * Prints a document once: it wraps the QPrinter as the engine's device, renderer and job, builds
 * the printout with the run's header and footer, and prints with the run's options.
 */
#include "printqt/PrintNotes.h"

#include "print/VPrintout.h"
#include "printqt/QtPrintJob.h"
#include "printqt/QtPrinter.h"
#include "printqt/QtRichTextRenderer.h"

#include <QPrinter>

namespace vesk {

void PrintNotes(TVeskDocument& document, QPrinter& printer, const TPrintRun& run)
{
    TQtPrinter device(printer);
    TQtRichTextRenderer renderer(printer);
    TVPrintout printout(document, device, renderer, run.Header, run.Footer);
    TQtPrintJob job(printer, run.ShowPage, run.Aborted);
    printout.Print(run.Options, job);
}

} // namespace vesk
