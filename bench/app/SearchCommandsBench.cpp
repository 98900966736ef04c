// Find and Replace as the user runs them, on the real window (offscreen platform) through the
// buttons of their dialogs:
//   - Find Next from the start of the root's text through a document of 100,000 notes with 1 KB
//     RTF bodies, to the one match of a rare word at the end of the last note of the outline: the
//     walk reads every note's plain text, lets the window repaint and look for Escape now and
//     then, and shows the match;
//   - Replace All of a common word of the bodies in a document of 10,000 such notes, every
//     replacement made in the editor; the document is opened afresh, untimed, before each run.
// Times are wall-clock times taken by the benchmark itself (UseManualTime).
//
// Reference from the same run: the model alone finding every match in the same documents
// (FindAllMatches over the stored notes' plain text, no window), which is the walk's reading of
// the notes without the editor, the event processing and the replacements.
#include "bench/app/WindowBenchSupport.h"
#include "search/BMSearch.h"
#include "search/DocumentSearch.h"

#include <QComboBox>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace vesk {
namespace {

using namespace vesk::bench;

constexpr int kFindNotes = 100000;
constexpr int kReplaceNotes = 10000;
// In no generated body or title; the last note of the outline gets it.
constexpr const char* kRareWord = "quixotic";
// One of the generated bodies' sixteen words.
constexpr const char* kCommonWord = "garden";

// The note a search from the root comes to last.
TNote& LastInOutline(TNote& root)
{
    TNote* note = &root;
    while (note->HasChildren())
        note = note->Children()->Items(note->Children()->Count() - 1);
    return *note;
}

void PutRareWordInLastNote(TVeskDocument& document)
{
    TNote& last = LastInOutline(document.Root());
    std::string text = last.Text();
    text.insert(text.rfind("\\par}"), std::string(" ") + kRareWord);
    last.SetText(text);
}

// The documents, made once per process. An empty path: it could not be made.
struct SearchFiles {
    SearchFiles()
    {
        if (!folder.isValid())
            return;
        const std::string findPath = folder.filePath(QStringLiteral("find.vesk")).toStdString();
        if (SaveGenerated(findPath, kFindNotes, 1000, PutRareWordInLastNote))
            find = findPath;
        const std::string replacePath = folder.filePath(QStringLiteral("replace.vesk")).toStdString();
        if (SaveGenerated(replacePath, kReplaceNotes, 1000))
            replace = replacePath;
    }
    QTemporaryDir folder;
    std::string find;
    std::string replace;
};

SearchFiles& Files()
{
    static SearchFiles files;
    return files;
}

// Opens the command's dialog and types the texts into its drop-downs.
QWidget* OpenDialog(
    TMainForm& form, CommandId command, const char* name, const char* text, const char* replacement = nullptr)
{
    form.Run(command);
    auto* dialog = form.findChild<QWidget*>(QString::fromLatin1(name));
    if (!dialog)
        return nullptr;
    dialog->findChild<QComboBox*>(QStringLiteral("CPattern"))->setEditText(QString::fromLatin1(text));
    if (replacement)
        dialog->findChild<QComboBox*>(QStringLiteral("CReplaceText"))
            ->setEditText(QString::fromLatin1(replacement));
    return dialog;
}

void BM_FindNextToTheLastNote100k(benchmark::State& state)
{
    RegisterFormats();
    const std::string& path = Files().find;
    ShownWindow window;
    if (path.empty() || !window.shown || !OpenAndPaint(*window.form, path)) {
        state.SkipWithError("the 100,000-note document did not open in the window");
        return;
    }
    TNotesPane& pane = window.form->Pane();
    TNote& root = pane.Document()->Root();
    TNote& last = LastInOutline(root);
    QWidget* find = OpenDialog(*window.form, CommandId::EditFind, "TSearchForm", kRareWord);
    auto* findNext = find ? find->findChild<QPushButton*>(QStringLiteral("CFind")) : nullptr;
    if (!findNext) {
        state.SkipWithError("no Find dialog");
        return;
    }
    for (auto _ : state) {
        pane.ShowNote(&root);
        pane.Editor()->SetSelection(0, 0);
        const auto start = Clock::now();
        findNext->click();
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (pane.CurrentNote() != &last
            || pane.Editor()->SelLength() != static_cast<int>(std::strlen(kRareWord))) {
            state.SkipWithError("the match in the last note was not shown");
            return;
        }
    }
    state.counters["notes"] = static_cast<double>(pane.Document()->AllNotes().size());
}
BENCHMARK(BM_FindNextToTheLastNote100k)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReplaceAllCommonWord10k(benchmark::State& state)
{
    RegisterFormats();
    const std::string& path = Files().replace;
    ShownWindow window;
    if (path.empty() || !window.shown) {
        state.SkipWithError("the 10,000-note document could not be made");
        return;
    }
    TMainForm& form = *window.form;
    QWidget* replace = OpenDialog(form, CommandId::EditReplace, "TReplaceForm", kCommonWord, "yard");
    auto* replaceAll = replace ? replace->findChild<QPushButton*>(QStringLiteral("CReplaceAll")) : nullptr;
    if (!replaceAll) {
        state.SkipWithError("no Replace dialog");
        return;
    }
    std::string reported;
    for (auto _ : state) {
        // The last run's changes go unsaved.
        window.prompts.pushAnswer(Answer::No);
        DocManager().FileNew();
        if (!OpenAndPaint(form, path)) {
            state.SkipWithError("the 10,000-note document did not open in the window");
            return;
        }
        window.prompts.clearTranscript();
        const auto start = Clock::now();
        replaceAll->click();
        state.SetIterationTime(Seconds(Clock::now() - start));
        reported
            = window.prompts.transcript().empty() ? std::string() : window.prompts.transcript().back().text;
    }
    const std::size_t count = reported.find(" replacements made");
    if (count == std::string::npos)
        state.SkipWithError("Replace All did not report its replacements");
    else
        state.counters["replacements"] = std::stod(reported.substr(0, count));
}
BENCHMARK(BM_ReplaceAllCommonWord10k)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every match of the word in the document read by the model alone, no window: in titles too when
// includeTitles is set, as the Find dialog searches them.
void SearchModelOnly(benchmark::State& state, const std::string& path, const char* word, bool includeTitles)
{
    RegisterFormats();
    ScriptedPrompts prompts;
    PromptsScope scope(prompts);
    std::unique_ptr<TKDocument> loaded
        = path.empty() ? nullptr : DocManager().LoadDocument(path, nullptr, false);
    if (!loaded) {
        state.SkipWithError("the document did not load");
        return;
    }
    TBMSearch pattern;
    pattern.SetPattern(word);
    std::size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        const auto start = Clock::now();
        FindAllMatches(static_cast<TVeskDocument&>(*loaded).Root(), pattern, includeTitles,
            [&](const TNoteMatch&) { ++matches; });
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.counters["matches"] = static_cast<double>(matches);
}

void BM_FindNextReferenceModelOnly100k(benchmark::State& state)
{
    SearchModelOnly(state, Files().find, kRareWord, true);
}
BENCHMARK(BM_FindNextReferenceModelOnly100k)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReplaceAllReferenceModelOnly10k(benchmark::State& state)
{
    // The Replace dialog searches no titles.
    SearchModelOnly(state, Files().replace, kCommonWord, false);
}
BENCHMARK(BM_ReplaceAllReferenceModelOnly10k)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesk
