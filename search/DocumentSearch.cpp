#include "search/DocumentSearch.h"

#include "core/NotePlainTexts.h"
#include "core/VUtility.h"
#include "core/VeskData.h"
#include "search/KVeskQuery.h"
#include "search/SearchOrder.h"

namespace vesk {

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
    TNotePlainTexts texts({ notes.begin(), notes.end() }, holdsMatch);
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
    TNotePlainTexts texts({ notes.begin(), notes.end() });
    std::vector<TNote*> matching;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (query.MatchNote(*notes[i], texts.Text(i)))
            matching.push_back(notes[i]);
    return matching;
}

} // namespace vesk
