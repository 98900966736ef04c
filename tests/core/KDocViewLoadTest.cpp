#include "KDocViewTestSupport.h"
#include "util/KProgress.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace vesk {
namespace {

using namespace vesk::testing;

// A file that cannot become a document, made in the scratch folder, and the cause the warning
// gives after the file's name.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* cause;
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadFailureTest : public DocManagerFixture, public ::testing::WithParamInterface<UnreadableCase> { };

// The superuser reads every file while it has these two capabilities: the test's thread puts them
// aside while it opens the file, so that the permissions count there too, and takes them back.
class FilePermissionsApply {
public:
    FilePermissionsApply()
    {
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct without[2] = { saved_[0], saved_[1] };
        without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header_, without);
    }
    ~FilePermissionsApply() { ::syscall(SYS_capset, &header_, saved_); }
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    __user_cap_header_struct header_ { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved_[2] {};
};

// Every way a file can fail to open names the file and the cause, and leaves no "Completed" of
// an earlier load in the status bar.
TEST_P(LoadFailureTest, WarningNamesTheFileAndTheCause)
{
    TKProgress progress;
    manager.SetProgress(&progress);
    const std::string good = folder.file("good.tst");
    writeNative(good, { "Kept" });
    manager.OpenFileByName(good);
    progress.SetTitle("Loading...");
    progress.Finish();

    const std::string path = folder.file(std::string(GetParam().name) + ".tst");
    GetParam().make(path);
    {
        FilePermissionsApply permissions;
        manager.OpenFileByName(path);
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(messages()[0].text, "Unable to load document:\r\n" + path + "\r\n" + GetParam().cause);
    EXPECT_EQ(document().Title(), "Untitled");
    EXPECT_EQ(progress.Text(), "");
    EXPECT_FALSE(progress.Active());
    manager.SetProgress(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFailureTest,
    ::testing::Values(UnreadableCase { "missing", [](const std::string&) {}, "File not found" },
        UnreadableCase { "unreadable",
            [](const std::string& path) {
                WriteBytes(path, "NATV");
                ::chmod(path.c_str(), 0);
            },
            "Permission denied" },
        UnreadableCase { "folder", [](const std::string& path) { ::mkdir(path.c_str(), 0700); },
            "This is a folder, not a file" },
        UnreadableCase { "socket",
            [](const std::string& path) {
                const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                path.copy(address.sun_path, sizeof address.sun_path - 1);
                ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                ::close(server);
            },
            "This is a socket, not a file" },
        UnreadableCase { "damaged", [](const std::string& path) { WriteBytes(path, "LEGCOne\n!corrupt\n"); },
            "Bad record header" }),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

using KDocViewLoadTest = DocManagerFixture;

// A named pipe with nobody at its other end is refused at once: reading it would wait for ever.
TEST_F(KDocViewLoadTest, NamedPipeIsRefusedWithoutWaitingForAWriter)
{
    const std::string path = folder.file("pipe.tst");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    manager.FileNew();
    auto opening = std::async(std::launch::async, [&] { manager.OpenFileByName(path); });
    if (opening.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Give the blocked reader a writer so the test can end, then fail it.
        const int writer = ::open(path.c_str(), O_WRONLY);
        ::close(writer);
        opening.wait();
        FAIL() << "opening a named pipe waited for a writer";
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(
        messages()[0].text, "Unable to load document:\r\n" + path + "\r\nThis is a named pipe, not a file");
    EXPECT_EQ(document().Title(), "Untitled");
}

// Saving a document read from an import format proposes its name with the native extension, in
// the folder it came from, never the imported file itself.
TEST_F(KDocViewLoadTest, SavingAnImportedDocumentProposesTheNativeName)
{
    const std::string path = folder.file("contacts.txt");
    WriteBytes(path, "TEXTAnna\n");
    manager.FileNew();
    manager.OpenFileByName(path);
    ASSERT_EQ(document().Template(), text);
    scripted.clearTranscript();

    EXPECT_FALSE(document().Save());
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].caption, "Save");
    EXPECT_EQ(scripted.transcript()[0].initial, folder.file("contacts.tst"));
    EXPECT_EQ(FileBytes(path), "TEXTAnna\n");
}

} // namespace
} // namespace vesk
