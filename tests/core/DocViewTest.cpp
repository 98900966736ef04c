/*
 * Tests the note operations of TVeskDocument against a recording view and scripted prompts from
 * DocManagerFixture. Each DocViewTest case starts from a fresh, unmodified document. It checks
 * three effects of an operation: the resulting tree, the Modified flag, and the sequence of view
 * calls. Operations that go through a dialog commit the editor with UpdateDocument before sending
 * their Notify hint. Null notes, or the root where a child note is needed, raise EAssertionFailed.
 * Password changes, merging and the range check on notification hints are tested as well.
 */
#include "KDocViewTestSupport.h"
#include "storage/OlePropSet.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using namespace vesk::testing;

// A new notes document shown in the recording view, with top-level notes A, B, C in a manual
// list and a child A1 under A.
class DocViewTest : public DocManagerFixture {
protected:
    // The top-level list is made unsorted so that notes keep the order they are added in; Modified
    // and the recorded calls are reset last so that each test sees only its own effects.
    DocViewTest()
    {
        manager.FileNew();
        doc = &document();
        doc->Root().GetChildren().SetSortOrder(soNone);
        a = addTop("A");
        b = addTop("B");
        c = addTop("C");
        a1 = addChild("A1", a);
        doc->SetModified(false);
        view.calls.clear();
    }

    // Returns the note's address, taken before ownership passes to the document.
    TNote* addTop(const std::string& title)
    {
        auto note = std::make_unique<TNote>(title);
        TNote* added = note.get();
        doc->AddNote(std::move(note));
        return added;
    }

    TNote* addChild(const std::string& title, TNote* parent)
    {
        auto note = std::make_unique<TNote>(title);
        TNote* added = note.get();
        doc->AddChild(std::move(note), parent);
        return added;
    }

    std::vector<ViewCall> notifications() const { return view.notifications(); }

    TVeskDocument* doc = nullptr;
    TNote* a = nullptr;
    TNote* b = nullptr;
    TNote* c = nullptr;
    TNote* a1 = nullptr;
};

TEST_F(DocViewTest, FontsStartAsTheDocumentDefaults)
{
    EXPECT_EQ(doc->TextFont().Name, "Times New Roman");
    EXPECT_EQ(doc->TextFont().Size, 8);
    // The tree font has no default of its own beyond a default-constructed TVFont.
    EXPECT_EQ(doc->TreeFont(), TVFont());
    EXPECT_EQ(doc->PrintTitleFont().Name, "Arial");
    EXPECT_EQ(doc->PrintTitleFont().Size, 10);
    EXPECT_EQ(doc->PrintTitleFont().Style, fsBold);
    EXPECT_EQ(doc->HeaderFooterFont().Name, "Arial");
    EXPECT_EQ(doc->HeaderFooterFont().Size, 8);
    EXPECT_EQ(doc->HeaderFooterFont().Style, 0);
}

TEST_F(DocViewTest, InitializeReplacesTheTreeButKeepsTheFonts)
{
    doc->TextFont().Size = 14;
    doc->MarkNote(b, true);
    // Initialize empties the tree and the marked list but keeps the changed font size.
    doc->Initialize();
    EXPECT_TRUE(TopTitles(*doc).empty());
    EXPECT_TRUE(doc->Marked().empty());
    EXPECT_EQ(doc->TextFont().Size, 14);
}

TEST_F(DocViewTest, AllNotesListsTheRootThenPreOrder)
{
    std::vector<std::string> titles;
    // The root, titled "DOCUMENT", comes first, and then each note comes before its children.
    for (const TNote* note : doc->AllNotes())
        titles.push_back(note->Title());
    EXPECT_EQ(titles, (std::vector<std::string> { "DOCUMENT", "A", "A1", "B", "C" }));
}

TEST_F(DocViewTest, TreeOperationsModifyWithoutNotifying)
{
    // A direct tree edit such as ChangeTitle sets Modified but sends the view nothing.
    doc->ChangeTitle(*b, "Bee");
    EXPECT_TRUE(doc->Modified());
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(DocViewTest, NewNoteOnTheRootIsATopLevelNoteWhateverTheCheckBox)
{
    // The title is trimmed, and the child box is ignored for the root, so the note goes to the end
    // of the top level.
    scripted.pushNoteAdd(NoteAddEntries { "  Fresh  ", false });
    TNote* note = doc->NewNote(&doc->Root());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Title(), "Fresh");
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "B", "C", "Fresh" }));
    EXPECT_TRUE(doc->Modified());
    // The editor is committed before the note is created, and the note is announced last.
    EXPECT_EQ(view.calls, (std::vector<ViewCall> { { "UpdateDocument" }, { "Notify", dvnNoteAdded, note } }));
    // The dialog opens with "New Note" as the suggested title.
    const PromptRecord& asked = scripted.transcript().at(0);
    EXPECT_EQ(asked.caption, "Note Add");
    EXPECT_EQ(asked.initial, "New Note");
}

TEST_F(DocViewTest, NewNoteGoesRightAfterTheCurrentOrBelowIt)
{
    // With the box clear the note becomes a sibling right after the current note: after A it lands
    // before B, and after C at the end. With the box checked it becomes the current note's child.
    scripted.pushNoteAdd(NoteAddEntries { "After A", false });
    doc->NewNote(a);
    scripted.pushNoteAdd(NoteAddEntries { "Last", false });
    doc->NewNote(c);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "After A", "B", "C", "Last" }));

    scripted.pushNoteAdd(NoteAddEntries { "Child", true });
    TNote* child = doc->NewNote(b);
    EXPECT_EQ(child->ParentNote(), b);
}

TEST_F(DocViewTest, NewNoteSiblingInASortedListTakesItsSortedPlace)
{
    // In a sorted list the sibling takes its sorted place, not the place after C, so "AA" falls
    // between "A" and "B".
    doc->Root().Children()->SetSortOrder(soString);
    scripted.pushNoteAdd(NoteAddEntries { "AA", false });
    doc->NewNote(c);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "AA", "B", "C" }));
}

TEST_F(DocViewTest, EmptyNoteTitleIsRefusedAndAskedAgainWithWhatWasTyped)
{
    // A title of only spaces is empty once trimmed. The dialog is shown again with the untrimmed
    // text, and the second entry's child box puts the note under B.
    scripted.pushNoteAdd(NoteAddEntries { "   ", true });
    scripted.pushNoteAdd(NoteAddEntries { "Real", true });
    TNote* note = doc->NewNote(b);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->ParentNote(), b);
    const auto& transcript = scripted.transcript();
    ASSERT_EQ(transcript.size(), 3u);
    EXPECT_EQ(transcript[1].kind, PromptKind::Message);
    EXPECT_EQ(transcript[1].text, "Empty note titles are not permitted");
    EXPECT_EQ(transcript[2].kind, PromptKind::NoteAdd);
    EXPECT_EQ(transcript[2].initial, "   ");
}

TEST_F(DocViewTest, CancelledNewNoteChangesNothing)
{
    // No NoteAdd entry is scripted, so the dialog is cancelled and nothing changes.
    EXPECT_EQ(doc->NewNote(a), nullptr);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(doc->Modified());
    EXPECT_THROW(doc->NewNote(nullptr), EAssertionFailed);
}

TEST_F(DocViewTest, DeleteNoteAsksThenAnnouncesOnceAndUnmarksTheSubtree)
{
    // Marks are listed in the order they are set: A1, B, A.
    doc->MarkNote(a1, true);
    doc->MarkNote(b, true);
    doc->MarkNote(a, true);
    view.calls.clear();

    EXPECT_FALSE(doc->DeleteNote(a, true)); // unanswered: No
    EXPECT_TRUE(view.calls.empty());
    // The question shows the note's title on its own line.
    EXPECT_EQ(scripted.transcript().back().text, "Delete Note:\r\nA");
    EXPECT_FALSE(scripted.transcript().back().withCancel);

    scripted.pushAnswer(Answer::Yes);
    EXPECT_TRUE(doc->DeleteNote(a, true));
    // Deleting A announces only A, not its child A1, yet it drops both their marks and keeps B's.
    EXPECT_EQ(notifications(), (std::vector<ViewCall> { { "Notify", dvnNoteDeleting, a } }));
    EXPECT_EQ(doc->Marked(), (std::vector<TNote*> { b }));
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "B", "C" }));
}

TEST_F(DocViewTest, DeleteWithoutConfirmationAsksNothing)
{
    EXPECT_TRUE(doc->DeleteNote(c, false));
    EXPECT_TRUE(scripted.transcript().empty());
    EXPECT_TRUE(doc->Modified());
    // The root cannot be deleted.
    EXPECT_THROW(doc->DeleteNote(&doc->Root(), false), EAssertionFailed);
}

TEST_F(DocViewTest, RenameToTheSameTitleDoesNothing)
{
    // The same title counts as no change: false is returned, the view gets no calls and the
    // document stays unmodified.
    scripted.pushInput("B");
    EXPECT_FALSE(doc->RenameNote(b));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(doc->Modified());
    const PromptRecord& asked = scripted.transcript().at(0);
    EXPECT_EQ(asked.caption, "Note Rename");
    EXPECT_EQ(asked.text, "New title for this note");
    EXPECT_EQ(asked.initial, "B");
}

TEST_F(DocViewTest, RenameInASortedListMovesTheNote)
{
    doc->Root().Children()->SetSortOrder(soString);
    scripted.pushInput("b"); // another letter case is another title
    EXPECT_TRUE(doc->RenameNote(b));
    // The editor is committed before the rename is announced.
    EXPECT_EQ(view.calls, (std::vector<ViewCall> { { "UpdateDocument" }, { "Notify", dvnNoteRenamed, b } }));
    EXPECT_EQ(b->Title(), "b");
    EXPECT_TRUE(doc->Modified());
}

TEST_F(DocViewTest, MarkingListsANoteOnceAndClearingAnnouncesEveryMark)
{
    // Marking a note that is already marked adds no second entry, and the list keeps the order of
    // marking.
    doc->MarkNote(c, true);
    doc->MarkNote(a, true);
    doc->MarkNote(c, true);
    EXPECT_EQ(doc->Marked(), (std::vector<TNote*> { c, a }));
    EXPECT_TRUE(c->HasFlag(nfMarked));
    doc->MarkNote(c, false);
    EXPECT_EQ(doc->Marked(), (std::vector<TNote*> { a }));
    EXPECT_FALSE(c->HasFlag(nfMarked));
    doc->MarkNote(b, true);
    view.calls.clear();

    doc->MarkNote(nullptr, true); // clears every mark, whatever "on" says
    // Each cleared mark is announced, in list order.
    EXPECT_EQ(notifications(),
        (std::vector<ViewCall> { { "Notify", dvnMarkChanged, a }, { "Notify", dvnMarkChanged, b } }));
    EXPECT_TRUE(doc->Marked().empty());
    EXPECT_FALSE(a->HasFlag(nfMarked));
    EXPECT_FALSE(b->HasFlag(nfMarked));
}

TEST_F(DocViewTest, CollectMarksAddsAndRemovesTheMarkedNotesOfASubtree)
{
    // The flags are set directly, so the marked list is still empty here.
    a->SetFlag(nfMarked, true);
    a1->SetFlag(nfMarked, true);
    c->SetFlag(nfMarked, true);
    // The subtree is walked each note before its children, giving A, A1, C; a second pass adds no
    // duplicates.
    doc->CollectMarks(&doc->Root(), true);
    EXPECT_EQ(doc->Marked(), (std::vector<TNote*> { a, a1, c }));
    doc->CollectMarks(&doc->Root(), true);
    EXPECT_EQ(doc->Marked().size(), 3u);
    // Removing over A's subtree takes out A and A1 and leaves C.
    doc->CollectMarks(a, false);
    EXPECT_EQ(doc->Marked(), (std::vector<TNote*> { c }));
}

TEST_F(DocViewTest, PasteAddsTheClipboardNoteAsLastChildWithNewIds)
{
    const std::int32_t nextId = doc->NextId();
    // The clipboard is passed as a factory; its note carries id 1 and one child, and both ids get
    // replaced.
    auto clipboard = [] {
        auto note = std::make_unique<TNote>("Pasted");
        note->SetId(1);
        note->GetChildren().Insert(std::make_unique<TNote>("Inside"), -1);
        return note;
    };
    TNote* pasted = doc->PasteNote(b, clipboard);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->ParentNote(), b);
    // Ids are renumbered from NextId, the pasted note first and its child next.
    EXPECT_EQ(pasted->Id(), nextId);
    EXPECT_EQ(pasted->Children()->Items(0)->Id(), nextId + 1);
    // Only the pasted note is announced, not its child.
    EXPECT_EQ(notifications(), (std::vector<ViewCall> { { "Notify", dvnNoteAdded, pasted } }));
    EXPECT_TRUE(doc->Modified());
}

TEST_F(DocViewTest, PasteDoesNothingWithoutANoteOrInAReadOnlyDocument)
{
    // An empty clipboard result adds nothing.
    EXPECT_EQ(doc->PasteNote(b, [] { return std::unique_ptr<TNote>(); }), nullptr);
    doc->SetReadOnly(true);
    bool asked = false;
    EXPECT_EQ(doc->PasteNote(b,
                  [&] {
                      asked = true;
                      return std::make_unique<TNote>("x");
                  }),
        nullptr);
    // In a read-only document the clipboard factory is never called.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(view.calls.empty());
}

struct FlagCommandCase {
    TNoteFlag flag;
    int hint;
};

// Gives gtest a readable label for each parameter in failure output.
void PrintTo(const FlagCommandCase& c, std::ostream* out)
{
    *out << "hint " << c.hint;
}

class FlagCommandTest : public DocViewTest, public ::testing::WithParamInterface<FlagCommandCase> {
protected:
    void set(TNote* note, bool on)
    {
        // Sends the call to the document operation that owns the flag under test.
        if (GetParam().flag == nfHighlight)
            doc->SetHighlight(note, on);
        else
            doc->SetLocked(note, on);
    }
};

// Setting the flag to the value it already has, as in the first and third calls, is not announced
// and does not modify the document; the second and fourth calls change it and are each announced
// with that flag's hint.
TEST_P(FlagCommandTest, OnlyAChangeIsAnnounced)
{
    set(b, false);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(doc->Modified());
    set(b, true);
    EXPECT_TRUE(b->HasFlag(GetParam().flag));
    EXPECT_TRUE(doc->Modified());
    set(b, true);
    set(b, false);
    EXPECT_EQ(notifications(),
        (std::vector<ViewCall> { { "Notify", GetParam().hint, b }, { "Notify", GetParam().hint, b } }));
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagCommandTest,
    ::testing::Values(
        FlagCommandCase { nfHighlight, dvnHighlightChanged }, FlagCommandCase { nfLocked, dvnLockChanged }));

// Without an index the note is appended as the last child, so C follows A1 at index 1.
TEST_F(DocViewTest, MoveNoteAppendsUnderTheNewParent)
{
    doc->MoveNote(c, a);
    EXPECT_EQ(c->ParentNote(), a);
    EXPECT_EQ(c->Index(), 1);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(view.calls, (std::vector<ViewCall> { { "UpdateDocument" }, { "Notify", dvnNoteMoved, c } }));
    EXPECT_TRUE(doc->Modified());
}

TEST_F(DocViewTest, MoveNoteToAPlaceInAnUnsortedList)
{
    // Indexes count places in the list before the moved note is taken out, so A to 2 lands before
    // C and -1 appends. Moving B to 1 or 2 leaves it where it stands, which is neither modified
    // nor announced.
    const struct {
        const char* moved;
        int index;
        std::vector<std::string> order;
    } cases[] = {
        { "A", 2, { "B", "A", "C" } }, // before C: the index counts A's own place
        { "C", 0, { "C", "A", "B" } },
        { "A", -1, { "B", "C", "A" } },
        { "B", 1, { "A", "B", "C" } }, // just before or after itself: where it stands
        { "B", 2, { "A", "B", "C" } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.moved) + " to " + std::to_string(test.index));
        doc->Root().GetChildren().SetSortOrder(soNone);
        // Moving each note to the end in turn restores A, B, C before each case.
        for (TNote* note : { a, b, c })
            doc->MoveNote(note, &doc->Root(), -1);
        doc->SetModified(false);
        view.calls.clear();
        TNote* moved = test.moved[0] == 'A' ? a : test.moved[0] == 'B' ? b : c;
        doc->MoveNote(moved, &doc->Root(), test.index);
        EXPECT_EQ(TopTitles(*doc), test.order);
        const bool changed = test.order != std::vector<std::string> { "A", "B", "C" };
        EXPECT_EQ(doc->Modified(), changed);
        EXPECT_EQ(notifications().size(), changed ? 1u : 0u);
    }
    // A child can move to the top level, and index 1 puts A1 between A and B.
    doc->MoveNote(a1, &doc->Root(), 1);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "A1", "B", "C" }));
}

TEST_F(DocViewTest, MoveNoteRefusesItsOwnSubtreeAsTarget)
{
    // A note cannot move under itself, under its own descendant or under null, and the tree is
    // left as it was.
    EXPECT_THROW(doc->MoveNote(a, a1), EAssertionFailed);
    EXPECT_THROW(doc->MoveNote(a, a), EAssertionFailed);
    EXPECT_THROW(doc->MoveNote(a, nullptr), EAssertionFailed);
    EXPECT_EQ(a1->ParentNote(), a);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "B", "C" }));
}

TEST_F(DocViewTest, MoveUpAndDownStopAtTheEnds)
{
    // A at the top and C at the bottom cannot move further, so nothing is sent or modified.
    doc->MoveNoteUpDown(a, true);
    doc->MoveNoteUpDown(c, false);
    EXPECT_TRUE(notifications().empty());
    EXPECT_FALSE(doc->Modified());

    doc->MoveNoteUpDown(b, true);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "B", "A", "C" }));
    // Moving B down twice from the top passes A and then C.
    doc->MoveNoteUpDown(b, false);
    doc->MoveNoteUpDown(b, false);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "C", "B" }));
    EXPECT_EQ(notifications(),
        (std::vector<ViewCall> { { "Notify", dvnNoteMovedUp, b }, { "Notify", dvnNoteMovedDown, b },
            { "Notify", dvnNoteMovedDown, b } }));
    EXPECT_TRUE(doc->Modified());
}

TEST_F(DocViewTest, MoveInASortedListKeepsTheOrderButStillAnnounces)
{
    doc->Root().Children()->SetSortOrder(soString);
    // A sorted list keeps its order, but the move is still announced.
    doc->MoveNoteUpDown(b, true);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(notifications(), (std::vector<ViewCall> { { "Notify", dvnNoteMovedUp, b } }));
}

TEST_F(DocViewTest, SortOrderChangeIsAnnouncedForTheParent)
{
    // A note without children, and a repeat of the current order, are both no change.
    doc->SetChildSortOrder(b, soStringReverse); // no children
    doc->SetChildSortOrder(&doc->Root(), soNone); // already so
    EXPECT_TRUE(notifications().empty());
    EXPECT_FALSE(doc->Modified());

    doc->SetChildSortOrder(&doc->Root(), soStringReverse);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "C", "B", "A" }));
    // The hint names the parent whose children were reordered.
    EXPECT_EQ(notifications(), (std::vector<ViewCall> { { "Notify", dvnSortOrderChanged, &doc->Root() } }));
    EXPECT_TRUE(doc->Modified());
    EXPECT_THROW(doc->SetChildSortOrder(nullptr, soNone), EAssertionFailed);
}

TEST_F(DocViewTest, NotePropertiesGoThroughTheFlagOperationsThenSetEveryFlagAndTheChildOrder)
{
    doc->MarkNote(a, true);
    view.calls.clear();
    // A is already marked, and NoPrint has no operation of its own.
    const TNoteFlags chosen = NoteFlagBit(nfMarked) | NoteFlagBit(nfHighlight) | NoteFlagBit(nfNoPrint);
    doc->SetNoteProperties(a, chosen, soStringReverse);
    EXPECT_EQ(a->Flags(), chosen);
    EXPECT_EQ(doc->Marked(), (std::vector<TNote*> { a }));
    EXPECT_EQ(a->Children()->SortOrder(), soStringReverse);
    // The mark is announced even though A was already marked. The highlight is announced because
    // it changed, and the order change comes after the editor is committed.
    EXPECT_EQ(view.calls,
        (std::vector<ViewCall> { { "Notify", dvnMarkChanged, a }, { "Notify", dvnHighlightChanged, a },
            { "UpdateDocument" }, { "Notify", dvnSortOrderChanged, a } }));
    EXPECT_TRUE(doc->Modified());
}

TEST_F(DocViewTest, NotePropertiesModifyEvenForFlagsWithoutAnOperation)
{
    // The lock is set directly, and the chosen flags hold neither the lock nor the mark.
    b->SetFlag(nfLocked, true);
    doc->SetNoteProperties(b, NoteFlagBit(nfNoSearch), std::nullopt);
    EXPECT_EQ(b->Flags(), NoteFlagBit(nfNoSearch));
    // The mark is announced even though it is unchanged, and clearing the lock through its
    // operation announces the lock.
    EXPECT_EQ(notifications(),
        (std::vector<ViewCall> { { "Notify", dvnMarkChanged, b }, { "Notify", dvnLockChanged, b } }));
    EXPECT_TRUE(doc->Modified());
    // Only a note with children or the root has an order of its own.
    EXPECT_THROW(doc->SetNoteProperties(b, 0, soNumeric), EAssertionFailed);
}

TEST_F(DocViewTest, NotePropertiesKeepTheOrderOfAnEmptyTopLevelForTheNotesToCome)
{
    // The emptied root has no children, yet the order set through the properties is kept: notes
    // added later follow the reversed numeric order, and no sort-order hint is sent.
    doc->Initialize();
    view.calls.clear();
    doc->SetNoteProperties(&doc->Root(), 0, soNumericReverse);
    EXPECT_EQ(notifications(), (std::vector<ViewCall> { { "Notify", dvnMarkChanged, &doc->Root() } }));
    addTop("1");
    addTop("2");
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "2", "1" }));
}

TEST_F(DocViewTest, ReadOnlyDocumentChangesNotesButNeverBecomesModified)
{
    // A read-only document still carries out and announces each change; it only never becomes
    // modified.
    doc->SetReadOnly(true);
    doc->MoveNoteUpDown(b, true);
    doc->SetHighlight(c, true);
    doc->MarkNote(a, true);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "B", "A", "C" }));
    EXPECT_EQ(notifications().size(), 3u);
    EXPECT_FALSE(doc->Modified());
}

TEST_F(DocViewTest, MergeNamesTheNewNoteAfterTheSummaryTitleOrTheFile)
{
    // The file is written in the fixture's folder and loaded as a text document.
    const std::string path = folder.file("other.txt");
    WriteBytes(path, "TEXTx\ny\n");
    auto other = manager.LoadDocument(path, text, true);
    ASSERT_TRUE(other);
    const std::int32_t nextId = doc->NextId();
    // Merging adds one top-level note titled after the file, with ids from NextId onward and two
    // children.
    doc->Merge(*other);
    EXPECT_EQ(TopTitles(*doc), (std::vector<std::string> { "A", "B", "C", "other.txt" }));
    const TNote* merged = doc->Root().Children()->Items(3);
    EXPECT_GE(merged->Id(), nextId);
    EXPECT_EQ(merged->Children()->Count(), 2);

    auto titled = manager.LoadDocument(path, text, true);
    // A summary title is used instead of the file name.
    titled->SummaryInfo()->SetTitle("Summary title");
    doc->Merge(*titled);
    EXPECT_EQ(doc->Root().Children()->Items(4)->Title(), "Summary title");
}

TEST_F(DocViewTest, PasswordIsAskedUntilBothEntriesAgree)
{
    // The dialog opens with the present password, and a mismatch warns and reopens the dialog with
    // the first entry.
    doc->SetPassword("old");
    scripted.pushAssignPassword(PasswordEntries { "secret", "secert" });
    scripted.pushAssignPassword(PasswordEntries { "secret", "secret" });
    EXPECT_TRUE(doc->ChangePassword());
    EXPECT_EQ(doc->Password(), "secret");
    EXPECT_TRUE(doc->Encrypted());
    EXPECT_TRUE(doc->Modified());
    const auto& transcript = scripted.transcript();
    ASSERT_EQ(transcript.size(), 3u);
    EXPECT_EQ(transcript[0].initial, "old");
    EXPECT_EQ(transcript[1].messageKind, MessageKind::Warning);
    EXPECT_EQ(transcript[1].text, "The two entries do not match!\r\nPlease re-enter the password.");
    EXPECT_EQ(transcript[2].initial, "secret");

    // An empty password removes the protection; Cancel changes nothing.
    scripted.pushAssignPassword(PasswordEntries { "", "" });
    EXPECT_TRUE(doc->ChangePassword());
    EXPECT_FALSE(doc->Encrypted());
    // No entry is scripted, so the dialog is cancelled and false is returned.
    EXPECT_FALSE(doc->ChangePassword());
    EXPECT_EQ(doc->Password(), "");
}

// A new password is offered the strong protection; a present one keeps its own; what the user
// chooses is what the document keeps.
TEST_F(DocViewTest, PasswordDialogOffersStrongForANewPasswordAndKeepsTheChoice)
{
    struct Case {
        const char* present; // "" for none
        bool strong;
        bool offered;
    };
    for (const Case c :
        { Case { "", false, true }, Case { "old", false, false }, Case { "old", true, true } }) {
        doc->SetPassword(c.present);
        doc->SetEncrypted(*c.present != '\0');
        doc->SetStrongEncryption(c.strong);
        // With nothing scripted the dialog is cancelled, and the record still shows what it
        // offered.
        EXPECT_FALSE(doc->ChangePassword());
        EXPECT_EQ(scripted.transcript().back().assignPassword.strong, c.offered) << c.present << c.strong;
        for (const bool chosen : { true, false }) {
            // Whichever choice is made is the one the document keeps.
            scripted.pushAssignPassword(PasswordEntries { "new", "new", chosen });
            EXPECT_TRUE(doc->ChangePassword());
            EXPECT_EQ(doc->StrongEncryption(), chosen);
        }
    }
}

TEST_F(DocViewTest, CompatiblePasswordOutsideWindows1252IsAskedForAgain)
{
    const std::string anyCharacters = "\u043F\u0430\u0440\u043E\u043B\u044C\u2713";
    // Without strong encryption the password is refused, and the dialog reopens with the password
    // kept and strong still unchecked; the strong choice is then accepted.
    scripted.pushAssignPassword(PasswordEntries { anyCharacters, anyCharacters, false });
    scripted.pushAssignPassword(PasswordEntries { anyCharacters, anyCharacters, true });
    EXPECT_TRUE(doc->ChangePassword());
    EXPECT_EQ(doc->Password(), anyCharacters);
    EXPECT_TRUE(doc->StrongEncryption());
    const auto& transcript = scripted.transcript();
    ASSERT_EQ(transcript.size(), 3u);
    EXPECT_EQ(transcript[1].messageKind, MessageKind::Warning);
    EXPECT_EQ(transcript[1].text,
        "The password holds characters that Windows-1252 cannot represent.\r\nPlease choose strong "
        "encryption or another password.");
    EXPECT_EQ(transcript[2].assignPassword.password, anyCharacters);
    EXPECT_FALSE(transcript[2].assignPassword.strong);
}

TEST(DocViewNotifyTest, HintsOutsideTheRangeAreUnknown)
{
    // Every hint from dvnNoteAdded through dvnNoteMovedDown is known.
    for (int hint = dvnNoteAdded; hint <= dvnNoteMovedDown; ++hint)
        EXPECT_NO_THROW(CheckDVNotify(hint));
    // Values outside that range throw EDocView with a message that names the hint.
    for (int hint : { 0, 99, 111 }) {
        try {
            CheckDVNotify(hint);
            FAIL() << hint;
        } catch (const EDocView& error) {
            EXPECT_EQ(std::string(error.what()), "Unknown DVNotify message: " + std::to_string(hint));
        }
    }
}

} // namespace
} // namespace vesk
