// The cost of saving safely: the sample document of 100,000 notes with 1 KB bodies (about 100 MB)
// saved through the document framework (a new file beside the old one, synced, renamed over it),
// with and without a backup copy, next to writing and syncing the same bytes over the old file in
// place, the way the file used to be written.
#include "bench/support/SampleDocument.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "storage/Stream.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace vesk;

// Writes every body, gathered into large blocks so that the file system, not the template, is
// what is measured.
class BodiesTemplate final : public TKDocTemplate {
public:
    BodiesTemplate()
        : TKDocTemplate("Bench", "Bench Files", "*.bench", "bench", 0, tfNative | tfExport)
    {
    }
    bool CanRead(TStream&) override { return false; }
    void Read(TDocIOContext&) override { }
    void Write(TDocIOContext& context) override
    {
        auto& document = dynamic_cast<TVeskDocument&>(*context.Document);
        std::string block;
        block.reserve(1 << 20);
        for (const TNote* note : document.AllNotes()) {
            block += note->Text();
            if (block.size() >= (1 << 20)) {
                context.Stream->WriteBuffer(block.data(), block.size());
                block.clear();
            }
        }
        context.Stream->WriteBuffer(block.data(), block.size());
    }
};

struct Setup {
    Setup()
    {
        RegisterDocumentClass(manager);
        format = &manager.RegisterTemplate(std::make_unique<BodiesTemplate>());
        document = manager.CreateDocument();
        sample::AddNotes(dynamic_cast<TVeskDocument&>(*document), 100000);
        folder = std::filesystem::temp_directory_path() / "vesk-bench-save";
        std::filesystem::create_directories(folder);
        path = (folder / "notes.bench").string();
        document->SaveDocument(path, format);
        bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    }
    ~Setup() { std::filesystem::remove_all(folder); }

    TKDocManager manager;
    TKDocTemplate* format = nullptr;
    std::unique_ptr<TKDocument> document;
    std::filesystem::path folder;
    std::string path;
    std::int64_t bytes = 0;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void BM_SaveDocument(benchmark::State& state)
{
    Setup& setup = Shared();
    setup.manager.SetMakeBackups(state.range(0) != 0);
    for (auto _ : state)
        setup.document->SaveDocument(setup.path, setup.format);
    state.SetBytesProcessed(state.iterations() * setup.bytes);
}
BENCHMARK(BM_SaveDocument)
    ->ArgName("backup")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The reference: the same bytes written over the old file in place and synced.
void BM_WriteInPlace(benchmark::State& state)
{
    Setup& setup = Shared();
    const std::string content(static_cast<std::size_t>(setup.bytes), 'x');
    for (auto _ : state) {
        const int fd = ::open(setup.path.c_str(), O_WRONLY | O_TRUNC);
        bool written = fd >= 0;
        for (std::size_t done = 0; written && done < content.size();) {
            const std::size_t chunk = std::min<std::size_t>(1 << 20, content.size() - done);
            const ssize_t count = ::write(fd, content.data() + done, chunk);
            written = count > 0;
            done += written ? static_cast<std::size_t>(count) : 0;
        }
        written = written && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!written)
            state.SkipWithError("writing the reference file failed");
    }
    state.SetBytesProcessed(state.iterations() * setup.bytes);
}
BENCHMARK(BM_WriteInPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
