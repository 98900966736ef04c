// Opening and saving the sample document of 100,000 notes with 1 KB RTF bodies (about 100 MB),
// without a password, with the compatible cipher and with the strong protection (whose key
// derivation runs with low limits here and is measured apart with the real ones), through the
// compound file as Vesk+ does it; next to reading the same file's bytes in one go and reading its
// CONTENTS stream in large blocks, which is what the format costs at least; and two
// password-protected documents opened one after the other and at once on two threads, and the
// cipher's decode loop alone over as many bytes as the protected open deciphers. Peak memory
// is the process's (getrusage ru_maxrss) before and after, in MB; the generated document itself
// is held the whole time.
#include "bench/support/SampleDocument.h"
#include "core/DocView.h"
#include "core/ScriptedPrompts.h"
#include "native/Vesk2File.h"
#include "storage/OleStreams.h"
#include "storage/Stream.h"
#include "storage/ZCrypt.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vesk;

constexpr int noteCount = 100000;
// The protections, as the benchmarks' argument.
constexpr int none = 0;
constexpr int compatible = 1;
constexpr int strong = 2;
const std::string password = "bench password";
// The second protected file: the same notes under another password.
const std::string secondPassword = "second bench password";

struct Setup {
    Setup()
    {
        document.Initialize();
        sample::AddNotes(document, noteCount);
        folder = sample::ScratchFolder("vesk-bench-native");
        saveAs(secondPath(), secondPassword);
        for (int protection : { none, compatible, strong }) {
            save(protection);
            contentsBytes[protection] = contentsSize(protection);
        }
    }
    ~Setup() { std::filesystem::remove_all(folder); }

    std::string path(int protection) const
    {
        static const char* const names[] = { "plain.vesk", "secret.vesk", "strong.vesk" };
        return (folder / names[protection]).string();
    }

    std::string secondPath() const { return (folder / "second.vesk").string(); }

    void save(int protection)
    {
        saveAs(path(protection), protection != none ? password : "", protection == strong);
    }

    void saveAs(const std::string& fileName, const std::string& protection, bool strongly = false)
    {
        document.SetPassword(protection);
        document.SetEncrypted(!protection.empty());
        document.SetStrongEncryption(strongly);
        TKOleStorage storage(nullptr, fileName, stgmCreate | stgmReadWrite | stgmShareExclusive);
        {
            TKOleStream contents("CONTENTS", storage, stgmCreate | stgmReadWrite | stgmShareExclusive);
            TDocIOContext context { &contents, &document, nullptr, 0 };
            format.Write(context);
        }
        storage.Commit();
    }

    std::int64_t contentsSize(int protection)
    {
        TKOleStorage storage(nullptr, path(protection), stgmRead | stgmShareExclusive);
        TKOleStream contents("CONTENTS", storage, stgmRead | stgmShareExclusive);
        return contents.Size();
    }

    TVesk2Template format { 0, TKeyLimits { 1, 8 } };
    TVeskDocument document;
    std::filesystem::path folder;
    std::int64_t contentsBytes[3] = {};
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void reportMemory(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = sample::MaxRssMegabytes();
}

void BM_SaveNative(benchmark::State& state)
{
    Setup& setup = Shared();
    const auto protection = static_cast<int>(state.range(0));
    const double before = sample::MaxRssMegabytes();
    for (auto _ : state)
        setup.save(protection);
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[protection]);
    reportMemory(state, before);
}
BENCHMARK(BM_SaveNative)
    ->ArgName("protection")
    ->Arg(none)
    ->Arg(compatible)
    ->Arg(strong)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Opens the file into a new document, as Vesk+ opens one; the password prompt, if the file
// has one, is answered by the prompts installed.
std::unique_ptr<TVeskDocument> open(Setup& setup, const std::string& fileName)
{
    auto opened = std::make_unique<TVeskDocument>();
    opened->Initialize();
    TKOleStorage storage(nullptr, fileName, stgmRead | stgmShareExclusive);
    TKOleStream contents("CONTENTS", storage, stgmRead | stgmShareExclusive);
    TDocIOContext context { &contents, opened.get(), nullptr, 0 };
    setup.format.Read(context);
    benchmark::DoNotOptimize(opened->Root().GetChildren().Count());
    return opened;
}

void BM_OpenNative(benchmark::State& state)
{
    Setup& setup = Shared();
    const auto protection = static_cast<int>(state.range(0));
    const double before = sample::MaxRssMegabytes();
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    for (auto _ : state) {
        if (protection != none)
            prompts.pushPassword(password);
        std::unique_ptr<TVeskDocument> opened = open(setup, setup.path(protection));
        // Closing the document is not opening it.
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[protection]);
    reportMemory(state, before);
}
// Real time: a protected file is deciphered on a second thread while this one reads the records.
BENCHMARK(BM_OpenNative)
    ->ArgName("protection")
    ->Arg(none)
    ->Arg(compatible)
    ->Arg(strong)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The protected open's reference: the cipher's decode loop alone, in memory, over as many bytes
// as the protected file's CONTENTS; the open can go no faster.
void BM_DecodeLoopAlone(benchmark::State& state)
{
    Setup& setup = Shared();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(setup.contentsBytes[compatible]), 'a');
    TZCipher cipher(password);
    for (auto _ : state) {
        cipher.DecodeBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[compatible]);
}
BENCHMARK(BM_DecodeLoopAlone)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The strong protection's key derivation with the limits the program saves with: paid once per
// open and once per save on top of the figures above.
void BM_DeriveStrongKey(benchmark::State& state)
{
    const TStrongSalt salt = RandomStrongSalt();
    for (auto _ : state) {
        const TStrongKey key(password, salt, DefaultKeyLimits);
        benchmark::DoNotOptimize(key.Check());
    }
}
BENCHMARK(BM_DeriveStrongKey)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The password prompt answered with what the asking thread was given, so that two threads can open
// files of different passwords at once; every other question changes nothing.
class ThreadPasswordPrompts final : public SilentPrompts {
public:
    static inline thread_local std::string answer;

    std::optional<std::string> password(const std::string&) override { return answer; }
};

// Both protected files, each under its own password: one after the other on this thread, or at
// once, the second on a thread of its own. Real time, as the second thread's CPU time is not this
// thread's.
void BM_OpenTwoProtected(benchmark::State& state)
{
    Setup& setup = Shared();
    const bool atOnce = state.range(0) == 2;
    const double before = sample::MaxRssMegabytes();
    ThreadPasswordPrompts prompts;
    PromptsScope scope(prompts);
    const auto openFirst = [&] {
        ThreadPasswordPrompts::answer = password;
        open(setup, setup.path(compatible));
    };
    const auto openSecond = [&] {
        ThreadPasswordPrompts::answer = secondPassword;
        open(setup, setup.secondPath());
    };
    for (auto _ : state) {
        if (atOnce) {
            std::thread second(openSecond);
            openFirst();
            second.join();
        } else {
            openFirst();
            openSecond();
        }
    }
    state.SetBytesProcessed(state.iterations() * 2 * setup.contentsBytes[compatible]);
    reportMemory(state, before);
}
BENCHMARK(BM_OpenTwoProtected)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The reference: the whole file's bytes into memory.
void BM_ReadFileBytes(benchmark::State& state)
{
    Setup& setup = Shared();
    const double before = sample::MaxRssMegabytes();
    const std::string path = setup.path(none);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::vector<char> bytes(size);
        TFileStream file(path, TFileMode::OpenRead);
        file.ReadBuffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    reportMemory(state, before);
}
BENCHMARK(BM_ReadFileBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// The compound-file engine's share: the CONTENTS stream read in 1 MB blocks.
void BM_ReadContentsStream(benchmark::State& state)
{
    Setup& setup = Shared();
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        TKOleStorage storage(nullptr, setup.path(none), stgmRead | stgmShareExclusive);
        TKOleStream contents("CONTENTS", storage, stgmRead | stgmShareExclusive);
        while (contents.Read(block.data(), block.size()) > 0) { }
    }
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[none]);
}
BENCHMARK(BM_ReadContentsStream)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
