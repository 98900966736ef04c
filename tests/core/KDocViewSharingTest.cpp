#include "KDocViewTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesk {
namespace {

using namespace vesk::testing;

// Another Vesk+ process: a child that runs the setup (with its own copy of the test's manager),
// says it is ready, and keeps what it opened until the object goes. The test's own manager must
// hold no file when it starts, or the child would share that lock.
class OtherProcess {
public:
    explicit OtherProcess(const std::function<void()>& setup)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            setup();
            char byte = 1;
            ::write(ready[1], &byte, 1);
            ::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 0;
        started_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherProcess() { Stop(); }

    bool Started() const { return started_; }
    void Stop()
    {
        if (child_ <= 0)
            return;
        ::close(release_);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool started_ = false;
};

using SharingTest = DocManagerFixture;

// A document open for writing in one Vesk+ opens read-only in the next, which says so; once the
// first has gone, it opens for writing again.
TEST_F(SharingTest, SecondInstanceOpensReadOnlyAndSaysSo)
{
    const std::string path = folder.file("shared.tst");
    writeNative(path, { "A" });
    manager.FileNew();
    {
        OtherProcess other([&] { manager.OpenFileByName(path); });
        ASSERT_TRUE(other.Started());
        manager.OpenFileByName(path);
        EXPECT_TRUE(document().ReadOnly());
        EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "A" }));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].messageKind, MessageKind::Information);
        EXPECT_EQ(messages()[0].text, path + " is in use by another Vesk+ window: opened read-only");
    }
    scripted.clearTranscript();
    manager.OpenFileByName(path);
    EXPECT_FALSE(document().ReadOnly());
    EXPECT_TRUE(messages().empty());
}

// The lock goes with the file through a save, which puts a new file in the old one's place.
TEST_F(SharingTest, SavedFileStaysLockedForItsWindow)
{
    const std::string path = folder.file("kept.tst");
    writeNative(path, { "A" });
    manager.OpenFileByName(path);
    document().AddNote(std::make_unique<TNote>("B"));
    ASSERT_TRUE(document().Save());

    const pid_t child = ::fork();
    if (child == 0) {
        TKDocManager second;
        RegisterDocumentClass(second);
        second.RegisterTemplate(std::make_unique<LineTemplate>(
            "Native", "Test Files", "*.tst", "tst", tfNative | tfCompound | tfImport, "NATV"));
        // The exit status carries the answer back.
        std::unique_ptr<TKDocument> opened = second.LoadDocument(path, nullptr, false);
        ::_exit(opened->ReadOnly() ? 7 : 8);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

// Writing over a file another Vesk+ has open for writing is refused, and the file stays as it was.
TEST_F(SharingTest, SavingOverAFileInUseIsRefused)
{
    const std::string path = folder.file("theirs.tst");
    writeNative(path, { "Theirs" });
    const std::string before = FileBytes(path);
    manager.FileNew();
    OtherProcess other([&] { manager.OpenFileByName(path); });
    ASSERT_TRUE(other.Started());

    document().AddNote(std::make_unique<TNote>("Mine"));
    chooseFile(path);
    try {
        document().SaveAs();
        FAIL() << "wrote over a file in use";
    } catch (const EDocView& error) {
        EXPECT_EQ(std::string(error.what()), path + " is in use by another Vesk+ window");
    }
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(document().Title(), "Untitled");
}

struct ChangedCase {
    Answer answer;
    bool saved;
};

void PrintTo(const ChangedCase& c, std::ostream* out)
{
    *out << (c.answer == Answer::Yes ? "Yes" : "No");
}

class ChangedFileTest : public DocManagerFixture, public ::testing::WithParamInterface<ChangedCase> { };

// A file another program wrote after the document was read is not silently written over: the
// user is asked (default No); No writes nothing, Yes keeps the other version beside it.
TEST_P(ChangedFileTest, SaveAsksAndKeepsBothVersions)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "Mine" });
    manager.OpenFileByName(path);
    document().AddNote(std::make_unique<TNote>("Added"));
    WriteBytes(path, "changed by another program");

    scripted.pushAnswer(GetParam().answer);
    EXPECT_EQ(document().Save(), GetParam().saved);
    ASSERT_EQ(scripted.transcript().size(), 1u);
    const PromptRecord& asked = scripted.transcript()[0];
    EXPECT_EQ(asked.kind, PromptKind::Ask);
    EXPECT_TRUE(asked.defaultNo);
    EXPECT_EQ(asked.text,
        path
            + " has been changed by another program since Vesk+ read or saved it.\r\n\r\nReplace it with "
              "this document? The other version is then kept as notes (other version).tst.");
    const std::string other = folder.file("notes (other version).tst");
    if (GetParam().saved) {
        EXPECT_EQ(FileBytes(other), "changed by another program");
        std::unique_ptr<TKDocument> saved = manager.LoadDocument(path, nullptr, true);
        EXPECT_EQ(
            TopTitles(dynamic_cast<TVeskDocument&>(*saved)), (std::vector<std::string> { "Added", "Mine" }));
        EXPECT_FALSE(document().Modified());
        // Saved again, the file is as the document left it: no more questions.
        scripted.clearTranscript();
        document().SetModified(true);
        EXPECT_TRUE(document().Save());
        EXPECT_TRUE(scripted.transcript().empty());
    } else {
        EXPECT_EQ(FileBytes(path), "changed by another program");
        EXPECT_FALSE(FileExists(other));
        EXPECT_TRUE(document().Modified());
    }
}

// Once the user has kept the other program's version, autosave does not ask about it at every
// interval; a further change by that program is asked about again.
using AutosaveTest = DocManagerFixture;

TEST_F(AutosaveTest, LeavesAVersionTheUserKept)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "Mine" });
    manager.OpenFileByName(path);
    document().AddNote(std::make_unique<TNote>("Added"));
    WriteBytes(path, "changed by another program");

    scripted.pushAutoSave(AutoSaveAnswer::Yes);
    scripted.pushAnswer(Answer::No);
    document().AutoSave();
    EXPECT_EQ(scripted.transcript().size(), 2u);
    scripted.clearTranscript();
    document().AutoSave();
    EXPECT_TRUE(scripted.transcript().empty());
    EXPECT_TRUE(document().Modified());

    WriteBytes(path, "changed again, and longer");
    scripted.pushAutoSave(AutoSaveAnswer::No);
    document().AutoSave();
    EXPECT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(FileBytes(path), "changed again, and longer");
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedFileTest,
    ::testing::Values(ChangedCase { Answer::No, false }, ChangedCase { Answer::Yes, true }));

} // namespace
} // namespace vesk
