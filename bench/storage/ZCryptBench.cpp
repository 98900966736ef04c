// Password cipher throughput: the routines over a buffer, and the enciphering stream writing in
// its 256-byte pieces.
#include "storage/CryptStream.h"
#include "storage/ZCrypt.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::size_t megabyte = 1 << 20;

void BM_EncodeBuffer(benchmark::State& state)
{
    // Enciphered in place, so each iteration works on the previous iteration's output rather than
    // on the 'a' bytes.
    std::vector<unsigned char> bytes(megabyte, 'a');
    // A nonzero argument selects the legacy key schedule; ArgName labels the two runs legacy/0 and
    // legacy/1.
    vesk::TZCipher cipher(
        "Secret", state.range(0) != 0 ? vesk::TKeySchedule::Legacy : vesk::TKeySchedule::Standard);
    for (auto _ : state) {
        cipher.EncodeBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EncodeBuffer)->ArgName("legacy")->Arg(0)->Arg(1);

void BM_DecodeBuffer(benchmark::State& state)
{
    std::vector<unsigned char> bytes(megabyte, 'a');
    // Only the schedule the constructor picks without a second argument is timed for decoding.
    vesk::TZCipher cipher("Secret");
    for (auto _ : state) {
        cipher.DecodeBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeBuffer);

void BM_CryptStreamWrite(benchmark::State& state)
{
    const std::vector<unsigned char> bytes(megabyte, 'a');
    vesk::TMemoryStream memory;
    // Presized to one megabyte, so rewinding and rewriting the same range never has to grow the
    // memory stream inside the loop.
    memory.SetSize(megabyte);
    vesk::TCryptStream crypt(memory);
    // The password is set once, before the first write, and stays set for every pass.
    crypt.SetPassword("Secret");
    for (auto _ : state) {
        // Each pass rewinds and overwrites the same megabyte, so the stream stays one megabyte
        // long.
        memory.SetPosition(0);
        crypt.WriteBuffer(bytes.data(), bytes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CryptStreamWrite);

} // namespace
