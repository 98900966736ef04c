// RtfToText over the bodies of the sample document (10,000 bodies of about 1 KB, as the editor
// writes them), next to copying the same bytes: what search, text export and the flat formats
// pay for each note.
#include "bench/support/BodyBench.h"
#include "bench/support/SampleDocument.h"
#include "core/VUtility.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vesk;

const std::vector<std::string>& Bodies()
{
    static const std::vector<std::string> bodies = [] {
        std::mt19937 random(42);
        std::vector<std::string> made;
        for (int i = 0; i < 10000; ++i)
            made.push_back(sample::RtfBody(random));
        return made;
    }();
    return bodies;
}

void BM_CopySampleBodies(benchmark::State& state)
{
    sample::CopyBodies(state, Bodies());
}
BENCHMARK(BM_CopySampleBodies)->Unit(benchmark::kMillisecond);

void BM_RtfToTextSampleBodies(benchmark::State& state)
{
    TVHelper& helper = TVHelper::Helper();
    for (auto _ : state)
        for (const std::string& body : Bodies())
            benchmark::DoNotOptimize(helper.RtfToText(body));
    state.SetBytesProcessed(state.iterations() * sample::TotalBytes(Bodies()));
}
BENCHMARK(BM_RtfToTextSampleBodies)->Unit(benchmark::kMillisecond);

} // namespace
