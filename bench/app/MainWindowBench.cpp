// The main window's own costs, on the real TMainForm (offscreen platform):
//   - start-up to an empty window: the window made, shown, exposed and its outline painted, and
//     destroyed again (the destruction is reported as a counter, not in the time);
//   - opening a document of 100,000 notes with 1 KB RTF bodies through the document manager, as
//     the command line and File Open do it, until the outline and the editor showing the root
//     have painted;
//   - switching between two notes with 50 KB bodies, the editor modified before each switch so
//     that the body left is committed as RTF;
//   - peak memory (ru_maxrss) with the empty window and after the open, with the time of the
//     process's first window; next to it, how far the model alone raises the peak reading the
//     same file (in a child process, before this one has read it).
// Every time is wall-clock time taken by the benchmark itself (UseManualTime): the work is in the
// event loop and in painting, and the pauses between iterations (closing the big document)
// would otherwise count.
//
// Reference from the same run: the same file read into a document by the model alone
// (TKDocManager::LoadDocument, no window). KRichEditBench's BM_SwitchNotes is the editor's own
// share of a switch.
//
// The peak figures mean what they say only when these benchmarks run first in their process:
// run with --benchmark_filter=MainWindow. The file is generated in a child process so that the
// generator's memory does not count in this process's peak.
#include "bench/app/WindowBenchSupport.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vesk {
namespace {

using namespace vesk::bench;

constexpr int kNotes = 100000;

// The resident memory now (VmRSS), in MB: what the process holds, next to its peak.
double RssMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The documents of the benchmarks, made once per process. An empty path: it could not be made.
struct SampleFiles {
    SampleFiles()
    {
        if (!folder.isValid())
            return;
        const std::string bigPath = folder.filePath(QStringLiteral("100k.vesk")).toStdString();
        if (SaveGenerated(bigPath, kNotes, 1000))
            big = bigPath;
        const std::string twoPath = folder.filePath(QStringLiteral("two.vesk")).toStdString();
        if (SaveGenerated(twoPath, 2, 50 * 1024))
            twoLarge = twoPath;
    }
    QTemporaryDir folder;
    std::string big;
    std::string twoLarge;
};

SampleFiles& Files()
{
    static SampleFiles files;
    return files;
}

// How far the model alone raises the peak memory reading the file: measured in a child process,
// which starts with this process's pages and so counts only what the loading adds. Negative when
// it could not be measured.
double ModelOnlyPeakGrowthMegabytes(const std::string& path)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return -1;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        double growth = -1;
        try {
            const double before = RssMegabytes();
            std::unique_ptr<TKDocument> loaded = DocManager().LoadDocument(path, nullptr, false);
            if (loaded)
                growth = sample::MaxRssMegabytes() - before;
        } catch (const std::exception&) {
        }
        const bool written = write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    double growth = -1;
    if (read(pipeEnds[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return growth;
}

void BM_MainWindowPeakMemory(benchmark::State& state)
{
    RegisterFormats();
    const double atStart = sample::MaxRssMegabytes();
    const std::string& path = Files().big;
    if (path.empty()) {
        state.SkipWithError("the 100,000-note document could not be made");
        return;
    }
    for (auto _ : state) {
        const auto made = Clock::now();
        ShownWindow window;
        state.counters["first_window_ms"] = Seconds(Clock::now() - made) * 1000;
        const double emptyWindow = sample::MaxRssMegabytes();
        // Before this process has read the document, so the child reuses no memory it freed.
        state.counters["model_only_peak_growth_MB"] = ModelOnlyPeakGrowthMegabytes(path);
        const auto start = Clock::now();
        if (!window.shown || !OpenAndPaint(*window.form, path)) {
            state.SkipWithError("the document did not open in the window");
            return;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
        state.counters["maxrss_at_start_MB"] = atStart;
        state.counters["maxrss_empty_window_MB"] = emptyWindow;
        state.counters["maxrss_opened_MB"] = sample::MaxRssMegabytes();
        state.counters["peak_growth_MB"] = sample::MaxRssMegabytes() - emptyWindow;
        state.counters["rss_opened_MB"] = RssMegabytes();
        state.counters["notes"] = static_cast<double>(window.form->Pane().Document()->AllNotes().size());
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MainWindowPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MainWindowStartUp(benchmark::State& state)
{
    RegisterFormats();
    // One settings file for every start, as for a user who starts the program again; a settings
    // object per window, as the program has one per run.
    QTemporaryDir folder;
    const std::string store = folder.filePath(QStringLiteral("Vesk.reg")).toStdString();
    ScriptedPrompts prompts;
    double first = 0;
    double destroying = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto settings = std::make_unique<TVConfiguration>(store);
        settings->UserName = "Bench";
        auto form = std::make_unique<TMainForm>(*settings);
        setPrompts(&prompts);
        PaintWatch painted(form->Pane().Titles()->viewport());
        form->show();
        if (!RunEventsUntil([&] { return form->windowHandle()->isExposed() && painted.paints > 0; })) {
            state.SkipWithError("the window was not shown");
            return;
        }
        const double shown = Seconds(Clock::now() - start);
        state.SetIterationTime(shown);
        if (first == 0)
            first = shown;
        const auto destroyStart = Clock::now();
        form.reset();
        settings.reset();
        QApplication::processEvents();
        destroying += Seconds(Clock::now() - destroyStart);
    }
    state.counters["first_ms"] = first * 1000;
    state.counters["destroy_ms"] = destroying * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainWindowStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MainWindowOpen100k(benchmark::State& state)
{
    RegisterFormats();
    const std::string& path = Files().big;
    if (path.empty()) {
        state.SkipWithError("the 100,000-note document could not be made");
        return;
    }
    ShownWindow window;
    if (!window.shown) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (auto _ : state) {
        // Closing the previous copy is not part of the open.
        DocManager().FileNew();
        QApplication::processEvents();
        const auto start = Clock::now();
        if (!OpenAndPaint(*window.form, path)) {
            state.SkipWithError("the document did not open in the window");
            return;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.counters["notes"] = static_cast<double>(window.form->Pane().Document()->AllNotes().size());
}
BENCHMARK(BM_MainWindowOpen100k)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same file read by the model alone: the document manager's LoadDocument, no window.
void BM_MainWindowReferenceLoadModelOnly(benchmark::State& state)
{
    const std::string& path = Files().big;
    if (path.empty()) {
        state.SkipWithError("the 100,000-note document could not be made");
        return;
    }
    RegisterFormats();
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    for (auto _ : state) {
        const auto start = Clock::now();
        std::unique_ptr<TKDocument> loaded = DocManager().LoadDocument(path, nullptr, false);
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (!loaded) {
            state.SkipWithError("the document did not load");
            return;
        }
    }
}
BENCHMARK(BM_MainWindowReferenceLoadModelOnly)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Shows the other of the two notes after changing the editor's text by one character, alternately
// adding and removing it, so each switch commits a modified 50 KB body and loads the other one.
void BM_MainWindowSwitchNotes50KB(benchmark::State& state)
{
    RegisterFormats();
    const std::string& path = Files().twoLarge;
    if (path.empty()) {
        state.SkipWithError("the two-note document could not be made");
        return;
    }
    ShownWindow window;
    TMainForm& form = *window.form;
    if (!window.shown || !OpenAndPaint(form, path)) {
        state.SkipWithError("the document did not open in the window");
        return;
    }
    // The document's two notes: a top-level note and its child.
    const std::vector<TNote*> all = form.Pane().Document()->AllNotes();
    TNote* notes[2] = { all.at(1), all.at(2) };
    form.Pane().ShowNote(notes[0]);
    bool grown[2] = {};
    int shown = 0;
    PaintWatch editor(form.Pane().Editor()->viewport());
    for (auto _ : state) {
        QTextCursor cursor(form.Pane().Editor()->document());
        cursor.movePosition(QTextCursor::End);
        if (grown[shown])
            cursor.deletePreviousChar();
        else
            cursor.insertText(QStringLiteral("x"));
        grown[shown] = !grown[shown];
        const int paintsBefore = editor.paints;
        shown = 1 - shown;
        const auto start = Clock::now();
        form.Pane().ShowNote(notes[shown]);
        if (!RunEventsUntil([&] { return editor.paints > paintsBefore; })) {
            state.SkipWithError("the editor did not paint");
            return;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    // Only the commit of an edit marks the freshly opened document modified.
    if (!form.Pane().Document()->Modified())
        state.SkipWithError("the edits were not committed");
    state.counters["body_KB"] = static_cast<double>(notes[1]->Text().size()) / 1024.0;
}
BENCHMARK(BM_MainWindowSwitchNotes50KB)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesk
