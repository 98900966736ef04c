// Compound files as the document framework opens them: the input becomes a file, which is
// opened read-only, walked storage by storage, every stream read to its end, and its summary
// information loaded.

#include "FuzzSupport.h"
#include "storage/OlePropSet.h"
#include "storage/OleStreams.h"

#include <unistd.h>

using namespace vesk;
using namespace vesk::fuzz;

namespace {

// The engine only opens files by name, so every input goes through one scratch file, removed
// when the process ends normally.
class ScratchFile {
public:
    ScratchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-fuzz-cfb-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            Fault("cannot create the scratch file");
        ::close(fd);
        path_ = pattern;
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& ScratchPath()
{
    static const ScratchFile file;
    return file.path();
}

void ReadToEnd(TStream& stream)
{
    char buffer[4096];
    while (stream.Read(buffer, sizeof buffer) > 0) { }
    // Seeking back into the middle reads the rest again.
    stream.SetPosition(stream.Size() / 2);
    while (stream.Read(buffer, sizeof buffer) > 0) { }
}

// Depth and breadth are bounded by the input's size already; the depth bound keeps the walk
// of a directory whose entries form a deep chain from taking the fuzzer's time.
void Walk(TKOleStorage& storage, int depth)
{
    for (const std::string& name : storage.ElementNames()) {
        if (Refused([&] {
                TKOleStream stream(name, storage, stgmRead | stgmShareExclusive);
                ReadToEnd(stream);
            })
            && depth < 8)
            Refused([&] {
                TKOleStorage child(&storage, name, stgmRead | stgmShareExclusive);
                Walk(child, depth + 1);
            });
    }
}

void CreateSample(const std::string& path, bool withSubStorage)
{
    TKOleStorage root(nullptr, path, stgmCreate | stgmReadWrite | stgmShareExclusive);
    TSummaryInformation summary;
    summary.SetTitle("Sample");
    summary.SetAuthor("Fuzz");
    summary.SaveToStorage(root);
    {
        TKOleStream contents("CONTENTS", root, stgmCreate | stgmReadWrite | stgmShareExclusive);
        const std::string body(withSubStorage ? 5000 : 300, 'x');
        contents.WriteBuffer(body.data(), body.size());
    }
    if (withSubStorage) {
        TKOleStorage folder(&root, "Folder", stgmCreate | stgmReadWrite | stgmShareExclusive);
        TKOleStream inner("Inner", folder, stgmCreate | stgmReadWrite | stgmShareExclusive);
        inner.WriteBuffer("inner stream", 12);
    }
    root.Commit();
}

std::string FileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        const std::string& path = ScratchPath();
        CreateSample(path, false);
        seeds.add("contents-and-summary", FileContent(path));
        CreateSample(path, true);
        seeds.add("with-storage", FileContent(path));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string& path = ScratchPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!out)
            Fault("cannot write the scratch file");
    }
    IsStorageFile(path);
    Refused([&] {
        TKOleStorage root(nullptr, path, stgmRead | stgmShareExclusive);
        Walk(root, 0);
        TSummaryInformation summary;
        Refused([&] { summary.LoadFromStorage(root); });
    });
    return 0;
}
