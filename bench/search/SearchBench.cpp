#include "search/BMSearch.h"
#include "search/RegexPattern.h"
#include "util/Cp1252.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <string>

using namespace vesk;

namespace {

// About 4 MB of word-like Windows-1252 text with line breaks, ending in "quixotic".
const std::string& Text()
{
    static const std::string text = [] {
        const char* words[]
            = { "the", "notes", "of", "a", "meeting", "Café", "déjà", "vu", "Šibenik", "and", "organiser",
                  "tree", "title", "Printing", "with", "columns", "footer", "header", "page", "search" };
        std::mt19937 random(7);
        std::string out;
        while (out.size() < 4 * 1024 * 1024) {
            out += cp1252::fromUtf8(words[random() % std::size(words)]);
            out += random() % 12 == 0 ? "\r\n" : " ";
        }
        out += "quixotic";
        return out;
    }();
    return text;
}

// Every needle makes a forward search read the whole text: the first is found only at the very
// end and begins with a letter found nowhere else; the second is absent but starts like a
// frequent word, which is the hard case for a search that hunts for the first character.
const char* const kNeedles[] = { "quixotic", "search engine" };

const char* Needle(const benchmark::State& state)
{
    return kNeedles[state.range(0)];
}

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
    state.SetLabel(Needle(state));
}

void Literal(benchmark::State& state, bool matchCase, bool backward)
{
    TBMSearch pattern;
    pattern.SetMatchCase(matchCase);
    pattern.SetBackward(backward);
    pattern.SetPattern(Needle(state));
    for (auto _ : state) {
        TSearchRange match;
        benchmark::DoNotOptimize(pattern.Find(Text(), { 1, -1 }, match));
    }
    Report(state);
}

void BM_BMSearchForwardMatchCase(benchmark::State& state)
{
    Literal(state, true, false);
}
void BM_BMSearchForwardFolded(benchmark::State& state)
{
    Literal(state, false, false);
}

void BM_StdStringFind(benchmark::State& state)
{
    const std::string needle = Needle(state);
    for (auto _ : state) {
        // Nothing in the call is visible to the compiler as a side effect; keep it in the loop.
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(Text().find(needle));
    }
    Report(state);
}

void BM_Memmem(benchmark::State& state)
{
    const char* needle = Needle(state);
    for (auto _ : state) {
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(memmem(Text().data(), Text().size(), needle, std::strlen(needle)));
    }
    Report(state);
}

// The backward scan reads the whole text only for an absent needle.
void BM_BMSearchBackwardFolded(benchmark::State& state)
{
    TBMSearch pattern;
    pattern.SetBackward(true);
    pattern.SetPattern("Search Engine");
    for (auto _ : state) {
        TSearchRange match;
        benchmark::DoNotOptimize(pattern.Find(Text(), { 1, -1 }, match));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void Regex(benchmark::State& state, const char* expression, bool matchCase, bool wholeWord)
{
    TRegexPattern pattern;
    pattern.SetMatchCase(matchCase);
    pattern.SetWholeWord(wholeWord);
    pattern.SetPattern(expression);
    for (auto _ : state) {
        TSearchRange match;
        benchmark::DoNotOptimize(pattern.Find(Text(), { 1, -1 }, match));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void BM_RegexLiteralMatchCase(benchmark::State& state)
{
    Regex(state, "quixotic", true, false);
}
void BM_RegexLiteralFolded(benchmark::State& state)
{
    Regex(state, "QUIXOTIC", false, false);
}
void BM_RegexClassesFolded(benchmark::State& state)
{
    Regex(state, "qu[aeiou]xot(ic|e)", false, false);
}
void BM_RegexWholeWordFolded(benchmark::State& state)
{
    Regex(state, "quixotic", false, true);
}

} // namespace

BENCHMARK(BM_BMSearchForwardMatchCase)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BMSearchForwardFolded)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringFind)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memmem)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BMSearchBackwardFolded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexLiteralMatchCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexLiteralFolded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexClassesFolded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexWholeWordFolded)->Unit(benchmark::kMillisecond);
