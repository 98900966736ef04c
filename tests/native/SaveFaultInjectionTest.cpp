// Saving must never cost the user the document already on the disk. Each test here makes a save
// fail at every point it can fail, through the framework's file-system seam (a short write at
// each byte count, a failed sync, a failed rename, no temporary file) and through the operating
// system itself (a file-size limit, which fails writes exactly as a full disk does, also inside
// the compound-file engine and its final flush), or kills a saving process at random moments.
// Afterwards the previous document must open unchanged, and no temporary may be left for the
// next save to trip over.

#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/KFileSystem.h"
#include "core/ScriptedPrompts.h"
#include "storage/Stream.h"
#include "native/Vesk2File.h"
#include "tests/native/NativeTestSupport.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/FailingFileSystem.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace vesk;
using namespace vesk::native_test;

namespace {

constexpr std::uint16_t kNoteClipFormat = 0xC123;

// The native format's body written as a plain file: the export path of every format that is
// not a compound file (text, Cardfile, Vault, RTF, the legacy format) goes through the same
// plain-file code, and this one can be read back and compared note for note.
class PlainBodyTemplate final : public TKDocTemplate {
public:
    PlainBodyTemplate()
        : TKDocTemplate("PlainBody", "Plain Bodies", "*.body", "body", 0, tfImport | tfExport)
    {
    }
    bool CanRead(TStream& stream) override { return native_.CanRead(stream); }
    void Read(TDocIOContext& context) override { native_.Read(context); }
    void Write(TDocIOContext& context) override { native_.Write(context); }

private:
    TVesk2Template native_ { kNoteClipFormat };
};

// Writes past the given size fail with EFBIG while the scope lasts, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // The signal would end the process; ignored, the write returns its error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_ {};
    void (*previousHandler_)(int) = nullptr;
};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The byte counts at which a write is cut: every count over the first records (the header and
// the first note), then evenly spaced steps to the end, and the last byte.
std::vector<std::int64_t> CutPoints(std::int64_t size, int steps)
{
    std::vector<std::int64_t> points;
    for (std::int64_t n = 0; n < std::min<std::int64_t>(size, 100); ++n)
        points.push_back(n);
    for (std::int64_t n = 100; n < size; n += std::max<std::int64_t>(1, size / steps))
        points.push_back(n);
    if (size > 0)
        points.push_back(size - 1);
    return points;
}

struct SavePath {
    const char* name;
    bool compound; // the native compound file, or the plain export
    const char* password; // empty: none
};

class SaveFaultTest : public testing::TestWithParam<SavePath> {
protected:
    SaveFaultTest()
        : scope_(prompts_)
    {
        RegisterDocumentClass(manager_);
        native_ = &manager_.RegisterTemplate(std::make_unique<TVesk2Template>(kNoteClipFormat));
        plain_ = &manager_.RegisterTemplate(std::make_unique<PlainBodyTemplate>());
        manager_.SetFileSystem(&fileSystem_);
    }

    TKDocTemplate* format() const { return GetParam().compound ? native_ : plain_; }
    std::string path() const { return folder_.PathOf(GetParam().compound ? "notes.vesk" : "notes.body"); }

    std::unique_ptr<TVeskDocument> newDocument(unsigned seed, int notes)
    {
        std::unique_ptr<TKDocument> created = manager_.CreateDocument();
        std::unique_ptr<TVeskDocument> document(&dynamic_cast<TVeskDocument&>(*created.release()));
        std::mt19937 random(seed);
        FillRandomTree(document->Data(), random, notes);
        if (*GetParam().password) {
            document->SetPassword(GetParam().password);
            document->SetEncrypted(true);
        }
        return document;
    }

    std::unique_ptr<TVeskDocument> load(const std::string& file)
    {
        if (*GetParam().password)
            prompts_.pushPassword(GetParam().password);
        std::unique_ptr<TKDocument> loaded = manager_.LoadDocument(file, format(), false);
        if (!loaded)
            return nullptr;
        return std::unique_ptr<TVeskDocument>(&dynamic_cast<TVeskDocument&>(*loaded.release()));
    }

    // The document on the disk is still the one saved before, byte for byte and note for note,
    // and nothing but it is in the folder.
    void expectOldDocumentIntact(
        const std::string& bytesBefore, TVeskDocument& saved, const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(FileBytes(path()), bytesBefore);
        EXPECT_EQ(FolderNames(folder_.Path()),
            (std::vector<std::string> { std::filesystem::path(path()).filename() }));
        std::unique_ptr<TVeskDocument> reopened = load(path());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(TreeDifference(saved.Root(), reopened->Root()), "");
    }

    ScriptedPrompts prompts_;
    PromptsScope scope_;
    test::TFailingFileSystem fileSystem_;
    TKDocManager manager_;
    test::TempFolder folder_;
    TKDocTemplate* native_ = nullptr;
    TKDocTemplate* plain_ = nullptr;
};

std::string PathName(const testing::TestParamInfo<SavePath>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveFaultTest,
    testing::Values(SavePath { "Native", true, "" }, SavePath { "NativeWithPassword", true, "Secret" },
        SavePath { "PlainExport", false, "" }),
    PathName);

// The body stream cut short at every byte count in steps, and every other step of the save
// failing once: the old file stays, the temporary goes, the document stays modified and in its
// format, and the next save without a fault succeeds.
TEST_P(SaveFaultTest, FailureAtAnyStepOfTheSaveKeepsTheOldDocument)
{
    std::unique_ptr<TVeskDocument> old = newDocument(1, 150);
    old->SaveDocument(path(), format());
    const std::string before = FileBytes(path());

    std::unique_ptr<TVeskDocument> changed = newDocument(2, 150);
    // How much the body stream takes: a save to another name with no fault.
    changed->SaveDocument(folder_.PathOf("measure"), format());
    const std::int64_t bodySize
        = manager_.OpenFile(folder_.PathOf("measure"), true, format())->OpenStream()->Size();
    std::filesystem::remove(folder_.PathOf("measure"));
    ASSERT_GT(bodySize, 10000);

    std::vector<std::pair<std::string, std::function<void()>>> faults;
    for (const std::int64_t cut : CutPoints(bodySize, 60))
        faults.emplace_back(
            "short write at " + std::to_string(cut), [this, cut] { fileSystem_.writeBudget = cut; });
    faults.emplace_back("no temporary", [this] { fileSystem_.failTemporary = true; });
    faults.emplace_back("sync", [this] { fileSystem_.failSync = true; });
    faults.emplace_back("rename", [this] { fileSystem_.failReplace = true; });

    for (const auto& [where, arm] : faults) {
        changed->SetTemplate(native_);
        changed->SetModified(true);
        arm();
        EXPECT_THROW(changed->SaveDocument(path(), format()), Exception) << where;
        fileSystem_ = test::TFailingFileSystem();
        EXPECT_TRUE(changed->Modified()) << where;
        EXPECT_EQ(changed->Template(), native_) << where;
        expectOldDocumentIntact(before, *old, where);
        if (HasFailure())
            return;
    }

    changed->SaveDocument(path(), format());
    std::unique_ptr<TVeskDocument> reopened = load(path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(TreeDifference(changed->Root(), reopened->Root()), "");
}

// The same through the operating system: every write of the process beyond a size fails, the
// compound-file engine's own writes and its final flush included, for sizes from nothing to
// one byte short of the whole new file.
TEST_P(SaveFaultTest, FullDiskAtAnySizeKeepsTheOldDocument)
{
    std::unique_ptr<TVeskDocument> old = newDocument(3, 120);
    old->SaveDocument(path(), format());
    const std::string before = FileBytes(path());

    std::unique_ptr<TVeskDocument> changed = newDocument(4, 120);
    changed->SaveDocument(folder_.PathOf("measure"), format());
    const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(folder_.PathOf("measure")));
    std::filesystem::remove(folder_.PathOf("measure"));

    for (const std::int64_t limit : CutPoints(fileSize, 60)) {
        const std::string where
            = "file size limit " + std::to_string(limit) + " of " + std::to_string(fileSize);
        changed->SetModified(true);
        {
            FileSizeLimit full(static_cast<rlim_t>(limit));
            EXPECT_THROW(changed->SaveDocument(path(), format()), Exception) << where;
        }
        EXPECT_TRUE(changed->Modified()) << where;
        expectOldDocumentIntact(before, *old, where);
        if (HasFailure())
            return;
    }
}

// A saving process killed at a random moment leaves either the old document or the new one,
// each whole, under the document's name. A temporary it leaves behind never takes the
// document's place, and the next save succeeds beside it.
TEST_P(SaveFaultTest, KilledSaveLeavesOneWholeDocument)
{
    std::unique_ptr<TVeskDocument> old = newDocument(5, 200);
    old->SaveDocument(path(), format());
    std::unique_ptr<TVeskDocument> oldLoaded = load(path());
    // Large enough that a save takes some milliseconds, so the kills land all through it.
    std::unique_ptr<TVeskDocument> large = newDocument(6, 2000);
    large->SaveDocument(folder_.PathOf("reference"), format());
    std::unique_ptr<TVeskDocument> largeLoaded = load(folder_.PathOf("reference"));
    std::filesystem::remove(folder_.PathOf("reference"));

    // How long one save takes here, so the kill delays cover it whether the machine is fast or
    // loaded.
    const auto start = std::chrono::steady_clock::now();
    large->SaveDocument(folder_.PathOf("timing"), format());
    const auto saveTime
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::filesystem::remove(folder_.PathOf("timing"));

    std::mt19937 random(7);
    int oldSeen = 0;
    int newSeen = 0;
    int leftovers = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int run = 0; run < 40 && std::chrono::steady_clock::now() < deadline; ++run) {
        const std::string before = FileBytes(path());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                large->SaveDocument(path(), format());
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        const auto delay = std::uniform_int_distribution<std::int64_t>(0, saveTime.count() * 5 / 4)(random);
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL);

        std::unique_ptr<TVeskDocument> found = load(path());
        ASSERT_TRUE(found) << "run " << run;
        const bool isOld = TreeDifference(oldLoaded->Root(), found->Root()).empty();
        const bool isNew = TreeDifference(largeLoaded->Root(), found->Root()).empty();
        ASSERT_TRUE(isOld || isNew) << "run " << run << ": neither document";
        if (isOld) {
            EXPECT_EQ(FileBytes(path()), before) << "run " << run;
        }
        oldSeen += isOld;
        newSeen += isNew;

        const std::string name = std::filesystem::path(path()).filename();
        for (const std::string& entry : FolderNames(folder_.Path())) {
            if (entry == name)
                continue;
            // The framework's temporaries are hidden names beside the document.
            EXPECT_EQ(entry.rfind("." + name + ".", 0), 0u) << entry;
            ++leftovers;
        }
        // The next save, beside whatever the killed one left, puts the old document back and
        // takes the dead process's temporary away.
        old->SaveDocument(path(), format());
        EXPECT_EQ(FolderNames(folder_.Path()), std::vector<std::string> { name }) << "run " << run;
    }
    // Where the kills land depends on the machine's load, so which outcomes were seen is
    // recorded, not required; every run above already had to find one whole document.
    RecordProperty("old_documents_seen", oldSeen);
    RecordProperty("new_documents_seen", newSeen);
    RecordProperty("leftover_temporaries", leftovers);
}

// The next save removes the temporaries of writers that no longer run, and only those.
TEST_P(SaveFaultTest, NextSaveRemovesTheTemporariesOfDeadWriters)
{
    std::unique_ptr<TVeskDocument> document = newDocument(8, 20);
    document->SaveDocument(path(), format());
    const std::string name = std::filesystem::path(path()).filename();
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string stale = "." + name + "." + std::to_string(dead) + "-AbCdEf~";
    const std::vector<std::string> kept { "." + name + "." + std::to_string(::getppid()) + "-AbCdEf~",
        "." + name + ".AbCdEf~", "." + name + "." + std::to_string(dead) + "-AbC~",
        ".other." + std::to_string(dead) + "-AbCdEf~" };
    for (const std::string& entry : kept)
        std::ofstream(folder_.PathOf(entry)) << "part";
    std::ofstream(folder_.PathOf(stale)) << "part";

    document->SaveDocument(path(), format());
    std::vector<std::string> expected = kept;
    expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found = FolderNames(folder_.Path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

// A temporary left by a killed save must not stop the next one nor be taken for the document.
TEST_P(SaveFaultTest, LeftoverTemporaryIsNeitherReusedNorOpened)
{
    std::unique_ptr<TVeskDocument> document = newDocument(8, 20);
    document->SaveDocument(path(), format());
    const std::string name = std::filesystem::path(path()).filename();
    // What a save killed half-way leaves: a temporary name of the framework's form with part of
    // a file in it.
    const std::string stray = folder_.PathOf("." + name + ".AbCdEf~");
    std::ofstream(stray, std::ios::binary) << FileBytes(path()).substr(0, 100);

    std::unique_ptr<TVeskDocument> changed = newDocument(9, 25);
    changed->SaveDocument(path(), format());
    std::unique_ptr<TVeskDocument> reopened = load(path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(TreeDifference(changed->Root(), reopened->Root()), "");
    EXPECT_EQ(FileBytes(stray).size(), 100u);
}

} // namespace
