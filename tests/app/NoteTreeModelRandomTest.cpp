#include "NoteTreeModelTestSupport.h"

#include <QApplication>
#include <QTreeView>
#include <algorithm>
#include <random>

// Random runs of the document's commands, with the outline checked against the notes after every
// step: by the model tester while it watches, and by the links of every note to its item.
namespace vesk {
namespace {

using namespace vesk::testing;

struct RunCase {
    const char* name;
    unsigned seed;
    bool tested; // the model tester watches (it asks for every item it can reach)
    bool viewed; // a shown tree view follows the model, expanding and selecting at random
    int steps;
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoteTreeModelRandomTest : public OutlineFixture, public ::testing::WithParamInterface<RunCase> {
protected:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(generator); }
    bool Coin() { return Pick(2) == 0; }

    TNote* AnyNote()
    {
        const std::vector<TNote*> notes = doc.AllNotes();
        return notes[static_cast<std::size_t>(Pick(static_cast<int>(notes.size())))];
    }

    // Digits first, so the numeric orders have something to sort by.
    std::string AnyTitle() { return std::to_string(Pick(12)) + static_cast<char>('a' + Pick(5)); }

    static bool IsWithin(const TNote* candidate, const TNote* note)
    {
        for (const TNote* walk = candidate; walk; walk = walk->ParentNote())
            if (walk == note)
                return true;
        return false;
    }

    // One command on a random note; what it was, for the failure message.
    std::string Step(QTreeView* treeView)
    {
        TNote* note = AnyNote();
        const bool isRoot = note == &doc.Root();
        switch (Pick(10)) {
        case 0:
        case 1:
            NewNote(note, AnyTitle(), Coin());
            return "new note at " + note->GetPath();
        case 2:
            if (isRoot)
                return "nothing";
            doc.DeleteNote(note, false);
            return "delete";
        case 3:
            prompts.pushInput(AnyTitle());
            doc.RenameNote(note);
            return "rename " + note->GetPath();
        case 4: {
            TNote* target = AnyNote();
            if (isRoot || IsWithin(target, note))
                return "nothing";
            doc.MoveNote(note, target);
            return "move to " + note->GetPath();
        }
        case 5:
            if (isRoot)
                return "nothing";
            doc.MoveNoteUpDown(note, Coin());
            return "step " + note->GetPath();
        case 6:
            doc.SetChildSortOrder(note, static_cast<TNoteSortOrder>(Pick(5)));
            return "sort order of " + note->GetPath();
        case 7:
            doc.MarkNote(Pick(8) == 0 ? nullptr : note, Coin());
            doc.SetHighlight(note, Coin());
            doc.SetLocked(note, Coin());
            return "flags of " + note->GetPath();
        default: {
            // The user looks below a note.
            const QModelIndex index = model.IndexOf(note);
            model.rowCount(index);
            if (treeView) {
                treeView->expand(index);
                treeView->setCurrentIndex(model.IndexOf(AnyNote()));
                QApplication::processEvents();
            }
            return "look below " + note->GetPath();
        }
        }
    }

    std::mt19937 generator { GetParam().seed };
};

TEST_P(NoteTreeModelRandomTest, OutlineMirrorsTheNotesAfterEveryCommand)
{
    const RunCase& c = GetParam();
    doc.Root().GetChildren().SetSortOrder(soNone);
    for (const char* title : { "one", "two", "three" }) {
        TNote* top = Add(title);
        Add("7 x", top);
        Add("10 y", top);
    }
    if (c.tested)
        ShowTested();
    else
        Show();
    std::unique_ptr<QTreeView> treeView;
    if (c.viewed) {
        treeView = std::make_unique<QTreeView>();
        treeView->setModel(&model);
        treeView->expand(model.index(0, 0));
        treeView->show();
    }
    for (int step = 0; step < c.steps; ++step) {
        const std::string what = Step(treeView.get());
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ExpectLinked();
        if (::testing::Test::HasFailure())
            return;
    }
    ExpectMirror();
    if (treeView)
        treeView->setModel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Runs, NoteTreeModelRandomTest,
    ::testing::Values(RunCase { "Tested1", 1, true, false, 150 }, RunCase { "Tested2", 2, true, false, 150 },
        RunCase { "Lazy3", 3, false, false, 400 }, RunCase { "Lazy4", 4, false, false, 400 },
        RunCase { "Viewed5", 5, false, true, 300 }, RunCase { "TestedViewed6", 6, true, true, 120 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vesk
