#include "search/DocumentSearch.h"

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
    TSearchOrder order(root, true);
    TSearchRange match;
    for (TNote* note = order.Next(false); note; note = order.Next(false)) {
        if (includeTitles && FindSelectable(pattern, note->Title(), { 1, -1 }, match))
            found({ note, true, {} });
        const std::string text = StoredPlainText(*note);
        for (int from = 1; FindSelectable(pattern, text, { from, -1 }, match); from = match.Last + 1)
            found({ note, false, match });
    }
}

std::vector<TNote*> MatchingNotes(TNote& root, TKVeskQuery& query)
{
    std::vector<TNote*> matching;
    if (TNoteList* notes = root.Children())
        notes->ForEach(nullptr, [&](TNote* note) {
            if (query.MatchNote(*note))
                matching.push_back(note);
        });
    return matching;
}

} // namespace vesk
