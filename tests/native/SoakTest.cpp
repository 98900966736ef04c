// A long random run of the notes document's commands, as the main window issues them, with the
// tree's invariants checked after every step and the document saved in the native format and
// read back at random moments; what is read must be what was in memory. The seed is fixed, so a
// failure repeats; the step it names can be replayed by running up to it.

#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/ScriptedPrompts.h"
#include "storage/OlePropSet.h"
#include "native/Vesk2File.h"
#include "tests/native/NativeTestSupport.h"
#include "tests/storage/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <unordered_set>

using namespace vesk;
using namespace vesk::native_test;

namespace {

std::unique_ptr<TVeskDocument> AsNotes(std::unique_ptr<TKDocument> document)
{
    return std::unique_ptr<TVeskDocument>(&dynamic_cast<TVeskDocument&>(*document.release()));
}

std::set<std::int32_t> MarkedIds(const TVeskDocument& document)
{
    std::set<std::int32_t> ids;
    for (const TNote* note : document.Marked())
        ids.insert(note->Id());
    return ids;
}

// Empty when the document is in shape, else the first thing wrong: each note is in the list of
// its parent and each list belongs to its note, sorted lists are in order, ids are unique and
// below the next id, and the marked list holds exactly the notes flagged marked, each once.
std::string Broken(const TVeskDocument& document)
{
    std::unordered_set<std::int32_t> ids;
    std::unordered_set<const TNote*> flagged;
    std::vector<const TNote*> pending { &document.Root() };
    while (!pending.empty()) {
        const TNote* note = pending.back();
        pending.pop_back();
        const std::string where = DescribeNote(*note) + ": ";
        if (note != &document.Root() && !ids.insert(note->Id()).second)
            return where + "id used twice";
        if (note->Id() >= document.NextId())
            return where + "id not below the next id " + std::to_string(document.NextId());
        if (note->HasFlag(nfMarked))
            flagged.insert(note);
        const TNoteList* children = note->Children();
        if (!children)
            continue;
        if (children->Owner() != note)
            return where + "children list owned by another note";
        const TNoteCompare compare = NoteComparison(children->SortOrder());
        for (int i = 0; i < children->Count(); ++i) {
            const TNote* child = children->Items(i);
            if (child->ParentList() != children || child->ParentNote() != note)
                return DescribeNote(*child) + ": wrong parent";
            if (children->IsSorted() && i > 0 && compare(children->Items(i - 1), child) > 0)
                return DescribeNote(*child) + ": out of order";
            pending.push_back(child);
        }
    }
    const std::vector<TNote*>& marked = document.Marked();
    const std::unordered_set<const TNote*> listed(marked.begin(), marked.end());
    if (listed.size() != marked.size())
        return "a note listed as marked twice";
    if (listed != flagged)
        return "marked list of " + std::to_string(listed.size()) + " notes, " + std::to_string(flagged.size())
            + " flagged";
    return {};
}

class SoakTest : public testing::Test {
protected:
    SoakTest()
        : scope_(prompts_)
    {
        RegisterDocumentClass(manager_);
        native_ = &manager_.RegisterTemplate(std::make_unique<TVesk2Template>(0xC123));
        document_ = AsNotes(manager_.CreateDocument());
    }

    TNote* anyNote(bool rootToo)
    {
        const std::vector<TNote*> notes = document_->AllNotes();
        if (notes.size() == 1)
            return rootToo ? notes[0] : nullptr;
        const std::size_t first = rootToo ? 0 : 1;
        return notes[first + random_() % (notes.size() - first)];
    }

    std::string title()
    {
        static const char* const words[]
            = { "alpha", "Beta", "10", "9", "-3", "\xe9t\xe9", "Zulu", "  pad  ", "" };
        return words[random_() % std::size(words)] + std::string(" ") + std::to_string(random_() % 50);
    }

    // What the main window does after notes arrive with their flags: lists their marks.
    void collectMarks(TNote* note) { document_->CollectMarks(note, true); }

    // One command; returns its name for the failure message.
    std::string step()
    {
        switch (random_() % 14) {
        case 0:
        case 1: {
            TNote* current = anyNote(true);
            prompts_.pushNoteAdd(NoteAddEntries { title(), random_() % 2 == 0 });
            document_->NewNote(current);
            return "new note";
        }
        case 2:
            if (TNote* note = anyNote(false)) {
                prompts_.pushInput(title());
                document_->RenameNote(note);
            }
            return "rename";
        case 3:
            // Deletes grow likelier with the tree, which pastes and merges keep doubling, so
            // that it stays near a few hundred notes and a step stays quick.
            if (TNote* note = anyNote(false); note && random_() % 600 < document_->AllNotes().size())
                document_->DeleteNote(note, false);
            return "delete";
        case 4: {
            TNote* note = anyNote(false);
            TNote* target = anyNote(true);
            bool inside = false;
            for (TNote* walk = target; walk && note; walk = walk->ParentNote())
                inside = inside || walk == note;
            if (note && !inside)
                document_->MoveNote(note, target);
            return "move";
        }
        case 5:
            if (TNote* note = anyNote(false))
                document_->MoveNoteUpDown(note, random_() % 2 == 0);
            return "move up or down";
        case 6:
            if (TNote* note = anyNote(false))
                document_->MarkNote(note, random_() % 3 != 0);
            return "mark";
        case 7:
            if (random_() % 10 == 0)
                document_->MarkNote(nullptr, false);
            return "clear marks";
        case 8:
            document_->SetChildSortOrder(anyNote(true), static_cast<TNoteSortOrder>(random_() % 5));
            return "sort order";
        case 9:
            if (TNote* note = anyNote(false)) {
                document_->SetHighlight(note, random_() % 2 == 0);
                document_->SetLocked(note, random_() % 2 == 0);
            }
            return "highlight and lock";
        case 10:
            // The clipboard holds a copy of some subtree, marks included.
            if (TNote* copied = anyNote(false)) {
                TNote* pasted = document_->PasteNote(anyNote(true), [&] { return copied->Clone(); });
                collectMarks(pasted);
            }
            return "paste";
        case 11:
            if (random_() % 8 == 0) {
                std::unique_ptr<TVeskDocument> other = AsNotes(manager_.CreateDocument());
                FillRandomTree(other->Data(), random_, 1 + random_() % 12);
                other->SummaryInfo()->SetTitle(title());
                document_->Merge(*other);
                collectMarks(&document_->Root());
            }
            return "merge";
        case 12:
            if (TNote* note = anyNote(false))
                document_->CollectMarks(note, true);
            return "collect marks";
        default:
            if (random_() % 6 == 0)
                saveAndReload();
            return "save and reload";
        }
    }

    void saveAndReload()
    {
        const std::string path = folder_.PathOf("soak.vesk");
        document_->SaveDocument(path, native_);
        // Read-only: the document that saved it still has the file open for writing.
        std::unique_ptr<TVeskDocument> loaded = AsNotes(manager_.LoadDocument(path, native_, true));
        ASSERT_TRUE(loaded);
        loaded->CollectMarks(&loaded->Root(), true);
        ++reloads_;
        EXPECT_EQ(TreeDifference(document_->Root(), loaded->Root()), "") << "after reload " << reloads_;
        EXPECT_EQ(loaded->NextId(), document_->NextId());
        EXPECT_EQ(MarkedIds(*loaded), MarkedIds(*document_));
        // Half the time the run goes on with what was read, as after closing and opening.
        if (random_() % 2 == 0) {
            document_.reset();
            document_ = AsNotes(manager_.LoadDocument(path, native_, false));
            document_->CollectMarks(&document_->Root(), true);
        }
    }

    ScriptedPrompts prompts_;
    PromptsScope scope_;
    TKDocManager manager_;
    test::TempFolder folder_;
    TKDocTemplate* native_ = nullptr;
    std::unique_ptr<TVeskDocument> document_;
    std::mt19937 random_ { 20240611 };
    int reloads_ = 0;
};

TEST_F(SoakTest, RandomCommandsKeepTheTreeWholeAndEverySaveReadsBack)
{
    constexpr int kSteps = 6000;
    // A loaded machine gets fewer steps rather than a slow test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int steps = 0;
    for (; steps < kSteps && std::chrono::steady_clock::now() < deadline; ++steps) {
        const std::string command = step();
        ASSERT_EQ(Broken(*document_), "") << "step " << steps << ", " << command;
        if (HasFailure())
            return;
    }
    saveAndReload();
    EXPECT_GT(reloads_, 10);
    RecordProperty("steps", steps);
    RecordProperty("notes", static_cast<int>(document_->AllNotes().size()));
}

} // namespace
