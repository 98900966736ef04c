// Opening and saving a native document of 100,000 notes with 1 KB RTF bodies (about 100 MB), with
// and without a password, through the compound file as the program does it; next to reading the
// same file's bytes in one go and reading its CONTENTS stream in large blocks, which is what the
// format costs at least. Peak memory is the process's (getrusage ru_maxrss) before and after,
// in MB; the generated document itself is held the whole time.
#include "core/DocView.h"
#include "core/ScriptedPrompts.h"
#include "storage/OleStreams.h"
#include "storage/Stream.h"
#include "native/Vesk2File.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace vesk;

constexpr int noteCount = 100000;
const std::string password = "bench password";

double maxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// About 1 KB of RTF: a header, two paragraphs of words, a bold run and an accented character.
std::string rtfBody(std::mt19937& random)
{
    static const char* words[] = { "note", "tree", "alpha", "window", "paper", "garden", "river", "stone" };
    std::string body
        = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    while (body.size() < 1000) {
        body += words[random() % 8];
        body += random() % 9 == 0 ? "\\par " : " ";
    }
    body += "\\b caf\\'e9\\b0\\par}";
    return body;
}

struct Setup {
    Setup()
    {
        document.Initialize();
        std::mt19937 random(42);
        // 1,000 top-level notes of 99 children each: sorted lists, as a user's outline is.
        TNote* parent = nullptr;
        for (int i = 0; i < noteCount; ++i) {
            auto note = std::make_unique<TNote>("Note " + std::to_string(random() % 100000));
            note->SetText(rtfBody(random));
            TNote* added = note.get();
            if (i % 100 == 0) {
                document.AddNote(std::move(note));
                parent = added;
            } else {
                document.AddChild(std::move(note), parent);
            }
        }
        folder = std::filesystem::temp_directory_path() / "vesk-bench-native";
        std::filesystem::create_directories(folder);
        for (bool encrypted : { false, true }) {
            save(encrypted);
            contentsBytes[encrypted] = contentsSize(encrypted);
        }
    }
    ~Setup() { std::filesystem::remove_all(folder); }

    std::string path(bool encrypted) const
    {
        return (folder / (encrypted ? "secret.vesk" : "plain.vesk")).string();
    }

    void save(bool encrypted)
    {
        document.SetPassword(encrypted ? password : "");
        document.SetEncrypted(encrypted);
        TKOleStorage storage(nullptr, path(encrypted), stgmCreate | stgmReadWrite | stgmShareExclusive);
        {
            TKOleStream contents("CONTENTS", storage, stgmCreate | stgmReadWrite | stgmShareExclusive);
            TDocIOContext context { &contents, &document, nullptr, 0 };
            format.Write(context);
        }
        storage.Commit();
    }

    std::int64_t contentsSize(bool encrypted)
    {
        TKOleStorage storage(nullptr, path(encrypted), stgmRead | stgmShareExclusive);
        TKOleStream contents("CONTENTS", storage, stgmRead | stgmShareExclusive);
        return contents.Size();
    }

    TVesk2Template format { 0 };
    TVeskDocument document;
    std::filesystem::path folder;
    std::int64_t contentsBytes[2] = {};
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void reportMemory(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMegabytes();
}

void BM_SaveNative(benchmark::State& state)
{
    Setup& setup = Shared();
    const bool encrypted = state.range(0) != 0;
    const double before = maxRssMegabytes();
    for (auto _ : state)
        setup.save(encrypted);
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[encrypted]);
    reportMemory(state, before);
}
BENCHMARK(BM_SaveNative)->ArgName("password")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenNative(benchmark::State& state)
{
    Setup& setup = Shared();
    const bool encrypted = state.range(0) != 0;
    const double before = maxRssMegabytes();
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    for (auto _ : state) {
        TVeskDocument opened;
        opened.Initialize();
        if (encrypted)
            prompts.pushPassword(password);
        TKOleStorage storage(nullptr, setup.path(encrypted), stgmRead | stgmShareExclusive);
        TKOleStream contents("CONTENTS", storage, stgmRead | stgmShareExclusive);
        TDocIOContext context { &contents, &opened, nullptr, 0 };
        setup.format.Read(context);
        benchmark::DoNotOptimize(opened.Root().GetChildren().Count());
    }
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[encrypted]);
    reportMemory(state, before);
}
BENCHMARK(BM_OpenNative)->ArgName("password")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The reference: the whole file's bytes into memory.
void BM_ReadFileBytes(benchmark::State& state)
{
    Setup& setup = Shared();
    const double before = maxRssMegabytes();
    const std::string path = setup.path(false);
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
        TKOleStorage storage(nullptr, setup.path(false), stgmRead | stgmShareExclusive);
        TKOleStream contents("CONTENTS", storage, stgmRead | stgmShareExclusive);
        while (contents.Read(block.data(), block.size()) > 0) { }
    }
    state.SetBytesProcessed(state.iterations() * setup.contentsBytes[false]);
}
BENCHMARK(BM_ReadContentsStream)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
