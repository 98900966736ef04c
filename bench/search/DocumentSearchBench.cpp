// Literal search over 100 MB of plain text next to memmem; and a search through the sample document
// of 150,000 notes with 1 KB RTF bodies: FindAllMatches and MatchingNotes (what vesk-cli search
// and query run once the document is open; their CPU time is that of every thread), vesk-cli
// search and query themselves from start to end, and grep -c over the document's text export,
// which reads the same words as plain lines. The programs run through popen; their CPU time
// (user + system, getrusage of the children) is reported next to the wall time.
#include "bench/support/SampleDocument.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/KDocTemplate.h"
#include "formats/Templates.h"
#include "search/BMSearch.h"
#include "search/DocumentSearch.h"
#include "search/KVeskQuery.h"
#include "util/Cp1252.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using namespace vesk;

constexpr std::size_t kTextBytes = 100 * 1024 * 1024;
constexpr int kNoteCount = 150000;

// Word-like Windows-1252 text with line breaks; the needle is its last word and found nowhere
// else, so every search reads all of it.
const char* const kNeedle = "quixotic";

const std::string& HundredMegabytes()
{
    static const std::string text = [] {
        const char* words[]
            = { "the", "notes", "of", "a", "meeting", "Café", "déjà", "vu", "Šibenik", "and", "organiser",
                  "tree", "title", "Printing", "with", "columns", "footer", "header", "page", "search" };
        std::string ansi[std::size(words)];
        for (std::size_t i = 0; i < std::size(words); ++i)
            ansi[i] = cp1252::fromUtf8(words[i]);
        std::mt19937 random(7);
        std::string out;
        out.reserve(kTextBytes + 64);
        while (out.size() < kTextBytes) {
            out += ansi[random() % std::size(words)];
            out += random() % 12 == 0 ? "\r\n" : " ";
        }
        out += kNeedle;
        return out;
    }();
    return text;
}

void LiteralSearch(benchmark::State& state, bool matchCase)
{
    const std::string& text = HundredMegabytes();
    TBMSearch pattern;
    pattern.SetMatchCase(matchCase);
    pattern.SetPattern(kNeedle);
    for (auto _ : state) {
        TSearchRange match;
        benchmark::DoNotOptimize(pattern.Find(text, { 1, -1 }, match));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_BMSearchFolded100MB(benchmark::State& state)
{
    LiteralSearch(state, false);
}
void BM_BMSearchMatchCase100MB(benchmark::State& state)
{
    LiteralSearch(state, true);
}

void BM_Memmem100MB(benchmark::State& state)
{
    const std::string& text = HundredMegabytes();
    for (auto _ : state) {
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), kNeedle, std::strlen(kNeedle)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The document in memory, saved in the native format and exported as text.
struct DocumentSetup {
    DocumentSetup()
    {
        RegisterDocumentClass(manager);
        RegisterTemplates(manager);
        made = manager.CreateDocument();
        auto& notes = static_cast<TVeskDocument&>(*made);
        sample::AddNotes(notes, kNoteCount);
        folder = std::filesystem::temp_directory_path() / "vesk-bench-search";
        std::filesystem::create_directories(folder);
        for (TKDocTemplate* format : manager.Templates())
            if (format->DefaultExt() == "txt")
                notes.SaveDocument(TextPath(), format);
        notes.SaveDocument(NativePath(), manager.Templates().front());
    }
    ~DocumentSetup() { std::filesystem::remove_all(folder); }

    TVeskDocument& Notes() { return static_cast<TVeskDocument&>(*made); }
    std::string NativePath() const { return (folder / "notes.vesk").string(); }
    std::string TextPath() const { return (folder / "notes.txt").string(); }

    TKDocManager manager;
    std::unique_ptr<TKDocument> made;
    std::filesystem::path folder;
};

DocumentSetup& Document()
{
    static DocumentSetup setup;
    return setup;
}

// A word of every body; the needle, whose "q" and "x" no body holds; and a word found nowhere
// whose letters every body holds, so that every body is turned into text to be searched.
const char* const kWords[] = { "garden", kNeedle, "gardener" };

const char* Word(const benchmark::State& state)
{
    return kWords[state.range(0)];
}

void BM_FindAllMatches(benchmark::State& state)
{
    DocumentSetup& setup = Document();
    TBMSearch pattern(Word(state));
    std::int64_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        FindAllMatches(setup.Notes().Root(), pattern, false, [&](const TNoteMatch&) { ++matches; });
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetLabel(Word(state));
}

void BM_MatchingNotes(benchmark::State& state)
{
    DocumentSetup& setup = Document();
    TKVeskQuery query(0, Word(state));
    std::size_t matching = 0;
    for (auto _ : state)
        matching = MatchingNotes(setup.Notes().Root(), query).size();
    state.counters["notes"] = static_cast<double>(matching);
    state.SetLabel(Word(state));
}

double ChildrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds
        = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the command, counting the lines it prints; wall time is the iteration's time. An exit
// status above highestExit is a failure.
void RunCommand(benchmark::State& state, const std::string& command, int highestExit)
{
    double cpu = 0;
    std::int64_t lines = 0;
    for (auto _ : state) {
        const double cpuBefore = ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("popen failed");
            return;
        }
        lines = 0;
        char buffer[1 << 16];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            for (std::size_t i = 0; i < got; ++i)
                lines += buffer[i] == '\n';
        const int status = pclose(pipe);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        cpu += ChildrenCpuSeconds() - cpuBefore;
        if (!WIFEXITED(status) || WEXITSTATUS(status) > highestExit) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
    state.counters["child_cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = static_cast<double>(lines);
    state.SetLabel(Word(state));
}

// The program built beside this benchmark: <build>/bench/search/ next to <build>/cli/.
std::string CliPath()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "cli"
        / "vesk-cli")
        .string();
}

void BM_CliSearch(benchmark::State& state)
{
    if (!std::filesystem::exists(CliPath())) {
        state.SkipWithError("vesk-cli is not built");
        return;
    }
    RunCommand(state, CliPath() + " search " + Document().NativePath() + " " + Word(state), 0);
}

void BM_CliQuery(benchmark::State& state)
{
    if (!std::filesystem::exists(CliPath())) {
        state.SkipWithError("vesk-cli is not built");
        return;
    }
    RunCommand(state, CliPath() + " query " + Document().NativePath() + " " + Word(state), 0);
}

// Case-insensitive like the search, and byte by byte like it in the C locale. Finding nothing
// is grep's status 1.
void BM_GrepCountTextExport(benchmark::State& state)
{
    RunCommand(state, std::string("LC_ALL=C grep -ci ") + Word(state) + " " + Document().TextPath(), 1);
}

} // namespace

BENCHMARK(BM_BMSearchFolded100MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BMSearchMatchCase100MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memmem100MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllMatches)
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchingNotes)
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliSearch)->DenseRange(0, 2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliQuery)->DenseRange(0, 2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountTextExport)
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
