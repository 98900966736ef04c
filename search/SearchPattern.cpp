#include "search/SearchPattern.h"

#include <algorithm>
#include <climits>

namespace vesk {

TSearchPattern::TSearchPattern(std::string_view pattern)
    : pattern_(pattern)
{
}

void TSearchPattern::SetPattern(std::string_view pattern)
{
    pattern_ = pattern;
}

void TSearchPattern::SetMatchCase(bool matchCase)
{
    matchCase_ = matchCase;
}

void TSearchPattern::SetWholeWord(bool wholeWord)
{
    wholeWord_ = wholeWord;
}

void TSearchPattern::SetBackward(bool backward)
{
    backward_ = backward;
}

bool TSearchPattern::MatchesRange(std::string_view text, TSearchRange range) const
{
    // The range is compared as asked, before any clamping, so one reaching past the text or
    // starting before it is never exactly a match.
    const int last
        = range.Last < 0 ? static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)) : range.Last;
    if (last == 0 || last < range.First)
        return false;
    const TSearchRange whole { range.First, last };
    TSearchRange match;
    return Find(text, whole, match) && match == whole;
}

bool TSearchPattern::Find(std::string_view, TSearchRange, TSearchRange&) const
{
    return false;
}

bool TSearchPattern::ResolveRange(std::string_view text, TSearchRange range, int& first, int& last)
{
    // Positions are 32-bit like the editor's; a text beyond that is searched up to the limit.
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    first = std::max(range.First, 1);
    last = range.Last < 0 ? length : std::min(range.Last, length);
    return last != 0 && last >= first;
}

} // namespace vesk
