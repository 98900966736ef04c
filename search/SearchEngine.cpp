/*
 * Runs Find Next, Replace, Replace All, Go To and Query over an ISearchEditor. Each search action
 * first calls Prepare, which builds or reuses the pattern and records the start note and caret.
 * SearchForward then searches the rest of the current note, then the other notes in TSearchOrder,
 * and last the start note's title (with includeTitles_) and its text before the start; any match
 * is shown through ShowMatch. ReplaceSelection replaces the shown match and shifts the recorded
 * start, so the walk still ends where it began. Replace All points editor_ at a TReplaceAllEditor
 * for its walk, then back at the window, and calls Finish.
 */
#include "search/SearchEngine.h"

#include "core/DocView.h"
#include "core/Prompts.h"
#include "core/VeskData.h"
#include "search/BMSearch.h"
#include "search/DocumentSearch.h"
#include "search/KVeskQuery.h"
#include "search/RegexPattern.h"
#include "search/ReplaceAllEditor.h"
#include "search/SearchEditor.h"
#include "search/SearchOrder.h"
#include "search/WalkPlainTexts.h"
#include "util/BaseUtil.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace vesk {

namespace {

// Shown as a plain message by Find Next and as a warning by the Replace actions, unless the editor
// stopped the walk.
constexpr const char* kTextNotFound = "Text not found";

// Turns the hourglass on for its lifetime; the destructor turns it off even when a search throws,
// for example a pattern error.
class BusyScope {
public:
    explicit BusyScope(ISearchEditor& editor)
        : editor_(editor)
    {
        editor_.ShowBusy(true);
    }
    ~BusyScope() { editor_.ShowBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ISearchEditor& editor_;
};

// Lowers each byte with LoCase, so Go To compares titles ignoring letter case through
// ContainsLowerCased.
std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LoCase);
    return lower;
}

// Editor positions are int, so a size above INT_MAX is clamped to INT_MAX rather than wrapping to
// a negative value.
int Length(const std::string& text)
{
    return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

} // namespace

std::unique_ptr<TSearchPattern> MakeSearchPattern(int options, std::string_view text)
{
    std::unique_ptr<TSearchPattern> made;
    if ((options & foRegularExpression) != 0)
        made = std::make_unique<TRegexPattern>();
    else
        made = std::make_unique<TBMSearch>();
    made->SetMatchCase((options & foMatchCase) != 0);
    made->SetWholeWord((options & foWholeWord) != 0);
    made->SetPattern(text);
    return made;
}

TSearchEngine::TSearchEngine(ISearchEditor& editor)
    : editor_(&editor)
{
}

TSearchEngine::~TSearchEngine() = default;

// ---- The dialog actions

bool TSearchEngine::FindNext(int options, std::string_view text)
{
    // An empty text returns before Prepare, so the pattern, start and stopped_ of the last action
    // stay as they were.
    if (text.empty())
        return false;
    Prepare(options, text);
    StoreEdits();
    if (SearchForward())
        return true;
    // stopped_ is set only when WalkGoesOn refused a note; the user stopped the walk, so nothing
    // is reported.
    if (!stopped_)
        prompts().message(MessageKind::Plain, kTextNotFound, "");
    return false;
}

bool TSearchEngine::ReplaceFindNext(int options, std::string_view text)
{
    if (text.empty())
        return false;
    Prepare(options & ~foIncludeTitles, text);
    // Unlike Find Next, this passes over matches in locked notes, since those cannot be replaced.
    if (SearchForwardUnlocked())
        return true;
    if (!stopped_)
        prompts().message(MessageKind::Warning, kTextNotFound, "");
    return false;
}

void TSearchEngine::Replace(int options, std::string_view text, std::string_view replacement)
{
    if (text.empty() || editor_->Document().ReadOnly())
        return;
    Prepare(options & ~foIncludeTitles, text);
    StoreEdits();
    // A selection that already matches is replaced as it stands; otherwise the next unlocked match
    // is found and replaced.
    if (!SelectionIsMatch() && !SearchForwardUnlocked()) {
        if (!stopped_)
            prompts().message(MessageKind::Warning, kTextNotFound, "");
        return;
    }
    ReplaceSelection(replacement);
    // After the replacement, the following match is selected, so the user sees what the next
    // Replace would change.
    if (!SearchForwardUnlocked() && !stopped_)
        prompts().message(MessageKind::Warning, kTextNotFound, "");
}

int TSearchEngine::ReplaceAll(int options, std::string_view text, std::string_view replacement)
{
    if (text.empty() || editor_->Document().ReadOnly())
        return 0;
    Prepare(options & ~foIncludeTitles, text);
    StoreEdits();
    int count = 0;
    // A selection that already matches is the first replacement, made in the window before the
    // walk starts.
    if (SelectionIsMatch()) {
        ReplaceSelection(replacement);
        count = 1;
    }
    if (replaceAllInWindow_) {
        count += ReplaceAllAhead(replacement);
    } else {
        ISearchEditor& window = *editor_;
        // editor_ is put back on the window before Finish on both paths, so the engine never keeps
        // a pointer to this local once it is gone.
        TReplaceAllEditor notes(window);
        editor_ = &notes;
        try {
            count += ReplaceAllAhead(replacement);
        } catch (...) {
            editor_ = &window;
            notes.Finish();
            throw;
        }
        editor_ = &window;
        notes.Finish();
    }
    // Commits the last note edited, once for the whole walk.
    StoreEdits();
    // A stopped walk still reports the replacements it made.
    if (count > 0)
        prompts().message(MessageKind::Plain, std::to_string(count) + " replacements made", "");
    else if (!stopped_)
        prompts().message(MessageKind::Warning, kTextNotFound, "");
    return count;
}

int TSearchEngine::ReplaceAllAhead(std::string_view replacement)
{
    // The editor is committed once after the last replacement rather than before every search:
    // the walk reads the other notes' stored text, and leaving a note commits it anyway, while
    // writing the note's RTF after each of thousands of replacements would cost more than they.
    int count = 0;
    // The loop ends when SearchForward comes back round to the start or the walk is stopped. Each
    // replacement selects the inserted text, so the next search begins after it and never matches
    // inside a replacement.
    while (SearchForwardPastLocked()) {
        ReplaceSelection(replacement);
        ++count;
    }
    return count;
}

// Searches the plain order, nfNoSearch included, from the note after the current one to the end,
// then from the root up to and including the current note, so that note is tried last. With root,
// A, B, C and B shown, the order tried is C, root, A, B.
bool TSearchEngine::GoTo()
{
    const std::optional<std::string> answer
        = prompts().inputText("Goto", "Text to search for", lastGoToText_);
    if (!answer)
        return false;
    lastGoToText_ = *answer;
    const std::string wanted = LowerCase(*answer);
    const auto matches = [&](const TNote& note) { return ContainsLowerCased(note.Title(), wanted); };

    TNote* current = editor_->CurrentNote();
    // With no note shown, the root stands as the starting point.
    TNote& here = current ? *current : Root();
    TSearchOrder order(Root(), false);
    order.MoveTo(&here);
    TNote* found = nullptr;
    for (TNote* note = order.Next(false); note && !found; note = order.Next(false))
        if (matches(*note))
            found = note;
    // Puts the cursor before the root; the loop below breaks after testing the starting note, so
    // no note is tried twice.
    order.MoveTo(nullptr);
    for (TNote* note = order.Next(false); note && !found; note = order.Next(false)) {
        if (matches(*note))
            found = note;
        if (note == &here)
            break;
    }
    if (!found) {
        prompts().message(MessageKind::Warning, kTextNotFound, "");
        return false;
    }
    editor_->ShowNote(*found);
    return true;
}

int TSearchEngine::Query(int options, std::string_view text)
{
    // The query is made before the marks go, so that a word too long for a pattern leaves the
    // user's marks as they were.
    TKVeskQuery query(options, text);
    TVeskDocument& document = editor_->Document();
    StoreEdits();
    document.MarkNote(nullptr, false);
    std::vector<TNote*> matching;
    {
        // The hourglass covers only the matching, not the marking or the message.
        BusyScope busy(*editor_);
        matching = MatchingNotes(document.Root(), query);
    }
    for (TNote* note : matching)
        document.MarkNote(note, true);
    if (query.MatchedCount() == 0)
        prompts().message(MessageKind::Plain, "No note matches criteria", "");
    return query.MatchedCount();
}

// ---- Preparing

void TSearchEngine::Prepare(int options, std::string_view text)
{
    // Without foSelectedNote, SearchForward also walks the other notes; with it, only the current
    // note is searched, including its wrap back to the start.
    searchAllNotes_ = (options & foSelectedNote) == 0;
    const bool regex = (options & foRegularExpression) != 0;
    const bool matchCase = (options & foMatchCase) != 0;
    const bool wholeWord = (options & foWholeWord) != 0;
    // The pattern kind is read by dynamic_cast, since a TRegexPattern is built exactly when
    // foRegularExpression is set.
    const bool reusable = pattern_ && pattern_->Pattern() == text
        && (dynamic_cast<const TRegexPattern*>(pattern_.get()) != nullptr) == regex
        && pattern_->MatchCase() == matchCase && pattern_->WholeWord() == wholeWord;
    if (!reusable) {
        // Gone before the new one is made, so that a pattern error leaves none to reuse.
        pattern_.reset();
        pattern_ = MakeSearchPattern(options, text);
    }
    includeTitles_ = (options & foIncludeTitles) != 0;
    // A new TWalkPlainTexts for each action, so no text read during an earlier action is carried
    // over.
    walkTexts_ = std::make_unique<TWalkPlainTexts>(Root(), *pattern_);
    TNote* current = editor_->CurrentNote();
    // startPosition_ is the 0-based caret where the action began; the walk ends when it comes back
    // there.
    startNote_ = current ? current : &Root();
    startPosition_ = editor_->SelStart();
    walkEnd_ = nullptr;
    notesSearched_ = 0;
    stopped_ = false;
}

void TSearchEngine::StoreEdits()
{
    editor_->Document().StoreAllEdits();
}

TNote& TSearchEngine::Root()
{
    return editor_->Document().Root();
}

// ---- Find Next

bool TSearchEngine::SearchForward()
{
    BusyScope busy(*editor_);
    TNote* current = editor_->CurrentNote();
    TNote& here = current ? *current : Root();
    const int caret = editor_->SelStart();
    const int selected = editor_->SelLength();
    // Ranges are 1-based; this is the first position after the selection. With the caret at 4 and
    // 3 characters selected, the search starts at position 8, the 0-based 7.
    int from = caret + 1 + selected;
    // A title match selects the first character of the text without it being a match there, so
    // the text is searched from its start: a match beginning there would never be found else.
    if (titleMatchShown_ && here.Id() == titleMatchNote_ && caret == 0 && selected == titleMatchLength_)
        from = 1;

    // Come round again into the start note, before the place where the search began.
    if (&here == startNote_ && startPosition_ >= caret + 1)
        return IsSearchable(here) && FindInNote(here, { from, startPosition_ + 1 });

    // A note under nfNoSearch is not searched even when shown; the walk still goes on from it.
    if (IsSearchable(here) && FindInNote(here, { from, -1 }))
        return true;
    if (searchAllNotes_ && SearchOtherNotes(here))
        return true;
    // A stopped walk also skips the final wrap into the start note.
    if (stopped_)
        return false;

    // The walk has come round: the start note's title is tried, then its text before the start.
    if (!IsSearchable(*startNote_))
        return false;
    TSearchRange match;
    if (includeTitles_ && FindSelectable(*pattern_, startNote_->Title(), { 1, -1 }, match)) {
        // A title match selects the first character of the text and flags inTitle, so the next
        // search starts that note's text at position 1.
        ShowMatch(*startNote_, { 1, 1 }, true);
        return true;
    }
    // With the start at 0 there is no text before it to search.
    return startPosition_ > 0 && FindInNote(*startNote_, { 1, startPosition_ + 1 });
}

bool TSearchEngine::SearchForwardUnlocked()
{
    StoreEdits();
    return SearchForwardPastLocked();
}

bool TSearchEngine::SearchForwardPastLocked()
{
    // A match shown in a locked note is not returned; the search goes on from it, and ends when
    // SearchForward comes back round to the start.
    while (SearchForward()) {
        const TNote* shown = editor_->CurrentNote();
        if (shown && !shown->HasFlag(nfLocked))
            return true;
    }
    return false;
}

bool TSearchEngine::SearchOtherNotes(TNote& here)
{
    // The Find and Replace order, passing over nfNoSearch subtrees, stepping from the current note
    // and wrapping through the root.
    TSearchOrder order(Root(), true);
    order.MoveTo(&here);
    TNote* const first = order.Next(true);
    // end is read before walkEnd_ may be set, so the first walk of an action does not stop at its
    // own first note; later walks stop on reaching it.
    TNote* const end = walkEnd_;
    // A start note outside this order is never reached again, so the first note visited marks the
    // end instead.
    if (!walkEnd_ && !IsSearchable(*startNote_))
        walkEnd_ = first;
    for (TNote* note = first; note && note != startNote_ && note != end;) {
        // notesSearched_ counts over every walk of the action, so the count WalkGoesOn receives
        // keeps rising through a Replace All.
        if (!editor_->WalkGoesOn(++notesSearched_)) {
            stopped_ = true;
            return false;
        }
        if (SearchOtherNote(*note))
            return true;
        note = order.Next(true);
        // Once round the whole order is as far as any walk goes.
        if (note == first)
            break;
    }
    return false;
}

bool TSearchEngine::SearchOtherNote(TNote& note)
{
    TSearchRange match;
    // The title is tried before the text, so a note matching in both shows its title match first.
    if (includeTitles_ && FindSelectable(*pattern_, note.Title(), { 1, -1 }, match)) {
        ShowMatch(note, { 1, 1 }, true);
        return true;
    }
    return FindInNote(note, { 1, -1 });
}

bool TSearchEngine::FindInNote(TNote& note, TSearchRange range)
{
    std::string shown;
    // The shown note is read from the editor, which may hold uncommitted edits; shown keeps that
    // copy alive for the reference.
    const std::string& text
        = &note == editor_->CurrentNote() ? (shown = editor_->PlainText()) : walkTexts_->Text(note);
    TSearchRange match;
    if (!FindSelectable(*pattern_, text, range, match))
        return false;
    ShowMatch(note, match, false);
    return true;
}

void TSearchEngine::ShowMatch(TNote& note, TSearchRange range, bool inTitle)
{
    // The note the editor leaves is committed: its stored text may change.
    walkTexts_->Forget(editor_->CurrentNote());
    editor_->ShowNote(note);
    // A title match in an empty note stands for a character that is not there.
    const int length = Length(editor_->PlainText());
    // With an empty text and range {1,1}: length is 0, start is min(0, 0) = 0 and count is min(1,
    // 0) = 0, so nothing is selected.
    const int start = std::min(range.First - 1, length);
    const int count = std::min(range.Last - range.First + 1, length - start);
    editor_->SetSelection(start, count);
    // Recorded so the next SearchForward can recognise this selection as a title match and search
    // the text from its start.
    titleMatchShown_ = inTitle;
    titleMatchNote_ = note.Id();
    titleMatchLength_ = count;
}

// ---- Replacing

bool TSearchEngine::SelectionIsMatch()
{
    // The editor of a locked note is read-only; its text is not replaced even when selected.
    const TNote* current = editor_->CurrentNote();
    if (!current || current->HasFlag(nfLocked))
        return false;
    // The start is clamped to the text size, so substr never throws; substr also cuts the length
    // at the end of the text.
    const std::string text = editor_->PlainText();
    const std::size_t start
        = std::min<std::size_t>(static_cast<std::size_t>(editor_->SelStart()), text.size());
    const std::string_view selection
        = std::string_view(text).substr(start, static_cast<std::size_t>(editor_->SelLength()));
    return pattern_->MatchesRange(selection, { 1, -1 });
}

void TSearchEngine::ReplaceSelection(std::string_view replacement)
{
    const int start = editor_->SelStart();
    const int selected = editor_->SelLength();
    editor_->ReplaceSelection(replacement);
    // Measured in the editor: a line break in the replacement counts two there.
    const int inserted = editor_->SelStart() - start;
    // Only an edit before the start moves it. Replacing 2 characters at 4 by 3 when the start is
    // 10 makes it 11.
    if (editor_->CurrentNote() == startNote_ && start < startPosition_)
        startPosition_ += inserted - selected;
    // Selects the inserted text, so the next search begins right after it.
    editor_->SetSelection(start, inserted);
    // The selection no longer stands for a title match.
    titleMatchShown_ = false;
}

} // namespace vesk
