#include "bench/support/QtBenchMain.h"
#include "bench/support/SampleDocument.h"
#include "printqt/PrintNotes.h"
#include "printqt/PrintPages.h"
#include "printqt/QtRichTextRenderer.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Printing the sample documents (bodies of about 1 KB of RTF) to a PDF file on Letter paper.
// BM_PrintToPdf gives pages per second for a whole 1,000-note printout. BM_FirstPage lays out
// and records only page 1 of a 10,000-note document, as the preview does before it shows
// anything. BM_LoadBodies, the reference of the same run, only reads the 1,000 bodies into the
// renderer's document, without layout or drawing.
namespace vesk {
namespace {

struct SampleDocument : TVeskDocument {
    explicit SampleDocument(int notes)
    {
        Initialize();
        sample::AddNotes(*this, notes);
    }
};

void UseLetterPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void BM_PrintToPdf(benchmark::State& state)
{
    SampleDocument document(1000);
    QTemporaryDir folder;
    std::int64_t pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        UseLetterPdf(printer, folder.filePath(QStringLiteral("bench.pdf")));
        TPrintRun run;
        run.ShowPage = [&pages](std::int32_t) { ++pages; };
        PrintNotes(document, printer, run);
    }
    state.SetItemsProcessed(pages);
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / state.iterations());
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->MinTime(5);

void BM_FirstPage(benchmark::State& state)
{
    SampleDocument document(10000);
    QPrinter printer(QPrinter::HighResolution);
    UseLetterPdf(printer, QTemporaryDir().filePath(QStringLiteral("unused.pdf")));
    for (auto _ : state) {
        TPrintPages pages(document, printer, TPrintRun {});
        QPicture page;
        QPainter painter(&page);
        pages.RenderNext(painter);
        painter.end();
        benchmark::DoNotOptimize(page.size());
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

void BM_LoadBodies(benchmark::State& state)
{
    SampleDocument document(1000);
    QPrinter printer(QPrinter::HighResolution);
    for (auto _ : state) {
        TQtRichTextRenderer renderer(printer);
        ForSubtree(
            document.Root(), [&](const TNote& note) { renderer.Load(note.Text(), document.TextFont()); });
    }
}
BENCHMARK(BM_LoadBodies)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace vesk

int main(int argc, char** argv)
{
    return vesk::sample::RunWithApplication<QGuiApplication>(argc, argv);
}
