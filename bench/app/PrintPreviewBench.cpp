// The print preview of a 10,000-note document (bodies of about 1 KB of RTF, Letter paper):
// BM_PreviewFirstPage is the time from the command's work (the printout measured, the window
// made and given it) until the window shows page 1 painted, with page 2 laid out for the Next
// button, as the user sees it. Reference from the same run: BM_RecordFirstPage, page 1 laid out
// and recorded by the printout alone, without a window.
#include "app/dialogs/PrintPreview.h"
#include "bench/support/SampleDocument.h"
#include "printqt/PrintPages.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>

namespace vesk {
namespace {

struct LongDocument : TVeskDocument {
    LongDocument()
    {
        Initialize();
        sample::AddNotes(*this, 10000);
    }
};

LongDocument& Document()
{
    static LongDocument document;
    return document;
}

void UseLetter(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

void BM_PreviewFirstPage(benchmark::State& state)
{
    QPrinter printer(QPrinter::HighResolution);
    UseLetter(printer);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TPrintPages printout(Document(), printer, TPrintRun {});
        TPrintPreview preview;
        preview.SetPrintout(printout);
        preview.show();
        while (!preview.windowHandle()->isExposed())
            QApplication::processEvents();
        QApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RecordFirstPage(benchmark::State& state)
{
    QPrinter printer(QPrinter::HighResolution);
    UseLetter(printer);
    for (auto _ : state) {
        TPrintPages pages(Document(), printer, TPrintRun {});
        QPicture page;
        QPainter painter(&page);
        pages.RenderNext(painter);
        painter.end();
        benchmark::DoNotOptimize(page.size());
    }
}
BENCHMARK(BM_RecordFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesk
