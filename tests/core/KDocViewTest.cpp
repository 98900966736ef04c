/*
 * Checks the document manager and its documents through DocManagerFixture, whose templates are
 * registered as native, legacy, text and report. A file's template is found by its lower-cased
 * extension, with templates tried in order. Opening and loading turn failures into one warning and
 * an empty Untitled document. Scripted prompts stand in for the open, save, export and import
 * dialogs and for their filters, and they answer the save-changes, close and autosave questions. A
 * recording view and a recent-files list show when the view is rebuilt and which files get
 * recorded.
 */
#include "KDocViewTestSupport.h"
#include "storage/OlePropSet.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using namespace vesk::testing;

using KDocViewTest = DocManagerFixture;

// One path with the file name, extension and ".bak" replacement that the path helpers are expected
// to give.
struct PathCase {
    const char* path;
    const char* name;
    const char* ext;
    const char* withBak;
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.path;
}

class FilePathTest : public ::testing::TestWithParam<PathCase> { };

TEST_P(FilePathTest, SplitsTheFileNamePartOnly)
{
    EXPECT_EQ(ExtractFileName(GetParam().path), GetParam().name);
    EXPECT_EQ(ExtractFileExt(GetParam().path), GetParam().ext);
    EXPECT_EQ(ChangeFileExt(GetParam().path, ".bak"), GetParam().withBak);
}

// Only a dot after the last slash starts an extension. So "/home/a.b/notes" has none, and
// "x.tar.gz" gives ".gz" and becomes "x.tar.bak". A path ending in a slash has an empty name, and
// ".bak" is simply appended.
INSTANTIATE_TEST_SUITE_P(Paths, FilePathTest,
    ::testing::Values(PathCase { "/home/a/notes.vesk", "notes.vesk", ".vesk", "/home/a/notes.bak" },
        PathCase { "notes", "notes", "", "notes.bak" },
        PathCase { "/home/a.b/notes", "notes", "", "/home/a.b/notes.bak" },
        PathCase { "/home/a/x.tar.gz", "x.tar.gz", ".gz", "/home/a/x.tar.bak" },
        PathCase { "/home/a/", "", "", "/home/a/.bak" }));

// The first registered template is the default, and each filtered list keeps registration order.
// Report appears only in the export list.
TEST_F(KDocViewTest, RegistrationOrderGivesTheDefaultAndTheFilters)
{
    EXPECT_EQ(manager.DefaultTemplate(), native);
    EXPECT_EQ(
        manager.TemplatesFor(tfNative | tfImport), (std::vector<TKDocTemplate*> { native, legacy, text }));
    EXPECT_EQ(manager.TemplatesFor(tfExport), (std::vector<TKDocTemplate*> { native, legacy, text, report }));
    EXPECT_EQ(manager.TemplatesFor(tfNative), (std::vector<TKDocTemplate*> { native }));
}

TEST(KDocManagerTest, DefaultTemplateAndDocumentClassAreRequired)
{
    TKDocManager empty;
    // With no template and no document class registered, both calls raise EAssertionFailed instead
    // of returning something empty.
    EXPECT_THROW(empty.DefaultTemplate(), EAssertionFailed);
    EXPECT_THROW(empty.CreateDocument(), EAssertionFailed);
}

TEST_F(KDocViewTest, FileNewAttachesTheMainViewToAnUntitledDocument)
{
    manager.FileNew();
    ASSERT_NE(manager.Document(), nullptr);
    EXPECT_EQ(document().Title(), "Untitled");
    EXPECT_EQ(document().Template(), native);
    EXPECT_FALSE(document().Modified());
    EXPECT_EQ(document().SummaryInfo()->Author(), "Tester");
    EXPECT_EQ(view.document, manager.Document());
    // The view is given the document once and then rebuilt twice, in this order.
    EXPECT_EQ(
        view.calls, (std::vector<ViewCall> { { "SetDocument", 1 }, { "Rebuild", 0 }, { "Rebuild", 0 } }));
}

TEST_F(KDocViewTest, FindTemplateLowerCasesTheExtensionAndTriesTemplatesInOrder)
{
    const std::string letter = folder.file("letter.TXT");
    WriteBytes(letter, "TEXTHello\n");
    // The upper-case ".TXT" still selects the text template because the extension is lower-cased
    // first.
    EXPECT_EQ(manager.FindTemplate(letter, nullptr), text);

    // The native template fails quietly on a plain file; the next one with its extension reads it.
    const std::string old = folder.file("old.tst");
    WriteBytes(old, "LEGCA\n");
    EXPECT_EQ(manager.FindTemplate(old, nullptr), legacy);
    // A plain file given to the compound native template is reported as unreadable, not as an
    // error.
    EXPECT_FALSE(manager.TemplateCanRead(old, native));

    // A template given that cannot read the file gives way to the extension.
    EXPECT_EQ(manager.FindTemplate(old, text), legacy);
    // A template given that reads it wins over the extension.
    const std::string textInTst = folder.file("t.tst");
    WriteBytes(textInTst, "TEXTx\n");
    EXPECT_EQ(manager.FindTemplate(textInTst, text), text);

    const std::string unknown = folder.file("letter.dat");
    WriteBytes(unknown, "TEXTHello\n");
    // An extension no template owns, or a file that does not exist, yields no template.
    EXPECT_EQ(manager.FindTemplate(unknown, nullptr), nullptr);
    EXPECT_EQ(manager.FindTemplate(folder.file("missing.txt"), nullptr), nullptr);
}

TEST_F(KDocViewTest, OpenFileReportsTheFileKindsFailures)
{
    const std::string plain = folder.file("plain.tst");
    WriteBytes(plain, "LEGC");
    try {
        // Opening a plain file as compound raises EFileFormat with the generic message.
        manager.OpenFile(plain, true, native);
        FAIL() << "a plain file opened as a compound file";
    } catch (const EFileFormat& error) {
        EXPECT_STREQ(error.what(), "Incorrect file format");
    }
    try {
        manager.OpenFile(folder.file("missing.txt"), true, text)->OpenStream();
        FAIL() << "a missing file opened";
    } catch (const EDocView& error) {
        EXPECT_STREQ(error.what(), "Unable to open/create file");
    }
}

TEST_F(KDocViewTest, OpenFileByNameLoadsAndRecordsTheFile)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "Alpha", "Beta" });
    // Clearing the recent list and the view's record first means only this open's effects are
    // checked.
    recent.files.clear();
    view.calls.clear();

    manager.OpenFileByName(path);
    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "Alpha", "Beta" }));
    EXPECT_EQ(document().FileName(), path);
    EXPECT_EQ(document().Title(), "notes.tst");
    EXPECT_EQ(document().Template(), native);
    EXPECT_FALSE(document().Modified());
    EXPECT_FALSE(document().ReadOnly());
    EXPECT_EQ(recent.files, (std::vector<std::string> { path }));
    // The old document was cleared from the view before the new one was shown.
    ASSERT_FALSE(view.calls.empty());
    // The first call rebuilds the view for the old document before the loaded one is shown.
    EXPECT_EQ(view.calls.front(), (ViewCall { "Rebuild", 1 }));
    EXPECT_TRUE(messages().empty());
}

TEST_F(KDocViewTest, UnknownFormatIsReportedAndLeavesAnEmptyDocument)
{
    manager.FileNew();
    const std::string path = folder.file("letter.dat");
    WriteBytes(path, "TEXTHello\n");
    manager.OpenFileByName(path);
    ASSERT_EQ(messages().size(), 1u);
    // The warning joins the header, the path and the cause with "\r\n".
    EXPECT_EQ(messages()[0].text,
        "Unable to load document:\r\n" + path
            + "\r\nUnable to determine file format (file might be inaccessible)");
    EXPECT_EQ(document().Title(), "Untitled");
    EXPECT_TRUE(TopTitles(document()).empty());
}

TEST_F(KDocViewTest, FailedLoadIsShownAndNeverBecomesTheCurrentDocument)
{
    manager.FileNew();
    const std::string path = folder.file("broken.txt");
    // Two good records come before the corrupt one. The check below shows that none of them
    // survive into the current document.
    WriteBytes(path, "TEXTFirst\nSecond\n!corrupt\nLast\n");
    manager.OpenFileByName(path);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].kind, PromptKind::Message);
    EXPECT_EQ(messages()[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(messages()[0].text, "Unable to load document:\r\n" + path + "\r\nBad record header");
    // An empty new document, not the notes read before the failure.
    EXPECT_EQ(document().Title(), "Untitled");
    EXPECT_TRUE(TopTitles(document()).empty());
    EXPECT_FALSE(document().Modified());
    EXPECT_EQ(view.document, manager.Document());
}

TEST_F(KDocViewTest, LoadDocumentLetsTheExceptionGoWithoutADocument)
{
    const std::string path = folder.file("broken.txt");
    WriteBytes(path, "TEXTFirst\n!corrupt\n");
    // LoadDocument passes the ECorruptFile on, and the file is not added to the recent list, so
    // recording follows only a successful load.
    EXPECT_THROW(manager.LoadDocument(path, nullptr, false), ECorruptFile);
    EXPECT_TRUE(recent.files.empty());
}

TEST_F(KDocViewTest, FileOpenUsesTheDialogsTemplateAndReadOnlyChoice)
{
    manager.FileNew();
    const std::string path = folder.file("data.dat");
    WriteBytes(path, "TEXTOne\n");
    chooseFile(path, 3, true); // "Text Files" among native and import templates
    manager.FileOpen();

    const PromptRecord& asked = scripted.transcript().at(0);
    EXPECT_EQ(asked.caption, "Open");
    EXPECT_EQ(asked.file.kind, FileDialogKind::Open);
    // The open dialog proposes the native extension, while the save dialog further down gets the
    // placeholder "&&&".
    EXPECT_EQ(asked.file.defaultExt, "tst");
    ASSERT_EQ(asked.file.filters.size(), 3u);
    EXPECT_EQ(asked.file.filters[0].description, "Test Files");
    EXPECT_EQ(asked.file.filters[0].pattern, "*.tst");
    EXPECT_EQ(asked.file.filters[2].description, "Text Files");

    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "One" }));
    EXPECT_EQ(document().Template(), text);
    EXPECT_TRUE(document().ReadOnly());
    // A read-only document never becomes modified, and Save does nothing for it.
    document().SetModified(true);
    // For a read-only document, SetModified(true) has no effect.
    EXPECT_FALSE(document().Modified());
    document().SaveIfWritable();
    // Nothing was written, and the transcript still holds only the Open dialog.
    EXPECT_EQ(text->writes, 0);
    EXPECT_EQ(scripted.transcript().size(), 1u);
}

TEST_F(KDocViewTest, CancelledOpenDialogKeepsTheDocument)
{
    manager.FileNew();
    TKDocument* before = manager.Document();
    manager.FileOpen();
    EXPECT_EQ(manager.Document(), before);
}

TEST_F(KDocViewTest, FileMarkedReadOnlyOpensReadOnlyAndSaveGoesToSaveAs)
{
    const std::string path = folder.file("locked.tst");
    writeNative(path, { "A" });
    // Setting only the owner and group read bits removes every write permission from the file.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    manager.OpenFileByName(path);
    EXPECT_TRUE(document().ReadOnly());

    // Saving a document whose file is marked read-only asks for a new name.
    document().SetReadOnly(false);
    document().SetModified(true);
    EXPECT_FALSE(document().Save());
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].caption, "Save");
    EXPECT_EQ(scripted.transcript()[0].initial, path);
}

TEST_F(KDocViewTest, NewDocumentSaveAsksForANameWithTheNativeFilterOnly)
{
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("First"));
    chooseFile(folder.file("notes")); // typed without an extension
    ASSERT_TRUE(document().Save());

    const PromptRecord& asked = scripted.transcript().at(0);
    EXPECT_EQ(asked.caption, "Save");
    EXPECT_EQ(asked.file.kind, FileDialogKind::Save);
    // The proposed name is the title plus the native extension.
    EXPECT_EQ(asked.initial, "Untitled.tst");
    EXPECT_EQ(asked.file.defaultExt, "&&&");
    ASSERT_EQ(asked.file.filters.size(), 1u);

    // The name typed without an extension got ".tst".
    const std::string saved = folder.file("notes.tst");
    EXPECT_EQ(document().FileName(), saved);
    EXPECT_EQ(document().Title(), "notes.tst");
    EXPECT_FALSE(document().Modified());
    EXPECT_EQ(recent.files, (std::vector<std::string> { saved }));
    EXPECT_EQ(document().SummaryInfo()->LastAuthor(), "Tester");
    EXPECT_EQ(document().SummaryInfo()->AppName(), "Vesk+");

    // Saved again in place, without a question.
    scripted.clearTranscript();
    document().SetModified(true);
    ASSERT_TRUE(document().Save());
    EXPECT_TRUE(scripted.transcript().empty());
    // Two writes: one for the first save and one for this save in place.
    EXPECT_EQ(native->writes, 2);
}

TEST_F(KDocViewTest, TypedExtensionIsKept)
{
    manager.FileNew();
    chooseFile(folder.file("notes.txt"));
    ASSERT_TRUE(document().SaveAs());
    EXPECT_EQ(document().FileName(), folder.file("notes.txt"));
    EXPECT_EQ(document().Template(), native);
    // The typed ".txt" is kept while the template stays native. Given native, FindTemplate returns
    // native because native can read the file it just wrote.
    EXPECT_EQ(manager.FindTemplate(folder.file("notes.txt"), native), native);
}

TEST_F(KDocViewTest, PlaceholderExtensionTakesTheChosenFormatsExtension)
{
    std::string name = "report";
    TKDocTemplate* chosen = nullptr;
    bool readOnly = true;
    chooseFile(folder.file("report"), 4);
    // Filter 4 among the export templates is report, so the name without an extension gets ".rep".
    // The read-only flag passed in as true comes back false.
    ASSERT_TRUE(manager.PromptFileName(name, pmExport, chosen, readOnly));
    EXPECT_EQ(name, folder.file("report.rep"));
    EXPECT_EQ(chosen, report);
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(scripted.transcript()[0].caption, "Export");

    // Cancel: the name stays, no template.
    name = "kept";
    // No file is queued, so the dialog is cancelled.
    EXPECT_FALSE(manager.PromptFileName(name, pmImport, chosen, readOnly));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(scripted.transcript()[1].caption, "Import");
}

TEST_F(KDocViewTest, FilterIndexOutsideTheListIsAnAssertion)
{
    std::string name;
    TKDocTemplate* chosen = nullptr;
    bool readOnly = false;
    // The save list has one filter, so with filters counted from 1, both 0 and 2 lie outside it
    // and raise EAssertionFailed.
    chooseFile(folder.file("x"), 0);
    EXPECT_THROW(manager.PromptFileName(name, pmSave, chosen, readOnly), EAssertionFailed);
    chooseFile(folder.file("x"), 2);
    EXPECT_THROW(manager.PromptFileName(name, pmSave, chosen, readOnly), EAssertionFailed);
}

TEST_F(KDocViewTest, ExportLeavesFileNameTemplateAndModifiedAlone)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "Alpha" });
    document().SetModified(true);
    recent.files.clear();

    chooseFile(folder.file("out"), 3); // "Text Files" among the export templates
    ASSERT_TRUE(document().Export());
    // The export dialog proposes no name, even though the document has a file.
    EXPECT_EQ(scripted.transcript()[0].initial, "");
    EXPECT_EQ(FileBytes(folder.file("out.txt")), "TEXTAlpha\n");
    EXPECT_EQ(document().FileName(), path);
    EXPECT_EQ(document().Template(), native);
    EXPECT_TRUE(document().Modified());
    EXPECT_TRUE(recent.files.empty());
}

TEST_F(KDocViewTest, SaveAndExportStoreTheViewsEditsFirst)
{
    manager.FileNew();
    // The view adds a note when asked to store its edits, so finding "Typed" in the exported file
    // proves the edits were stored before writing.
    view.onUpdate = [this] { document().AddNote(std::make_unique<TNote>("Typed")); };
    chooseFile(folder.file("out.txt"), 3);
    ASSERT_TRUE(document().Export());
    EXPECT_EQ(FileBytes(folder.file("out.txt")), "TEXTTyped\n");
}

TEST_F(KDocViewTest, ImportMergesTheFileAsOneTopLevelNote)
{
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("Mine"));
    document().SetModified(false);
    const std::string path = folder.file("list.txt");
    WriteBytes(path, "TEXTx\ny\n");
    view.calls.clear();

    chooseFile(path, 3);
    document().Import();
    // The imported file becomes a single note named after the file, listed before the note the
    // document already had.
    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "list.txt", "Mine" }));
    EXPECT_TRUE(document().Modified());
    EXPECT_EQ(recent.files, (std::vector<std::string> { path }));
    // The view stores its edits first and is rebuilt last.
    EXPECT_EQ(view.calls.front(), (ViewCall { "UpdateDocument" }));
    EXPECT_EQ(view.calls.back(), (ViewCall { "Rebuild", 0 }));
}

TEST_F(KDocViewTest, FailedImportLeavesTheDocumentUnchanged)
{
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("Mine"));
    document().SetModified(false);
    const std::string path = folder.file("broken.txt");
    WriteBytes(path, "TEXTx\n!corrupt\n");
    chooseFile(path, 3);
    document().Import();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Unable to load document:\r\n" + path + "\r\nBad record header");
    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "Mine" }));
    // The failed import leaves the document's notes and its unmodified state as they were.
    EXPECT_FALSE(document().Modified());
}

struct SaveModifiedCase {
    Answer answer;
    bool expectedResult;
    int expectedWrites;
};

void PrintTo(const SaveModifiedCase& c, std::ostream* out)
{
    *out << "answer " << static_cast<int>(c.answer);
}

class SaveModifiedTest : public DocManagerFixture, public ::testing::WithParamInterface<SaveModifiedCase> { };

TEST_P(SaveModifiedTest, AnswersDecideWhetherTheDocumentMayGo)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "A" });
    document().AddNote(std::make_unique<TNote>("B"));
    scripted.pushAnswer(GetParam().answer);
    const int writesBefore = native->writes;

    // Yes saves once and closes, No closes without writing, and Cancel keeps the document. The
    // document is gone exactly when CloseDocument returns true.
    EXPECT_EQ(manager.CloseDocument(), GetParam().expectedResult);
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].text, "Save changes to notes.tst");
    EXPECT_TRUE(scripted.transcript()[0].withCancel);
    EXPECT_EQ(native->writes - writesBefore, GetParam().expectedWrites);
    EXPECT_EQ(manager.Document() == nullptr, GetParam().expectedResult);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveModifiedTest,
    ::testing::Values(SaveModifiedCase { Answer::Yes, true, 1 }, SaveModifiedCase { Answer::No, true, 0 },
        SaveModifiedCase { Answer::Cancel, false, 0 }));

TEST_F(KDocViewTest, UnmodifiedDocumentClosesWithoutAQuestion)
{
    manager.FileNew();
    EXPECT_TRUE(manager.CloseDocument());
    EXPECT_TRUE(scripted.transcript().empty());
    EXPECT_EQ(view.document, nullptr);
    // Closing again with no document returns true.
    EXPECT_TRUE(manager.CloseDocument());
}

TEST_F(KDocViewTest, DiscardClosesAModifiedDocumentWithoutAQuestion)
{
    manager.FileNew();
    document().SetModified(true);
    manager.DiscardDocument();
    EXPECT_TRUE(scripted.transcript().empty());
    EXPECT_EQ(manager.Document(), nullptr);
    EXPECT_EQ(view.document, nullptr);
}

TEST_F(KDocViewTest, CanCloseLeavesItToAViewThatClosesItself)
{
    manager.FileNew();
    document().SetModified(true);
    view.closesAlone = true;
    // With a view that closes itself, CanClose returns true without asking; otherwise the question
    // is asked and, unanswered, refuses.
    EXPECT_TRUE(document().CanClose());
    EXPECT_TRUE(scripted.transcript().empty());
    view.closesAlone = false;
    EXPECT_FALSE(document().CanClose());
    EXPECT_EQ(scripted.transcript().size(), 1u);
}

TEST_F(KDocViewTest, NewDocumentEmptiesTheDocumentObject)
{
    const std::string path = folder.file("old.tst");
    WriteBytes(path, "LEGCA\n");
    manager.FileNew();
    manager.OpenFileByName(path);
    EXPECT_EQ(document().Template(), legacy);
    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "A" }));
    document().NewDocument();
    EXPECT_TRUE(TopTitles(document()).empty());
    EXPECT_EQ(document().Title(), "Untitled");
    EXPECT_EQ(document().Template(), native);
    ASSERT_NE(document().SummaryInfo(), nullptr);
}

TEST_F(KDocViewTest, FileNamesAppearInQuestionsAsText)
{
    // The name on disk is UTF-8; the question, like all model text, is Windows-1252.
    const std::string path = folder.file("caf\xC3\xA9.tst");
    writeNative(path, { "A" });
    document().AddNote(std::make_unique<TNote>("B"));
    scripted.pushAnswer(Answer::Cancel);
    EXPECT_FALSE(manager.CloseDocument());
    // The name in the question is converted from the bytes on disk, not passed through as they
    // are.
    EXPECT_EQ(scripted.transcript().at(0).text, "Save changes to caf\xE9.tst");
}

TEST_F(KDocViewTest, ModifiedViewCountsAsModified)
{
    manager.FileNew();
    view.modified = true;
    // The view's own modified flag makes the document count as modified although nothing was set
    // on the document.
    EXPECT_TRUE(document().IsModified());
    EXPECT_FALSE(manager.CanCloseDocument());
    EXPECT_EQ(scripted.transcript().at(0).text, "Save changes to Untitled");
}

TEST_F(KDocViewTest, SavingANewDocumentWhoseDialogIsCancelledKeepsIt)
{
    manager.FileNew();
    document().AddNote(std::make_unique<TNote>("Unsaved"));
    scripted.pushAnswer(Answer::Yes);
    // Yes to saving, then a cancelled save dialog: the close is refused and the unsaved note
    // stays.
    scripted.pushFile(std::nullopt);
    EXPECT_FALSE(manager.CloseDocument());
    ASSERT_NE(manager.Document(), nullptr);
    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "Unsaved" }));
}

TEST_F(KDocViewTest, FileNewRefusedBySaveModifiedKeepsTheDocument)
{
    manager.FileNew();
    TKDocument* before = manager.Document();
    document().SetModified(true);
    scripted.pushAnswer(Answer::Cancel);
    // The second FileNew asks about the modified document, and Cancel keeps the same document
    // object.
    manager.FileNew();
    EXPECT_EQ(manager.Document(), before);
}

struct AutoSaveCase {
    AutoSaveAnswer answer;
    int expectedWrites;
    bool expectedNoAutoSave;
};

void PrintTo(const AutoSaveCase& c, std::ostream* out)
{
    *out << "answer " << static_cast<int>(c.answer);
}

class AutoSaveTest : public DocManagerFixture, public ::testing::WithParamInterface<AutoSaveCase> { };

// Yes writes once, No writes nothing, and Skip writes nothing and sets NoAutoSave. After Skip, the
// next autosave asks no question, so the transcript stays at one entry instead of two.
TEST_P(AutoSaveTest, AnswersSaveSkipOrWait)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "A" });
    document().SetModified(true);
    const int writesBefore = native->writes;
    scripted.pushAutoSave(GetParam().answer);
    const TDateTime before = document().LastSaveTime();

    document().AutoSave();
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].kind, PromptKind::AutoSave);
    // The caption's trailing space is part of the expected text.
    EXPECT_EQ(scripted.transcript()[0].caption, "Autosave ");
    EXPECT_EQ(scripted.transcript()[0].text, "Save changes to your document now?");
    EXPECT_EQ(native->writes - writesBefore, GetParam().expectedWrites);
    EXPECT_EQ(document().NoAutoSave(), GetParam().expectedNoAutoSave);
    // For every answer the last save time does not move backwards.
    EXPECT_GE(document().LastSaveTime(), before);

    // Asked again next time unless skipped; saved documents are not asked about.
    document().SetModified(true);
    document().AutoSave();
    EXPECT_EQ(scripted.transcript().size(), GetParam().expectedNoAutoSave ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Answers, AutoSaveTest,
    ::testing::Values(AutoSaveCase { AutoSaveAnswer::Yes, 1, false },
        AutoSaveCase { AutoSaveAnswer::No, 0, false }, AutoSaveCase { AutoSaveAnswer::Skip, 0, true }));

TEST_F(KDocViewTest, AutoSaveDoesNotAskForAnUnmodifiedDocument)
{
    manager.FileNew();
    document().AutoSave();
    EXPECT_TRUE(scripted.transcript().empty());
    // With nothing to ask about, autosave still has the view store its edits.
    EXPECT_EQ(view.calls.back(), (ViewCall { "UpdateDocument" }));
}

TEST_F(KDocViewTest, OpenDocumentReloadsTheSameObject)
{
    const std::string path = folder.file("notes.tst");
    writeNative(path, { "A", "B" });
    document().AddNote(std::make_unique<TNote>("C"));
    view.calls.clear();

    // OpenDocument reloads into the same object, dropping the unsaved note "C" and taking on the
    // read-only flag it is given.
    document().OpenDocument(path, native, true);
    EXPECT_EQ(TopTitles(document()), (std::vector<std::string> { "A", "B" }));
    EXPECT_FALSE(document().Modified());
    EXPECT_TRUE(document().ReadOnly());
    EXPECT_EQ(document().FileName(), path);
    EXPECT_EQ(view.calls.back(), (ViewCall { "Rebuild", 0 }));

    // A failure leaves a usable empty document behind, shown afresh.
    const std::string broken = folder.file("broken.txt");
    WriteBytes(broken, "TEXTx\n!corrupt\n");
    // A failed reload raises ECorruptFile but leaves an empty Untitled document that the view has
    // been rebuilt for.
    EXPECT_THROW(document().OpenDocument(broken, text, false), ECorruptFile);
    EXPECT_TRUE(TopTitles(document()).empty());
    EXPECT_EQ(document().Title(), "Untitled");
    EXPECT_EQ(view.calls.back(), (ViewCall { "Rebuild", 0 }));
}

TEST_F(KDocViewTest, StandardFileSummaryTakesTheFileTimes)
{
    const std::string path = folder.file("dated.txt");
    WriteBytes(path, "TEXTx\n");
    // 24 * 400 hours moves the file's time back 400 days. LastSaved is then compared with Now() -
    // 400, which counts in days, and one day of tolerance covers the time-zone shift and the
    // test's run time.
    const auto stamp = std::filesystem::last_write_time(path) - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(path, stamp);
    auto loaded = manager.LoadDocument(path, nullptr, false);
    ASSERT_TRUE(loaded);
    // 400 days before now, give or take the local time-zone shift and the test's own run time.
    EXPECT_NEAR(loaded->SummaryInfo()->LastSaved(), Now() - 400, 1.0);
}

} // namespace
} // namespace vesk
