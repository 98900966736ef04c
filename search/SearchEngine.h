#pragma once

#include "search/SearchPattern.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

class ISearchEditor;
class TNote;
class TWalkPlainTexts;

// The option bits of the Find and Replace dialogs.
enum TFindOption : int {
    foMatchCase = 1,
    foWholeWord = 2,
    foRegularExpression = 4,
    // The scope is the selected note instead of all notes.
    foSelectedNote = 8,
    foIncludeTitles = 16,
};

// A pattern as the dialogs' options ask for it: regular expression or literal, given its match
// case, whole word and text in that order. ESearchError when the text is no valid pattern.
std::unique_ptr<TSearchPattern> MakeSearchPattern(int options, std::string_view text);

// Find, Replace, Go To and Query as the main window runs them, over whatever editor it plugs
// in. The dialogs only hand over their options and texts; every message goes through the
// prompts. Pattern errors (ESearchError) leave the actions; the next action builds its pattern
// afresh.
//
// Each Find Next, Replace and Replace All notes where it begins (the current note and the
// caret) and searches the rest of the current note, then the following notes in search order,
// wrapping through the root, then the start note's title and its text up to the caret. A match
// in a title is shown as the first character of the note's text.
class TSearchEngine {
public:
    explicit TSearchEngine(ISearchEditor& editor);
    ~TSearchEngine();

    TSearchEngine(const TSearchEngine&) = delete;
    TSearchEngine& operator=(const TSearchEngine&) = delete;

    // The Find dialog's Find Next; "Text not found" as a plain message. False when nothing was
    // found or the text is empty (the dialog's button is disabled then).
    bool FindNext(int options, std::string_view text);

    // The Replace dialog's actions. Its options never include titles, since the dialog hides
    // that box; the bit is ignored here. "Text not found" is a warning. An empty text makes them
    // do nothing. Replace and Replace All change nothing in a read-only document either: the
    // dialog is not offered for one, but stays open beside the window while another document
    // is opened.
    bool ReplaceFindNext(int options, std::string_view text);
    void Replace(int options, std::string_view text, std::string_view replacement);
    // The number of replacements made.
    int ReplaceAll(int options, std::string_view text, std::string_view replacement);
    // Replace All edits the notes the window does not show in the rich-text model and only the
    // last one in the window; set, it takes every note through the window, one after another, as
    // Find Next shows them: many times slower, with the same notes coming out.
    void SetReplaceAllInWindow(bool inWindow) noexcept { replaceAllInWindow_ = inWindow; }

    // Asks for a text and shows the next note whose title holds it, ignoring letter case. False
    // when cancelled or nothing matched ("Text not found").
    bool GoTo();
    // The answer remembered for the next Go To.
    const std::string& LastGoToText() const noexcept { return lastGoToText_; }

    // Clears all marks and marks every note that matches the query (TQueryOption bits). Returns
    // the number of notes marked; with none, the message "No note matches criteria" has been
    // shown, otherwise the caller lists the marked notes.
    int Query(int options, std::string_view text);

    // Whether the editor stopped the walk of the last Find Next, Replace or Replace All.
    bool Stopped() const noexcept { return stopped_; }

    // The pattern of the last Find or Replace, kept while its text and options stay the same.
    const TSearchPattern* Pattern() const noexcept { return pattern_.get(); }

private:
    void Prepare(int options, std::string_view text);
    void StoreEdits();
    bool SearchForward();
    // Find Next skipping locked notes, committing the editor first; the second does not commit.
    bool SearchForwardUnlocked();
    bool SearchForwardPastLocked();
    bool SearchOtherNotes(TNote& here);
    bool SearchOtherNote(TNote& note);
    // Searches the note's plain text (the editor's when it is the note shown) and shows a match.
    bool FindInNote(TNote& note, TSearchRange range);
    void ShowMatch(TNote& note, TSearchRange range, bool inTitle);
    bool SelectionIsMatch();
    void ReplaceSelection(std::string_view replacement);
    // Replaces every match from the selection on, as Replace All walks; the number replaced.
    int ReplaceAllAhead(std::string_view replacement);
    TNote& Root();

    // The window's editor, or Replace All's while it runs.
    ISearchEditor* editor_;
    bool replaceAllInWindow_ = false;
    std::unique_ptr<TSearchPattern> pattern_;
    // The stored texts of the notes ahead of the present action's walks.
    std::unique_ptr<TWalkPlainTexts> walkTexts_;
    bool searchAllNotes_ = true;
    bool includeTitles_ = true;
    TNote* startNote_ = nullptr;
    int startPosition_ = 0;
    // When the start note lies outside the search order, the walk cannot end by coming back to
    // it; it ends instead at the first note it visited during the action.
    TNote* walkEnd_ = nullptr;
    // The notes the walks of the present action have come to, and whether the editor stopped it.
    int notesSearched_ = 0;
    bool stopped_ = false;
    // The note whose title match was shown last, by id, and the selection that showed it.
    std::int32_t titleMatchNote_ = 0;
    bool titleMatchShown_ = false;
    int titleMatchLength_ = 0;
    std::string lastGoToText_;
};

} // namespace vesk
