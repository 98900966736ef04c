/*
 * Adapts a QPrinter to the engine's print job. BeginDoc starts a painter on the printer and builds
 * the one canvas used for every page, NewPage moves to the next sheet, and EndDoc drops the canvas
 * and ends the painter. Canvas() needs a successful BeginDoc first.
 */
#include "printqt/QtPrintJob.h"

#include "util/Exceptions.h"

#include <QCoreApplication>
#include <QPrinter>

namespace vesk {

TQtPrintJob::TQtPrintJob(
    QPrinter& printer, std::function<void(std::int32_t)> showPage, std::function<bool()> aborted)
    : printer_(printer)
    , showPage_(std::move(showPage))
    , aborted_(std::move(aborted))
{
}

void TQtPrintJob::SetCopies(std::int32_t copies)
{
    printer_.setCopyCount(copies);
}

void TQtPrintJob::BeginDoc()
{
    // A failed start throws EPrintout and builds no canvas.
    if (!painter_.begin(&printer_))
        throw EPrintout("The printer could not start the document");
    canvas_.emplace(painter_, printer_);
}

void TQtPrintJob::NewPage()
{
    printer_.newPage();
}

void TQtPrintJob::EndDoc()
{
    // The canvas refers to the painter, so it goes first, and the painter is ended only while
    // active.
    canvas_.reset();
    if (painter_.isActive())
        painter_.end();
}

IKPrintCanvas& TQtPrintJob::Canvas()
{
    return *canvas_;
}

void TQtPrintJob::ShowPage(std::int32_t pageNumber)
{
    if (showPage_)
        showPage_(pageNumber);
}

void TQtPrintJob::ProcessMessages()
{
    QCoreApplication::processEvents();
}

bool TQtPrintJob::Aborted() const
{
    // With no callback set, the job is never aborted.
    return aborted_ && aborted_();
}

} // namespace vesk
