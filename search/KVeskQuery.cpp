/*
 * Builds a query of TBMSearch word patterns from TQueryOption bits and tests notes with it, adding
 * one to matchedCount_ for each note that matches; the one-argument MatchNote converts the RTF
 * body only when the title alone does not already match.
 */
#include "search/KVeskQuery.h"

#include "core/VUtility.h"
#include "core/VeskData.h"
#include "search/BMSearch.h"

namespace vesk {

TKVeskQuery::TKVeskQuery(int options, std::string_view text)
    : TSearchQuery(&NewSearchPattern<TBMSearch>)
{
    SetMatchCase((options & qoMatchCase) != 0);
    SetWholeWord((options & qoWholeWord) != 0);
    SetMatchAny((options & qoAnyWord) != 0);
    SetText(text);
    includeTitles_ = (options & qoIncludeTitles) != 0;
}

bool TKVeskQuery::MatchNote(const TNote& note)
{
    if (includeTitles_ && Matches(note.Title(), { 1, -1 }) >= 1) {
        ++matchedCount_;
        return true;
    }
    // The overload tests the title again, which fails the same way, and then tests the converted
    // body; the count is raised only there.
    return MatchNote(note, TVHelper::Helper().RtfToText(note.Text()));
}

bool TKVeskQuery::MatchNote(const TNote& note, std::string_view bodyText)
{
    const bool matched
        = (includeTitles_ && Matches(note.Title(), { 1, -1 }) >= 1) || Matches(bodyText, { 1, -1 }) >= 1;
    if (matched)
        ++matchedCount_;
    return matched;
}

} // namespace vesk
