/*
 * Splits a query text into words, makes one pattern per word with the function given at
 * construction, and counts how many patterns find a match in a range. Match case and whole word
 * are held by the query and copied into every pattern, both when it is made and whenever they
 * change.
 */
#include "search/SearchQuery.h"

#include "util/BaseUtil.h"
#include "util/Exceptions.h"

namespace vesk {

TSearchQuery::TSearchQuery(TSearchPatternClass patternClass)
    : patternClass_(patternClass)
{
    if (!patternClass_)
        throw ENilPointer("No pattern class specified");
}

void TSearchQuery::SetMatchCase(bool matchCase)
{
    matchCase_ = matchCase;
    for (const auto& pattern : patterns_)
        pattern->SetMatchCase(matchCase);
}

void TSearchQuery::SetWholeWord(bool wholeWord)
{
    wholeWord_ = wholeWord;
    for (const auto& pattern : patterns_)
        pattern->SetWholeWord(wholeWord);
}

void TSearchQuery::SetText(std::string_view text)
{
    std::vector<std::unique_ptr<TSearchPattern>> patterns;
    std::string word;
    int position = 1;
    while (position <= static_cast<int>(text.size())) {
        ParseWord(text, position, 0, word);
        if (word.empty())
            continue;
        std::unique_ptr<TSearchPattern> pattern = patternClass_();
        // Options first, then the pattern, the order TSearchPattern expects of its callers.
        pattern->SetWholeWord(wholeWord_);
        pattern->SetMatchCase(matchCase_);
        pattern->SetPattern(word);
        patterns.push_back(std::move(pattern));
    }
    // Swapped in only after every word has succeeded, so a word that throws leaves the old
    // patterns in place.
    patterns_ = std::move(patterns);
    text_ = text;
}

int TSearchQuery::Matches(std::string_view text, TSearchRange range) const
{
    int count = 0;
    for (const auto& pattern : patterns_) {
        TSearchRange match;
        if (pattern->Find(text, range, match))
            ++count;
        else if (!matchAny_)
            return 0;
    }
    return count;
}

} // namespace vesk
