// How the work on a whole document grows with it: open, save, search (a word found nowhere), Go To
// (a title found nowhere), Query, and export to text and to RTF, each over sample documents of
// 1,000, 10,000 and 100,000 notes with 1 KB RTF bodies. Growth is linear when the notes done per
// second (the counter notes) stay the same from size to size. Beside them, at the same sizes and
// in the same run: reading the native file's bytes (what cat costs) and writing as many bytes as
// each export writes (what writing its output costs at least); and vesk-cli convert to text
// beside cat of the file and of the text it wrote.
#include "bench/support/SampleDocument.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/KDocTemplate.h"
#include "core/ScriptedPrompts.h"
#include "formats/Templates.h"
#include "search/BMSearch.h"
#include "search/DocumentSearch.h"
#include "search/KVeskQuery.h"
#include "search/SearchEditor.h"
#include "search/SearchEngine.h"
#include "storage/Stream.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vesk;

const char* const kNowhere = "quixotic";

// The documents, made once per size and saved in the native format.
class Documents {
public:
    Documents()
    {
        RegisterDocumentClass(manager_);
        RegisterTemplates(manager_);
        folder_ = std::filesystem::temp_directory_path() / "vesk-bench-growth";
        std::filesystem::create_directories(folder_);
    }
    ~Documents() { std::filesystem::remove_all(folder_); }

    TVeskDocument& Get(int notes)
    {
        std::unique_ptr<TKDocument>& made = documents_[notes];
        if (!made) {
            made = manager_.CreateDocument();
            sample::AddNotes(static_cast<TVeskDocument&>(*made), notes);
            made->SaveDocument(NativePath(notes), Native());
        }
        return static_cast<TVeskDocument&>(*made);
    }

    // The native format's template is registered first.
    TKDocTemplate* Native() { return manager_.Templates().front(); }

    TKDocTemplate* Template(const std::string& extension)
    {
        for (TKDocTemplate* format : manager_.Templates())
            if (format->DefaultExt() == extension)
                return format;
        return nullptr;
    }

    std::string NativePath(int notes) const { return Path(notes, "vesk"); }
    std::string Path(int notes, const std::string& extension) const
    {
        return (folder_ / ("notes" + std::to_string(notes) + "." + extension)).string();
    }

    TKDocManager& Manager() { return manager_; }

private:
    TKDocManager manager_;
    std::map<int, std::unique_ptr<TKDocument>> documents_;
    std::filesystem::path folder_;
};

Documents& Shared()
{
    static Documents documents;
    return documents;
}

int Notes(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// Linear growth keeps this rate the same at every size.
void PerNote(benchmark::State& state)
{
    state.counters["notes"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Notes(state), benchmark::Counter::kIsRate);
}

void BM_Open(benchmark::State& state)
{
    Documents& documents = Shared();
    documents.Get(Notes(state));
    for (auto _ : state) {
        auto opened = documents.Manager().LoadDocument(documents.NativePath(Notes(state)), nullptr, true);
        benchmark::DoNotOptimize(opened.get());
    }
    PerNote(state);
}

void BM_Save(benchmark::State& state)
{
    Documents& documents = Shared();
    TVeskDocument& document = documents.Get(Notes(state));
    const std::string path = documents.Path(Notes(state), "saved.vesk");
    for (auto _ : state)
        document.SaveDocument(path, documents.Native());
    PerNote(state);
}

void BM_SearchNowhere(benchmark::State& state)
{
    TVeskDocument& document = Shared().Get(Notes(state));
    TBMSearch pattern(kNowhere);
    for (auto _ : state)
        FindAllMatches(document.Root(), pattern, true, [](const TNoteMatch&) {});
    PerNote(state);
}

void BM_Query(benchmark::State& state)
{
    TVeskDocument& document = Shared().Get(Notes(state));
    for (auto _ : state) {
        TKVeskQuery query(qoIncludeTitles, kNowhere);
        benchmark::DoNotOptimize(MatchingNotes(document.Root(), query).size());
    }
    PerNote(state);
}

// The window as Go To sees it: no note shown yet.
class BenchEditor final : public ISearchEditor {
public:
    explicit BenchEditor(TVeskDocument& document)
        : document_(document)
    {
    }
    TVeskDocument& Document() override { return document_; }
    TNote* CurrentNote() override { return nullptr; }
    void ShowNote(TNote&) override { }
    std::string PlainText() override { return {}; }
    int SelStart() override { return 0; }
    int SelLength() override { return 0; }
    void SetSelection(int, int) override { }
    void ReplaceSelection(std::string_view) override { }
    std::size_t TextLimit() override { return 0; }
    void ShowBusy(bool) override { }
    bool WalkGoesOn(int) override { return true; }

private:
    TVeskDocument& document_;
};

void BM_GoToNowhere(benchmark::State& state)
{
    TVeskDocument& document = Shared().Get(Notes(state));
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    BenchEditor editor(document);
    TSearchEngine engine(editor);
    for (auto _ : state) {
        prompts.pushInput(std::string(kNowhere));
        benchmark::DoNotOptimize(engine.GoTo());
        prompts.clearTranscript();
    }
    PerNote(state);
}

void Export(benchmark::State& state, const std::string& extension)
{
    Documents& documents = Shared();
    TVeskDocument& document = documents.Get(Notes(state));
    const std::string path = documents.Path(Notes(state), extension);
    for (auto _ : state)
        document.SaveDocument(path, documents.Template(extension));
    PerNote(state);
    state.counters["output_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_ExportText(benchmark::State& state)
{
    Export(state, "txt");
}

void BM_ExportRtf(benchmark::State& state)
{
    Export(state, "rtf");
}

// References.
void BM_ReadNativeFile(benchmark::State& state)
{
    Documents& documents = Shared();
    documents.Get(Notes(state));
    const std::string path = documents.NativePath(Notes(state));
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    for (auto _ : state) {
        TFileStream file(path, TFileMode::OpenRead);
        file.ReadBuffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    PerNote(state);
}

// Writes as many bytes as the export to the extension wrote; run after it.
void WriteAsMuchAs(benchmark::State& state, const std::string& extension)
{
    Documents& documents = Shared();
    TVeskDocument& document = documents.Get(Notes(state));
    const std::string exported = documents.Path(Notes(state), extension);
    if (!std::filesystem::exists(exported))
        document.SaveDocument(exported, documents.Template(extension));
    const std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(exported)), 'x');
    const std::string path = documents.Path(Notes(state), "written");
    for (auto _ : state) {
        TFileStream file(path, TFileMode::Create);
        file.WriteBuffer(bytes.data(), bytes.size());
    }
    PerNote(state);
}

void BM_WriteTextExportBytes(benchmark::State& state)
{
    WriteAsMuchAs(state, "txt");
}

void BM_WriteRtfExportBytes(benchmark::State& state)
{
    WriteAsMuchAs(state, "rtf");
}

// The program built beside this benchmark: <build>/bench/search/ next to <build>/cli/.
std::string CliPath()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "cli"
        / "vesk-cli")
        .string();
}

// Wall time of a shell command, start to end.
void RunCommand(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    PerNote(state);
}

// vesk-cli convert of the native file to text, from start to end of the process.
void BM_CliConvertText(benchmark::State& state)
{
    Documents& documents = Shared();
    documents.Get(Notes(state));
    RunCommand(state,
        CliPath() + " convert " + documents.NativePath(Notes(state)) + " "
            + documents.Path(Notes(state), "cli.txt"));
}

// Its reference: cat of the native file, and writing the text the conversion wrote.
void BM_CatFileAndWriteText(benchmark::State& state)
{
    Documents& documents = Shared();
    documents.Get(Notes(state));
    const std::string text = documents.Path(Notes(state), "cli.txt");
    if (!std::filesystem::exists(text))
        std::system((CliPath() + " convert " + documents.NativePath(Notes(state)) + " " + text).c_str());
    RunCommand(state,
        "cat " + documents.NativePath(Notes(state)) + " > /dev/null && cat " + text + " > "
            + documents.Path(Notes(state), "copy.txt"));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("notes")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void SizesRealTime(benchmark::internal::Benchmark* benchmark)
{
    Sizes(benchmark);
    benchmark->UseRealTime();
}

} // namespace

BENCHMARK(BM_Open)->Apply(SizesRealTime);
BENCHMARK(BM_ReadNativeFile)->Apply(SizesRealTime);
BENCHMARK(BM_Save)->Apply(SizesRealTime);
BENCHMARK(BM_SearchNowhere)->Apply(SizesRealTime);
BENCHMARK(BM_Query)->Apply(SizesRealTime);
BENCHMARK(BM_GoToNowhere)->Apply(SizesRealTime);
BENCHMARK(BM_ExportText)->Apply(SizesRealTime);
BENCHMARK(BM_CliConvertText)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_CatFileAndWriteText)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_WriteTextExportBytes)->Apply(SizesRealTime);
BENCHMARK(BM_ExportRtf)->Apply(SizesRealTime);
BENCHMARK(BM_WriteRtfExportBytes)->Apply(SizesRealTime);
