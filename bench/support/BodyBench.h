#pragma once

// The reference every body benchmark is read against: copying the same bodies, byte for byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::sample {

inline std::int64_t TotalBytes(const std::vector<std::string>& bodies)
{
    std::int64_t total = 0;
    for (const std::string& body : bodies)
        total += static_cast<std::int64_t>(body.size());
    return total;
}

inline void CopyBodies(benchmark::State& state, const std::vector<std::string>& bodies)
{
    std::string copy;
    for (auto _ : state) {
        for (const std::string& body : bodies) {
            copy.assign(body);
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(bodies));
}

} // namespace vesk::sample
