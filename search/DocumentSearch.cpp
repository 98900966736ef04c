#include "search/DocumentSearch.h"

#include "core/NotePlainTexts.h"
#include "core/VUtility.h"
#include "core/VeskData.h"
#include "search/BMSearch.h"
#include "search/KVeskQuery.h"
#include "search/SearchOrder.h"
#include "util/BaseUtil.h"

#include <algorithm>

namespace vesk {

namespace {

// The characters every match of a literal pattern holds, each as the bytes that match it; none
// for a regular expression, whose characters need not stand in the text as they are written.
std::vector<std::string> CharactersOf(const TSearchPattern& pattern)
{
    std::vector<std::string> characters;
    if (!dynamic_cast<const TBMSearch*>(&pattern))
        return characters;
    for (const char c : pattern.Pattern()) {
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) {
            const char b = static_cast<char>(byte);
            if (pattern.MatchCase() ? b == c : LoCase(b) == LoCase(c))
                bytes += b;
        }
        if (std::find(characters.begin(), characters.end(), bytes) == characters.end())
            characters.push_back(std::move(bytes));
    }
    return characters;
}

} // namespace

TStoredTextSieve::TStoredTextSieve(const TSearchPattern& pattern)
    : sieve_(CharactersOf(pattern))
{
}

bool TStoredTextSieve::MayMatch(const TNote& note) const
{
    // A body that is not RTF is its own plain text, searched as it is.
    return !sieve_.tellsApart() || !TVHelper::IsRtfBody(note.Text()) || sieve_.mayHoldAll(note.Text());
}

std::string StoredPlainText(const TNote& note)
{
    return TVHelper::Helper().RtfToText(note.Text());
}

bool FindSelectable(
    const TSearchPattern& pattern, std::string_view text, TSearchRange range, TSearchRange& match)
{
    while (pattern.Find(text, range, match)) {
        if (match.Last >= match.First)
            return true;
        range.First = match.First + 1;
    }
    return false;
}

void FindAllMatches(
    TNote& root, const TSearchPattern& pattern, bool includeTitles, const TNoteMatchAction& found)
{
    std::vector<TNote*> notes;
    TSearchOrder order(root, true);
    for (TNote* note = order.Next(false); note; note = order.Next(false))
        notes.push_back(note);
    // A note without a match in its title or text is passed over before it reaches this
    // thread: for a word found in few notes, that is nearly all of them.
    const auto holdsMatch = [&](const TNote& note, std::string_view text) {
        TSearchRange match;
        return (includeTitles && FindSelectable(pattern, note.Title(), { 1, -1 }, match))
            || FindSelectable(pattern, text, { 1, -1 }, match);
    };
    const TStoredTextSieve sieve(pattern);
    const auto worthReading = [&](const TNote& note) {
        TSearchRange match;
        return (includeTitles && FindSelectable(pattern, note.Title(), { 1, -1 }, match))
            || sieve.MayMatch(note);
    };
    TNotePlainTexts texts({ notes.begin(), notes.end() }, holdsMatch, worthReading);
    TSearchRange match;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (!texts.Wanted(i))
            continue;
        TNote* note = notes[i];
        if (includeTitles && FindSelectable(pattern, note->Title(), { 1, -1 }, match))
            found({ note, true, {} });
        const std::string& text = texts.Text(i);
        for (int from = 1; FindSelectable(pattern, text, { from, -1 }, match); from = match.Last + 1)
            found({ note, false, match });
    }
}

std::vector<TNote*> MatchingNotes(TNote& root, TKVeskQuery& query)
{
    std::vector<TNote*> notes;
    if (TNoteList* children = root.Children())
        children->ForEach(nullptr, [&](TNote* note) { notes.push_back(note); });
    // A body that lacks a character of each word the query needs cannot match: the note is
    // tested with no text instead of its own, which gives its title alone the say.
    std::vector<TStoredTextSieve> sieves;
    for (const auto& word : query.Patterns())
        sieves.emplace_back(*word);
    const auto worthReading = [&](const TNote& note) {
        if (sieves.empty())
            return true;
        const auto mayHold = [&](const TStoredTextSieve& sieve) { return sieve.MayMatch(note); };
        return query.MatchAny() ? std::any_of(sieves.begin(), sieves.end(), mayHold)
                                : std::all_of(sieves.begin(), sieves.end(), mayHold);
    };
    TNotePlainTexts texts({ notes.begin(), notes.end() }, nullptr, worthReading);
    std::vector<TNote*> matching;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (query.MatchNote(*notes[i], texts.Wanted(i) ? texts.Text(i) : std::string_view()))
            matching.push_back(notes[i]);
    return matching;
}

} // namespace vesk
