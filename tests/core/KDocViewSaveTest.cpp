/*
 * Checks how a save copes with failure, using the fixture's failing file system. That file system
 * can be set to run out of write budget, fail the sync, or fail the replacing of the old file.
 * After each failure the old file must keep its bytes, and no other file may be left in the
 * folder. The document must also stay modified and keep its template. Further tests cover .bak
 * backups, kept permissions, saving through a symbolic link, and refusal of read-only files and
 * missing folders.
 */
#include "KDocViewTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vesk {
namespace {

using namespace vesk::testing;

// The six-digit numbers from 100000 give each title the same length and make every title distinct,
// so the reopened list can be compared in order.
std::vector<std::string> ManyTitles(int count)
{
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.push_back("Note number " + std::to_string(100000 + i));
    return titles;
}

// The points in a save where the failing file system is made to fail.
enum class FailAt { NothingWritten, FirstBytes, HalfWay, Sync, Rename };

struct FailureCase {
    bool compound;
    FailAt failAt;
};

// Builds parameter names such as "CompoundHalfWay". The points array is indexed by the enum's
// value, so its order must follow FailAt.
std::string CaseName(const ::testing::TestParamInfo<FailureCase>& info)
{
    static const char* const points[] = { "NothingWritten", "FirstBytes", "HalfWay", "Sync", "Rename" };
    return std::string(info.param.compound ? "Compound" : "Plain")
        + points[static_cast<int>(info.param.failAt)];
}

class SafeSaveTest : public DocManagerFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Compound cases save with the native template and plain ones with legacy. The cast gives both
    // branches of the conditional the same pointer type.
    TKDocTemplate* format() const
    {
        return GetParam().compound ? static_cast<TKDocTemplate*>(native) : legacy;
    }
};

TEST_P(SafeSaveTest, FailedSaveLeavesTheOldFileIntactAndNoTemporary)
{
    const std::string path = folder.file("notes.tst");
    // 2000 notes make the file larger than 30000 bytes. The HalfWay budget of 20000 then runs out
    // in the middle of the file, not after it.
    const std::vector<std::string> titles = ManyTitles(2000);
    manager.FileNew();
    for (const std::string& title : titles)
        document().AddNote(std::make_unique<TNote>(title));
    document().SaveDocument(path, format());
    const std::string before = FileBytes(path);
    ASSERT_GT(before.size(), 30000u);

    document().AddNote(std::make_unique<TNote>("Added after the save"));
    // The template is set to native before the failing save. So when the plain case saves in
    // legacy, the check below shows that a failed save does not switch the template.
    document().SetTemplate(native);
    switch (GetParam().failAt) {
    case FailAt::NothingWritten:
        // A budget of 0 fails before any byte is written; 5 fails just after the first bytes.
        fileSystem.writeBudget = 0;
        break;
    case FailAt::FirstBytes:
        fileSystem.writeBudget = 5;
        break;
    case FailAt::HalfWay:
        fileSystem.writeBudget = 20000;
        break;
    case FailAt::Sync:
        fileSystem.failSync = true;
        break;
    case FailAt::Rename:
        fileSystem.failReplace = true;
        break;
    }
    // The base Exception is caught because each failure point may raise a different error type.
    EXPECT_THROW(document().SaveDocument(path, format()), Exception);

    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "notes.tst" }));
    EXPECT_EQ(document().Template(), native);
    EXPECT_TRUE(document().Modified());

    // The old document still opens, whole.
    fileSystem = test::TFailingFileSystem();
    auto reopened = manager.LoadDocument(path, nullptr, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Template(), format());
    // The titles are those of the first save, without "Added after the save".
    EXPECT_EQ(TopTitles(dynamic_cast<TVeskDocument&>(*reopened)), titles);
}

INSTANTIATE_TEST_SUITE_P(Points, SafeSaveTest,
    ::testing::Values(FailureCase { true, FailAt::NothingWritten }, FailureCase { true, FailAt::FirstBytes },
        FailureCase { true, FailAt::HalfWay }, FailureCase { true, FailAt::Sync },
        FailureCase { true, FailAt::Rename }, FailureCase { false, FailAt::NothingWritten },
        FailureCase { false, FailAt::FirstBytes }, FailureCase { false, FailAt::HalfWay },
        FailureCase { false, FailAt::Sync }, FailureCase { false, FailAt::Rename }),
    CaseName);

using SaveFileTest = DocManagerFixture;

TEST_F(SaveFileTest, SaveCommandFailureKeepsTheDocumentAndItsFile)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "Kept" });
    const std::string before = FileBytes(path);
    document().AddNote(std::make_unique<TNote>("New"));
    // A budget of 3 bytes fails the write almost at once.
    fileSystem.writeBudget = 3;
    EXPECT_THROW(document().Save(), EWriteError);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(document().Modified());
    EXPECT_EQ(document().FileName(), path);

    // The failure is not remembered: the next save succeeds.
    fileSystem.writeBudget = -1;
    ASSERT_TRUE(document().Save());
    auto reopened = manager.LoadDocument(path, nullptr, false);
    ASSERT_TRUE(reopened);
    // The note added after the failure is in the reopened file, next to the note that was there
    // before.
    EXPECT_EQ(
        TopTitles(dynamic_cast<TVeskDocument&>(*reopened)), (std::vector<std::string> { "Kept", "New" }));
}

TEST_F(SaveFileTest, FailedExportRestoresTheTemplate)
{
    manager.FileNew();
    fileSystem.writeBudget = 2;
    // Filter indexes count from 1. Among the export templates (native, legacy, text, report), 3 is
    // text, so the name gets ".txt".
    chooseFile(folder.file("out.txt"), 3);
    EXPECT_THROW(document().Export(), EWriteError);
    // The failed export puts back the template the document had and keeps its name empty.
    EXPECT_EQ(document().Template(), native);
    EXPECT_EQ(document().FileName(), "");
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(SaveFileTest, BackupKeepsTheOldContent)
{
    manager.SetMakeBackups(true);
    const std::string path = folder.file("a.txt");
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("Old"));
    document().SaveDocument(path, text);
    // The first save had nothing to back up.
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "a.txt" }));

    document().AddNote(std::make_unique<TNote>("Older"));
    document().SaveDocument(path, text);
    // The backup holds the file as it was before this save, not the new contents.
    EXPECT_EQ(FileBytes(folder.file("a.bak")), "TEXTOld\n");
    EXPECT_EQ(FileBytes(path), "TEXTOld\nOlder\n");

    // A failed (or cancelled) save keeps both the old file and the backup made before it.
    document().AddNote(std::make_unique<TNote>("Lost"));
    // The backup still holds "TEXTOld\n", not the "TEXTOld\nOlder\n" file on disk. So the failed
    // save moved nothing of the current file into the backup.
    fileSystem.writeBudget = 4;
    EXPECT_THROW(document().SaveDocument(path, text), EWriteError);
    EXPECT_EQ(FileBytes(path), "TEXTOld\nOlder\n");
    EXPECT_EQ(FileBytes(folder.file("a.bak")), "TEXTOld\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "a.bak", "a.txt" }));
}

TEST_F(SaveFileTest, NoBackupWhenTurnedOff)
{
    const std::string path = folder.file("a.txt");
    manager.FileNew();
    document().SaveDocument(path, text);
    document().SaveDocument(path, text);
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "a.txt" }));
}

TEST_F(SaveFileTest, BackupThatCannotBeMadeDoesNotStopTheSave)
{
    manager.SetMakeBackups(true);
    const std::string path = folder.file("a.txt");
    WriteBytes(path, "TEXTOld\n");
    // A folder with the backup's name blocks the backup; the save must go ahead anyway and leave
    // that folder in place.
    std::filesystem::create_directory(folder.file("a.bak"));
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("New"));
    document().SaveDocument(path, text);
    EXPECT_EQ(FileBytes(path), "TEXTNew\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "a.bak", "a.txt" }));
}

TEST_F(SaveFileTest, SavedFileKeepsItsPermissions)
{
    const std::string path = folder.file("private.txt");
    WriteBytes(path, "TEXTOld\n");
    ::chmod(path.c_str(), 0640);
    manager.FileNew();
    document().SaveDocument(path, text);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
    // st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveFileTest, SavingThroughALinkReplacesTheFileItNames)
{
    const std::string real = folder.file("real.txt");
    const std::string link = folder.file("link.txt");
    WriteBytes(real, "TEXTOld\n");
    std::filesystem::create_symlink(real, link);
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("New"));
    document().SaveDocument(link, text);
    // The link itself must survive as a link, and the new contents land in the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileBytes(real), "TEXTNew\n");
}

TEST_F(SaveFileTest, FileMarkedReadOnlyIsNotReplaced)
{
    const std::string path = folder.file("locked.txt");
    WriteBytes(path, "TEXTOld\n");
    ::chmod(path.c_str(), 0444);
    manager.FileNew();
    try {
        document().SaveDocument(path, text);
        FAIL() << "a read-only file was replaced";
    } catch (const EDocView& error) {
        // A read-only file is refused with this message, and the save does not take another route
        // round it.
        EXPECT_STREQ(error.what(), "Unable to open/create file");
    }
    EXPECT_EQ(FileBytes(path), "TEXTOld\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "locked.txt" }));
}

TEST_F(SaveFileTest, MissingFolderCannotBeCreated)
{
    manager.FileNew();
    // The missing folders are not created, so the save fails with EDocView.
    EXPECT_THROW(document().SaveDocument(folder.file("no/such/folder/a.txt"), text), EDocView);
}

} // namespace
} // namespace vesk
