// CRC-32 throughput, next to zlib's crc32 over the same buffer as the reference.
#include "storage/CRC32.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

// Fixed seed 1 so every run and every benchmark here hashes the same bytes; each byte is the low 8
// bits of one 32-bit Mersenne Twister draw.
std::vector<unsigned char> randomBytes(std::size_t count)
{
    std::mt19937 random(1);
    std::vector<unsigned char> bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

void BM_CRC32(benchmark::State& state)
{
    // The buffer is built before the timing loop, so only the hashing is timed.
    const auto bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::CRC32(bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Two sizes, 64 bytes and 1 MiB, separate the fixed cost of a call from the steady per-byte rate.
BENCHMARK(BM_CRC32)->Arg(64)->Arg(1 << 20);

void BM_CRC32ByteSteps(benchmark::State& state)
{
    const auto bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Starts from the all-ones register and feeds one byte per call, so the cost of the
        // byte-at-a-time path can be compared with the whole-buffer call at the same 1 MiB size.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const unsigned char byte : bytes)
            crc = vesk::UpdateCRC32Byte(crc, byte);
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CRC32ByteSteps)->Arg(1 << 20);

void BM_ZlibCRC32(benchmark::State& state)
{
    const auto bytes = randomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZlibCRC32)->Arg(64)->Arg(1 << 20);

} // namespace
