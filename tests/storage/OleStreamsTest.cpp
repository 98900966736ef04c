/*
 * Tests the compound-file layer: TKOleStorage opens or creates a file, or a sub-storage under a
 * parent, TKOleStream opens or creates a named stream in a storage, and IsStorageFile checks a
 * path. Most tests create a file in a temporary folder, write streams, commit, then reopen it for
 * reading and compare the bytes. A created storage cannot read and an opened one cannot write,
 * even when write access is granted; the tests pin down these limits along with the exact
 * EOleSysError code and text of each failure. OleFailure turns a raised EOleSysError into a (code,
 * message) pair that can be compared.
 */
#include "storage/OleStreams.h"

#include "tests/storage/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace vesk;

namespace {

// Modes for a new file, an existing file opened for reading, and one opened for reading and
// writing.
constexpr std::uint32_t kCreate = stgmCreate | stgmReadWrite | stgmShareExclusive;
constexpr std::uint32_t kRead = stgmRead | stgmShareExclusive;
constexpr std::uint32_t kReadWrite = stgmReadWrite | stgmShareExclusive;

using test::TempFolder;

// Deterministic bytes that depend on index and seed; the i / 251 term keeps the sequence from
// repeating every 256 bytes. With seed 1 the first bytes are 7, 138 and 13.
std::string Pattern(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

std::string ReadAll(TStream& stream)
{
    // The buffer is sized from Size, and the position is reset because the stream may not be at
    // its start.
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

void WriteStream(TKOleStorage& storage, const std::string& name, const std::string& bytes)
{
    // Opened in create mode; the stream closes when this function returns, which must happen
    // before another stream can be created in the same storage.
    TKOleStream stream(name, storage, kCreate);
    stream.WriteBuffer(bytes.data(), bytes.size());
}

// Runs a storage operation and gives the message and code of the EOleSysError it raises.
template <typename Action> std::pair<std::uint32_t, std::string> OleFailure(Action action)
{
    // Exceptions other than EOleSysError pass straight through to the test.
    try {
        action();
    } catch (const EOleSysError& error) {
        return { error.ErrorCode(), error.what() };
    }
    // Returned when the action finishes without an error.
    return { 0, "no error" };
}

} // namespace

// Sizes on both sides of the engine's small-stream limit (4096) and of its big blocks (512).
class OleStreamSizes : public testing::TestWithParam<std::size_t> { };

TEST_P(OleStreamSizes, StreamsOfACreatedFileReadBackWhole)
{
    TempFolder folder;
    const std::string path = folder.PathOf("sizes.vesk");
    const std::string contents = Pattern(GetParam(), 1);
    // A second, smaller stream, for example 23333 bytes when the size is 70001.
    const std::string small = Pattern(GetParam() / 3, 2);
    {
        TKOleStorage storage(nullptr, path, kCreate);
        WriteStream(storage, "\005SummaryInformation", small);
        WriteStream(storage, "CONTENTS", contents);
        storage.Commit();
    }
    ASSERT_TRUE(IsStorageFile(path));
    TKOleStorage storage(nullptr, path, kRead);
    // A storage opened with kRead reports that it is not writing.
    EXPECT_FALSE(storage.IsWriting());
    auto names = storage.ElementNames();
    // Sorted so that the check does not rely on the order in which elements are listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "\005SummaryInformation", "CONTENTS" }));
    TKOleStream contentsStream("CONTENTS", storage, kRead);
    EXPECT_EQ(ReadAll(contentsStream), contents);
    TKOleStream smallStream("\005SummaryInformation", storage, kRead);
    EXPECT_EQ(ReadAll(smallStream), small);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OleStreamSizes, testing::Values(0, 1, 511, 4095, 4096, 4097, 70001));

TEST(OleStream, SeeksAndPartialReadsOfAnOpenedStream)
{
    TempFolder folder;
    const std::string path = folder.PathOf("seek.vesk");
    const std::string contents = Pattern(10000, 3);
    {
        TKOleStorage storage(nullptr, path, kCreate);
        WriteStream(storage, "CONTENTS", contents);
        storage.Commit();
    }
    TKOleStorage storage(nullptr, path, kRead);
    // The lowercase name still finds "CONTENTS".
    TKOleStream stream("contents", storage, kRead); // names are found in any letter case
    EXPECT_EQ(stream.Size(), 10000);
    // 10 before the end of 10000 is 9990; a read of 32 bytes then gets only the 10 that are left,
    // and the next read gets none.
    EXPECT_EQ(stream.Seek(-10, TSeekOrigin::End), 9990);
    char tail[32] = {};
    EXPECT_EQ(stream.Read(tail, sizeof tail), 10u);
    EXPECT_EQ(std::string(tail, 10), contents.substr(9990));
    EXPECT_EQ(stream.Read(tail, sizeof tail), 0u);
    EXPECT_EQ(stream.Seek(5000, TSeekOrigin::Beginning), 5000);
    // 5000 - 4999 = 1.
    EXPECT_EQ(stream.Seek(-4999, TSeekOrigin::Current), 1);
    char head[3] = {};
    stream.ReadBuffer(head, 3);
    EXPECT_EQ(std::string(head, 3), contents.substr(1, 3));
    // Seeking past the end is allowed, and a read there returns 0 bytes.
    EXPECT_EQ(stream.Seek(20000, TSeekOrigin::Beginning), 20000);
    EXPECT_EQ(stream.Read(head, 3), 0u);
    // A negative absolute position is refused.
    EXPECT_EQ(OleFailure([&] { stream.Seek(-1, TSeekOrigin::Beginning); }).first, STG_E_INVALIDFUNCTION);
}

TEST(OleStream, AWrittenStreamSeeksBackAndFillsGapsWithZeros)
{
    TempFolder folder;
    const std::string path = folder.PathOf("gaps.vesk");
    const std::string big = Pattern(9000, 4);
    {
        TKOleStorage storage(nullptr, path, kCreate);
        TKOleStream stream("CONTENTS", storage, kCreate);
        stream.WriteBuffer(big.data(), big.size());
        // Seeking back and writing overwrites bytes 2 and 3 in place.
        stream.SetPosition(2);
        stream.WriteBuffer("AB", 2);
        // 10 past the end of 9000 is 9010; writing Z there leaves the bytes 9000 to 9009 as a gap
        // and makes the size 9011.
        stream.Seek(10, TSeekOrigin::End);
        stream.WriteBuffer("Z", 1);
        EXPECT_EQ(stream.Size(), 9011);
        // Growing the stream is allowed; shrinking it and reading from a stream that is being
        // written are both refused.
        stream.SetSize(9020);
        EXPECT_EQ(OleFailure([&] { stream.SetSize(5); }).first, STG_E_UNIMPLEMENTEDFUNCTION);
        char byte;
        EXPECT_EQ(OleFailure([&] { stream.Read(&byte, 1); }).first, STG_E_UNIMPLEMENTEDFUNCTION);
    }
    {
        TKOleStorage storage(nullptr, path, kCreate);
        // A created file replaces the old one: nothing of it survives.
        storage.Commit();
    }
    {
        TKOleStorage storage(nullptr, path, kRead);
        EXPECT_TRUE(storage.ElementNames().empty());
    }
    {
        // The same writes again, this time without Commit; the read below shows that closing the
        // storage at the end of the block still saves the data.
        TKOleStorage storage(nullptr, path, kCreate);
        TKOleStream stream("CONTENTS", storage, kCreate);
        stream.WriteBuffer(big.data(), big.size());
        stream.SetPosition(2);
        stream.WriteBuffer("AB", 2);
        stream.Seek(10, TSeekOrigin::End);
        stream.WriteBuffer("Z", 1);
        stream.SetSize(9020);
    }
    std::string expected = big;
    expected.replace(2, 2, "AB");
    // 9000 bytes, 10 zero bytes, Z and 9 more zero bytes: 9020 in all, matching SetSize.
    expected += std::string(10, '\0') + "Z" + std::string(9, '\0');
    TKOleStorage storage(nullptr, path, kRead);
    TKOleStream stream("CONTENTS", storage, kRead);
    EXPECT_EQ(ReadAll(stream), expected);
}

TEST(OleStorage, SubStoragesNestAndTheOrderOfReleaseDoesNotMatter)
{
    TempFolder folder;
    const std::string path = folder.PathOf("nested.vesk");
    {
        auto root = std::make_unique<TKOleStorage>(nullptr, path, kCreate);
        auto inner = std::make_unique<TKOleStorage>(root.get(), "Inner", kCreate);
        auto stream = std::make_unique<TKOleStream>("Data", *inner, kCreate);
        // Root and inner are released before the stream writes, and the write still reaches the
        // file.
        root.reset();
        inner.reset();
        stream->WriteBuffer("nested", 6);
        // The last one released closes the file, though nobody committed it.
    }
    TKOleStorage root(nullptr, path, kRead);
    EXPECT_EQ(root.ElementNames(), std::vector<std::string> { "Inner" });
    // The sub-storage is found under any letter case.
    TKOleStorage inner(&root, "INNER", kRead);
    EXPECT_EQ(inner.ElementNames(), std::vector<std::string> { "Data" });
    TKOleStream stream("Data", inner, kRead);
    EXPECT_EQ(ReadAll(stream), "nested");
    // A storage is not a stream, nor the other way round.
    EXPECT_EQ(OleFailure([&] { TKOleStream("Inner", root, kRead); }).first, STG_E_FILENOTFOUND);
    EXPECT_EQ(OleFailure([&] { TKOleStorage(&inner, "Data", kRead); }).first, STG_E_FILENOTFOUND);
}

TEST(OleStorage, ElementNamesAreWindows1252)
{
    TempFolder folder;
    const std::string path = folder.PathOf("names.vesk");
    // A name with bytes above 127 must be listed and found unchanged, both before and after the
    // file is reopened.
    const std::string name = "Caf\xE9 \x80";
    {
        TKOleStorage storage(nullptr, path, kCreate);
        WriteStream(storage, name, "x");
        EXPECT_EQ(storage.ElementNames(), std::vector<std::string> { name });
        storage.Commit();
    }
    TKOleStorage storage(nullptr, path, kRead);
    EXPECT_EQ(storage.ElementNames(), std::vector<std::string> { name });
    TKOleStream stream(name, storage, kRead);
    EXPECT_EQ(ReadAll(stream), "x");
}

TEST(OleStorage, FailuresRaiseTheSystemsTexts)
{
    TempFolder folder;
    const std::string path = folder.PathOf("errors.vesk");
    const std::string plain = folder.PathOf("plain.txt");
    // Plain text in place of a compound file, long enough to hold a full header.
    std::ofstream(plain) << "not a compound file, but long enough to have a header";
    {
        TKOleStorage storage(nullptr, path, kCreate);
        WriteStream(storage, "CONTENTS", "x");
        storage.Commit();
    }
    TKOleStorage opened(nullptr, path, kRead);
    // Never committed; it serves only as a place where opening and creating streams can fail.
    TKOleStorage created(nullptr, folder.PathOf("new.vesk"), kCreate);
    const std::string missing = folder.PathOf("missing.vesk");
    const std::string noFolder = folder.PathOf("none/new.vesk");

    struct Case {
        const char* what;
        std::function<void()> action;
        std::uint32_t code;
        std::string message;
    };
    // Each case pairs an action with the code and the full text it must raise; paths and names
    // appear in the text as given.
    const Case cases[] = {
        { "missing file", [&] { TKOleStorage(nullptr, missing, kRead); }, STG_E_FILENOTFOUND,
            missing + " could not be found." },
        { "missing folder", [&] { TKOleStorage(nullptr, noFolder, kCreate); }, STG_E_PATHNOTFOUND,
            "The path " + noFolder + " could not be found." },
        { "plain file", [&] { TKOleStorage(nullptr, plain, kRead); }, STG_E_INVALIDHEADER,
            "The file " + plain + " is not a valid compound file." },
        { "folder", [&] { TKOleStorage(nullptr, folder.PathOf(""), kRead); }, STG_E_ACCESSDENIED,
            "Access Denied." },
        { "conversion", [&] { TKOleStorage(nullptr, plain, stgmConvert | stgmReadWrite); }, STG_E_INVALIDFLAG,
            "Invalid flag error." },
        { "creating without write access", [&] { TKOleStorage(nullptr, missing, stgmCreate); },
            STG_E_INVALIDFLAG, "Invalid flag error." },
        { "missing stream", [&] { TKOleStream("Missing", opened, kRead); }, STG_E_FILENOTFOUND,
            "Missing could not be found." },
        { "write access to a file opened for reading", [&] { TKOleStream("CONTENTS", opened, kReadWrite); },
            STG_E_ACCESSDENIED, "Access Denied." },
        { "creating in a file opened for reading", [&] { TKOleStream("New", opened, kCreate); },
            STG_E_ACCESSDENIED, "Access Denied." },
        { "opening in a created file", [&] { TKOleStream("CONTENTS", created, kRead); },
            STG_E_UNIMPLEMENTEDFUNCTION, "That function is not implemented." },
        { "name too long", [&] { TKOleStream(std::string(32, 'n'), created, kCreate); }, STG_E_INVALIDNAME,
            std::string(32, 'n') + " is not a valid name." },
        { "name with a slash", [&] { TKOleStream("a/b", created, kCreate); }, STG_E_INVALIDNAME,
            "a/b is not a valid name." },
        { "empty name", [&] { TKOleStorage(&created, "", kCreate); }, STG_E_INVALIDNAME,
            " is not a valid name." },
    };
    // The name is part of the message, so the empty name leaves the message starting with a space.
    for (const Case& test : cases) {
        const auto [code, message] = OleFailure(test.action);
        EXPECT_EQ(code, test.code) << test.what;
        EXPECT_EQ(message, test.message) << test.what;
    }
}

TEST(OleStorage, ACreatedFileRefusesWhatTheEngineCannotLayOut)
{
    TempFolder folder;
    TKOleStorage storage(nullptr, folder.PathOf("new.vesk"), kCreate);
    WriteStream(storage, "CONTENTS", "x");
    // Names compare in any letter case, and an element cannot be replaced once laid out.
    EXPECT_EQ(OleFailure([&] { TKOleStream("Contents", storage, kCreate); }),
        std::make_pair(STG_E_FILEALREADYEXISTS, std::string("Contents already exists.")));
    // While one stream is open for writing, creating another stream and committing are both
    // refused with STG_E_INUSE; releasing the writer lifts both.
    auto writer = std::make_unique<TKOleStream>("First", storage, kCreate);
    EXPECT_EQ(OleFailure([&] { TKOleStream("Second", storage, kCreate); }).first, STG_E_INUSE);
    EXPECT_EQ(OleFailure([&] { storage.Commit(); }).first, STG_E_INUSE);
    writer.reset();
    // Once the first stream is closed, another one can be created and written.
    TKOleStream second("Second", storage, kCreate);
    second.WriteBuffer("2", 1);
}

TEST(OleStorage, StreamsOfAnOpenedFileRefuseWrites)
{
    TempFolder folder;
    const std::string path = folder.PathOf("read.vesk");
    {
        TKOleStorage storage(nullptr, path, kCreate);
        WriteStream(storage, "CONTENTS", "abc");
        storage.Commit();
    }
    TKOleStorage readOnly(nullptr, path, kRead);
    // The file was opened for reading, so writing and resizing the stream are denied outright.
    TKOleStream stream("CONTENTS", readOnly, kRead);
    EXPECT_EQ(OleFailure([&] { stream.Write("x", 1); }).first, STG_E_ACCESSDENIED);
    EXPECT_EQ(OleFailure([&] { stream.SetSize(1); }).first, STG_E_ACCESSDENIED);

    // With write access granted the engine still cannot change a file in place.
    TKOleStorage readWrite(nullptr, path, kReadWrite);
    // The storage and the stream were both opened with write access granted.
    TKOleStream writable("CONTENTS", readWrite, kReadWrite);
    EXPECT_EQ(OleFailure([&] { writable.Write("x", 1); }).first, STG_E_UNIMPLEMENTEDFUNCTION);
    EXPECT_EQ(OleFailure([&] { TKOleStream("New", readWrite, kCreate); }).first, STG_E_UNIMPLEMENTEDFUNCTION);
    // Reading still works on a stream opened this way.
    EXPECT_EQ(ReadAll(writable), "abc");
}

TEST(OleStorage, WriteAccessToAReadOnlyFileIsDenied)
{
    TempFolder folder;
    const std::string path = folder.PathOf("locked.vesk");
    {
        TKOleStorage storage(nullptr, path, kCreate);
        WriteStream(storage, "CONTENTS", "abc");
        storage.Commit();
    }
    // Read permission only, for owner, group and others.
    std::filesystem::permissions(path,
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read
            | std::filesystem::perms::others_read);
    // Write access must be denied at both levels: opening the storage itself for writing, and
    // opening a stream for writing in a storage opened for reading.
    const auto denied = [&] {
        const bool storageDenied
            = OleFailure([&] { TKOleStorage(nullptr, path, kReadWrite); }).first == STG_E_ACCESSDENIED;
        TKOleStorage storage(nullptr, path, kRead);
        return storageDenied
            && OleFailure([&] { TKOleStream("CONTENTS", storage, kReadWrite); }).first == STG_E_ACCESSDENIED;
    };
    // For an ordinary user the permissions apply directly.
    if (geteuid() != 0) {
        EXPECT_TRUE(denied());
        return;
    }
    // File permissions do not bind the superuser: the check runs in a child as user nobody.
    std::filesystem::permissions(folder.Path(),
        std::filesystem::perms::owner_all | std::filesystem::perms::group_exec
            | std::filesystem::perms::others_exec);
    // The folder keeps execute permission for group and others so the child can reach the file.
    // The group is changed before the user because, once the user is no longer root, changing the
    // group is no longer allowed; exit code 2 means dropping privileges failed and 1 means write
    // access was not denied.
    EXPECT_EXIT(
        {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                std::_Exit(2);
            std::_Exit(denied() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(OleStorage, CommitReportsAFullDisk)
{
    // Every write to /dev/full fails with "no space left": the failure must reach the caller
    // instead of leaving a damaged file that looks saved.
    TKOleStorage storage(nullptr, "/dev/full", kCreate);
    // 20000 bytes, so committing has data that must be written out.
    WriteStream(storage, "CONTENTS", Pattern(20000, 5));
    // The failure shows up at commit, as a code and the system's text.
    const auto [code, message] = OleFailure([&] { storage.Commit(); });
    EXPECT_EQ(code, STG_E_MEDIUMFULL);
    EXPECT_EQ(message, "There is insufficient disk space to complete operation.");
    // Once closed, the storage takes nothing more.
    EXPECT_EQ(OleFailure([&] { TKOleStream("More", storage, kCreate); }).first, STG_E_REVERTED);
}

TEST(OleStorage, IsStorageFileLooksAtTheSignature)
{
    TempFolder folder;
    const std::string ours = folder.PathOf("ours.vesk");
    {
        TKOleStorage storage(nullptr, ours, kCreate);
        storage.Commit();
    }
    const std::string shortFile = folder.PathOf("short");
    // A file of only seven bytes.
    std::ofstream(shortFile) << "\xD0\xCF\x11\xE0\xA1\xB1\x1A";
    const std::string text = folder.PathOf("text.txt");
    std::ofstream(text) << "Vesk notes, plain text";

    EXPECT_TRUE(IsStorageFile(ours));
    // A sample document from the folder named by VESK_TESTDATA.
    EXPECT_TRUE(IsStorageFile(std::string(std::getenv("VESK_TESTDATA")) + "/cfb/olefile_test-ole-file.doc"));
    EXPECT_FALSE(IsStorageFile(shortFile));
    EXPECT_FALSE(IsStorageFile(text));
    EXPECT_FALSE(IsStorageFile(folder.PathOf("missing")));
    EXPECT_FALSE(IsStorageFile(folder.PathOf("")));
    const std::string pipe = folder.PathOf("pipe");
    // A named pipe in place of a regular file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(IsStorageFile(pipe)); // and does not wait for a writer
    // Opening the pipe as a storage is refused with STG_E_ACCESSDENIED.
    EXPECT_EQ(OleFailure([&] { TKOleStorage(nullptr, pipe, kRead); }).first, STG_E_ACCESSDENIED);
}
