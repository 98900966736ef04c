// The two formats of the program's own files through the document framework, on real files:
// the native one inside a compound file, the legacy one as a plain file beside it with the same
// extension, told apart when a file is opened by name.
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/ScriptedPrompts.h"
#include "storage/OleStreams.h"
#include "native/Vesk1File.h"
#include "native/Vesk2File.h"
#include "tests/native/NativeTestSupport.h"
#include "tests/storage/TempFolder.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::native_test;

namespace {

class NativeFiles : public testing::Test {
protected:
    // The native and legacy templates share one extension, so opening by name has to pick between
    // them.
    NativeFiles()
    {
        RegisterDocumentClass(manager);
        native = &manager.RegisterTemplate(std::make_unique<TVesk2Template>(0));
        legacy = &manager.RegisterTemplate(std::make_unique<TVesk1Template>());
    }

    std::unique_ptr<TKDocument> randomDocument(unsigned seed, int notes)
    {
        std::unique_ptr<TKDocument> document = manager.CreateDocument();
        std::mt19937 random(seed);
        FillRandomTree(notes_(*document).Data(), random, notes);
        return document;
    }

    // The dynamic_cast throws std::bad_cast when the document is not a TVeskDocument.
    static TVeskDocument& notes_(TKDocument& document) { return dynamic_cast<TVeskDocument&>(document); }

    // Fixes the time zone as UTC for the whole test. The prompts come before their scope, so the
    // scope is built with live prompts and torn down first.
    TimeZoneScope utc { "UTC" };
    test::TempFolder folder;
    TKDocManager manager;
    TKDocTemplate* native = nullptr;
    TKDocTemplate* legacy = nullptr;
    ScriptedPrompts prompts;
    PromptsScope scope { prompts };
};

TEST_F(NativeFiles, NativeDocumentWithPasswordSurvivesSaveAndOpenByName)
{
    // The seed fixes the tree, so the opened copy can be compared note for note.
    std::unique_ptr<TKDocument> document = randomDocument(17, 200);
    notes_(*document).SetPassword("Open Sesame");
    notes_(*document).SetEncrypted(true);
    const std::string path = folder.PathOf("notes.vesk");
    document->SaveDocument(path, native);
    EXPECT_TRUE(IsStorageFile(path));

    prompts.pushPassword("Open Sesame");
    std::unique_ptr<TKDocument> opened = manager.LoadDocument(path, nullptr, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Template(), native);
    EXPECT_EQ(TreeDifference(notes_(*document).Root(), notes_(*opened).Root()), "");
    EXPECT_EQ(notes_(*opened).Password(), "Open Sesame");
}

TEST_F(NativeFiles, WrongPasswordLeavesNoDocument)
{
    std::unique_ptr<TKDocument> document = randomDocument(18, 10);
    notes_(*document).SetPassword("right");
    notes_(*document).SetEncrypted(true);
    const std::string path = folder.PathOf("locked.vesk");
    document->SaveDocument(path, native);

    // Four answers are queued, each differing from the password only in case.
    for (const char* typed : { "RIGHT", "Right", "rIGHT", "right" })
        prompts.pushPassword(typed);
    std::unique_ptr<TKDocument> opened;
    try {
        opened = manager.LoadDocument(path, nullptr, false);
        FAIL() << "opened under the wrong password";
    } catch (const EBadPassword& e) {
        EXPECT_STREQ(e.what(), "Access Denied: Incorrect password");
    }
    EXPECT_EQ(opened, nullptr);
    // Three tries, each prompt naming the file; the fourth answer is never asked for.
    ASSERT_EQ(prompts.transcript().size(), 3u);
    for (const PromptRecord& asked : prompts.transcript()) {
        EXPECT_EQ(asked.kind, PromptKind::Password);
        EXPECT_EQ(asked.initial, "locked.vesk");
    }
}

TEST_F(NativeFiles, MistypedPasswordIsAskedForAgain)
{
    std::unique_ptr<TKDocument> document = randomDocument(19, 10);
    notes_(*document).SetPassword("right");
    notes_(*document).SetEncrypted(true);
    const std::string path = folder.PathOf("locked.vesk");
    document->SaveDocument(path, native);

    prompts.pushPassword("rihgt");
    prompts.pushPassword("right");
    // The first answer is mistyped and the second is right, so exactly two prompts appear and the
    // tree comes back whole.
    std::unique_ptr<TKDocument> opened = manager.LoadDocument(path, nullptr, true);
    EXPECT_EQ(TreeDifference(notes_(*document).Root(), notes_(*opened).Root()), "");
    EXPECT_EQ(notes_(*opened).Password(), "right");
    EXPECT_EQ(prompts.transcript().size(), 2u);
}

TEST_F(NativeFiles, LegacyFileIsFoundByItsSignatureWhenOpenedByName)
{
    std::unique_ptr<TKDocument> document = manager.CreateDocument();
    auto note = std::make_unique<TNote>("A");
    TNote* a = note.get();
    notes_(*document).AddNote(std::move(note));
    notes_(*document).AddChild(std::make_unique<TNote>("B"), a);
    const std::string path = folder.PathOf("old.vesk");
    document->SaveDocument(path, legacy);
    // The legacy file is plain, not a compound file, yet it is opened by name with the same
    // extension.
    EXPECT_FALSE(IsStorageFile(path));

    std::unique_ptr<TKDocument> opened = manager.LoadDocument(path, nullptr, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Template(), legacy);
    const TNoteList& top = *notes_(*opened).Root().Children();
    // Read back through the legacy template, the tree is flat: every note sits at the top level
    // with a title of backslash-separated ancestor titles, and the root comes last as "\DOCUMENT".
    ASSERT_EQ(top.Count(), 3);
    EXPECT_EQ(top.Items(0)->Title(), "\\A");
    EXPECT_EQ(top.Items(1)->Title(), "\\A\\B");
    EXPECT_EQ(top.Items(2)->Title(), "\\DOCUMENT");
}

} // namespace
