#include "app/KTreeView.h"
#include "app/NoteTreeModel.h"
#include "core/DocView.h"
#include "core/ScriptedPrompts.h"

#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

// Opening a document of 100,000 notes in the outline: the model is given the root, the view
// expands the root and paints its first rows. Three shapes: a flat list, a bushy tree four levels
// deep (10 x 10 x 10 x 100), and 100 top-level notes of 1,000 children each, whose children are
// made at once because the view asks every top-level row whether it has children. Then adding
// one note to a shown parent of 100,000 children, as the New Note command does.
//
// References from the same run: walking every note of the document once, the least anything
// showing all of them must do, and a QStandardItemModel holding the 100,000 titles made up front
// and shown in the same kind of view.
namespace vesk {
namespace {

constexpr int kNotes = 100000;

std::string Title(int i)
{
    return "Note " + std::to_string(i);
}

TNote* AddChildren(TNote& parent, int count, int& made)
{
    parent.GetChildren().Container().BeginUpdate();
    for (int i = 0; i < count; ++i)
        parent.GetChildren().Insert(std::make_unique<TNote>(Title(made++)), -1);
    parent.GetChildren().Container().EndUpdate();
    return &parent;
}

enum class Shape { Flat, Bushy, WideTop };

std::unique_ptr<TVeskDocument> MakeDocument(Shape shape)
{
    auto doc = std::make_unique<TVeskDocument>();
    doc->Initialize();
    int made = 0;
    TNote& root = doc->Root();
    const auto fill = [&](TNote& note, int count) { AddChildren(note, count, made); };
    const auto each = [](TNote& note, const auto& action) {
        for (int i = 0; i < note.Children()->Count(); ++i)
            action(*note.Children()->Items(i));
    };
    switch (shape) {
    case Shape::Flat:
        fill(root, kNotes);
        break;
    case Shape::Bushy:
        fill(root, 10);
        each(root, [&](TNote& top) {
            fill(top, 10);
            each(top, [&](TNote& second) {
                fill(second, 10);
                each(second, [&](TNote& third) { fill(third, 100); });
            });
        });
        break;
    case Shape::WideTop:
        fill(root, 100);
        each(root, [&](TNote& top) { fill(top, 1000); });
        break;
    }
    doc->Data().SetNoteCount(made);
    return doc;
}

// The outline as the main window has it: shown, of a usual size.
struct Outline {
    Outline()
    {
        view.setModel(&model);
        view.resize(250, 600);
        view.show();
        QApplication::processEvents();
    }
    ~Outline() { view.setModel(nullptr); }

    // What Rebuild does with the tree, until the first rows are painted.
    void Show(TNote* root)
    {
        model.SetRoot(root);
        view.expand(model.index(0, 0));
        QApplication::processEvents();
        view.viewport()->repaint();
    }

    NoteTreeModel model;
    TKTreeView view;
};

void ShowDocument(benchmark::State& state, Shape shape)
{
    const std::unique_ptr<TVeskDocument> doc = MakeDocument(shape);
    Outline outline;
    for (auto _ : state) {
        outline.Show(&doc->Root());
        state.PauseTiming();
        outline.model.SetRoot(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["notes"] = static_cast<double>(doc->AllNotes().size());
}

void BM_ShowFlat(benchmark::State& state)
{
    ShowDocument(state, Shape::Flat);
}
BENCHMARK(BM_ShowFlat)->Unit(benchmark::kMillisecond);

void BM_ShowBushy(benchmark::State& state)
{
    ShowDocument(state, Shape::Bushy);
}
BENCHMARK(BM_ShowBushy)->Unit(benchmark::kMillisecond);

void BM_ShowWideTop(benchmark::State& state)
{
    ShowDocument(state, Shape::WideTop);
}
BENCHMARK(BM_ShowWideTop)->Unit(benchmark::kMillisecond);

void BM_ReferenceWalkAllNotes(benchmark::State& state)
{
    const std::unique_ptr<TVeskDocument> doc = MakeDocument(Shape::Flat);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->AllNotes());
}
BENCHMARK(BM_ReferenceWalkAllNotes)->Unit(benchmark::kMillisecond);

void BM_ReferenceStandardModel(benchmark::State& state)
{
    const std::unique_ptr<TVeskDocument> doc = MakeDocument(Shape::Flat);
    TKTreeView view;
    view.resize(250, 600);
    view.show();
    for (auto _ : state) {
        QStandardItemModel model;
        auto* root = new QStandardItem(QStringLiteral("DOCUMENT"));
        const TNoteList& list = *doc->Root().Children();
        for (int i = 0; i < list.Count(); ++i)
            root->appendRow(new QStandardItem(QString::fromStdString(list.Items(i)->Title())));
        model.appendRow(root);
        view.setModel(&model);
        view.expand(model.index(0, 0));
        QApplication::processEvents();
        view.viewport()->repaint();
        view.setModel(nullptr);
    }
}
BENCHMARK(BM_ReferenceStandardModel)->Unit(benchmark::kMillisecond);

// A new note among 100,000 shown children of a sorted list, passed to the model as the main
// window passes the notification; the note goes again, untimed.
void BM_NoteAddedAmong100k(benchmark::State& state)
{
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    const std::unique_ptr<TVeskDocument> doc = MakeDocument(Shape::Flat);
    Outline outline;
    outline.Show(&doc->Root());
    for (auto _ : state) {
        prompts.pushNoteAdd(NoteAddEntries { "Note 5", true });
        TNote* added = doc->NewNote(&doc->Root());
        outline.model.NoteAdded(added);
        QApplication::processEvents();
        state.PauseTiming();
        outline.model.NoteDeleting(added);
        doc->RemoveNote(added);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NoteAddedAmong100k)->Unit(benchmark::kMillisecond);

// The model's share of the same, with no view following it: the rest is the view's new layout.
void BM_NoteAddedAmong100kModelOnly(benchmark::State& state)
{
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    const std::unique_ptr<TVeskDocument> doc = MakeDocument(Shape::Flat);
    NoteTreeModel model;
    model.SetRoot(&doc->Root());
    model.rowCount(model.index(0, 0));
    for (auto _ : state) {
        prompts.pushNoteAdd(NoteAddEntries { "Note 5", true });
        TNote* added = doc->NewNote(&doc->Root());
        model.NoteAdded(added);
        state.PauseTiming();
        model.NoteDeleting(added);
        doc->RemoveNote(added);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NoteAddedAmong100kModelOnly)->Unit(benchmark::kMillisecond);

// The document's own share of the same: the note made and placed in the list.
void BM_ReferenceDocumentAddAmong100k(benchmark::State& state)
{
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    const std::unique_ptr<TVeskDocument> doc = MakeDocument(Shape::Flat);
    for (auto _ : state) {
        prompts.pushNoteAdd(NoteAddEntries { "Note 5", true });
        TNote* added = doc->NewNote(&doc->Root());
        state.PauseTiming();
        doc->RemoveNote(added);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReferenceDocumentAddAmong100k)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesk
