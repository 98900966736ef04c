#include "core/VeskData.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

// Loading a large document: a hundred thousand notes going into one sorted children list, either
// one binary insertion at a time or appended inside one bulk update and Shell-sorted once. The
// manual list is the reference: the cost of creating and appending the notes without ordering.
namespace {

using namespace vesk;

constexpr int noteCount = 100000;

std::string randomWord(std::mt19937& random)
{
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xE9\xF6";
    std::string word;
    const int length = 3 + static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i)
        word += letters[random() % letters.size()];
    return word;
}

// Mixed-case words, sometimes two, the way outline titles look.
std::vector<std::string> textTitles()
{
    std::mt19937 random(1);
    std::vector<std::string> titles;
    for (int i = 0; i < noteCount; ++i)
        titles.push_back(
            random() % 3 == 0 ? randomWord(random) + ' ' + randomWord(random) : randomWord(random));
    return titles;
}

// Numbered titles with repeats, a few negative, one in twenty without a number.
std::vector<std::string> numberedTitles()
{
    std::mt19937 random(2);
    std::vector<std::string> titles;
    for (int i = 0; i < noteCount; ++i) {
        if (random() % 20 == 0)
            titles.push_back(randomWord(random));
        else
            titles.push_back(
                std::to_string(static_cast<int>(random() % 50000) - 1000) + ' ' + randomWord(random));
    }
    return titles;
}

void fill(benchmark::State& state, TNoteSortOrder order, bool bulk, const std::vector<std::string>& titles)
{
    for (auto _ : state) {
        auto list = std::make_unique<TNoteList>();
        list->SetSortOrder(order);
        list->Container().SetCapacity(noteCount);
        if (bulk)
            list->Container().BeginUpdate();
        for (int i = 0; i < noteCount; ++i) {
            auto note = std::make_unique<TNote>(titles[static_cast<std::size_t>(i)]);
            note->SetId(i + 1);
            list->Insert(std::move(note), -1);
        }
        if (bulk)
            list->Container().EndUpdate();
        benchmark::DoNotOptimize(list->Items(0));
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * noteCount);
}

void BM_ManualAppend(benchmark::State& state)
{
    fill(state, soNone, false, textTitles());
}
void BM_StringOneByOne(benchmark::State& state)
{
    fill(state, soString, false, textTitles());
}
void BM_StringBulk(benchmark::State& state)
{
    fill(state, soString, true, textTitles());
}
void BM_NumericOneByOne(benchmark::State& state)
{
    fill(state, soNumeric, false, numberedTitles());
}
void BM_NumericBulk(benchmark::State& state)
{
    fill(state, soNumeric, true, numberedTitles());
}

} // namespace

BENCHMARK(BM_ManualAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringBulk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericBulk)->Unit(benchmark::kMillisecond);
