#pragma once

#include "search/SearchPattern.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The kind of pattern a query makes for each of its words.
using TSearchPatternClass = std::unique_ptr<TSearchPattern> (*)();

template <class Pattern> std::unique_ptr<TSearchPattern> NewSearchPattern()
{
    return std::make_unique<Pattern>();
}

// A list of words matched against a text, counting how many are present. Words are separated
// by white space; a word in double quotes may hold blanks.
class TSearchQuery {
public:
    // Raises ENilPointer without a pattern class.
    explicit TSearchQuery(TSearchPatternClass patternClass);
    virtual ~TSearchQuery() = default;

    TSearchQuery(const TSearchQuery&) = delete;
    TSearchQuery& operator=(const TSearchQuery&) = delete;

    // Both pass the option on to every existing word pattern.
    void SetMatchCase(bool matchCase);
    void SetWholeWord(bool wholeWord);
    void SetMatchAny(bool matchAny) noexcept { matchAny_ = matchAny; }

    // Replaces the word patterns. A word the pattern kind rejects (one too long for a literal
    // pattern, say) raises its error and leaves the query as it was.
    void SetText(std::string_view text);

    // With MatchAny, the number of words found in the range; otherwise the number of words when
    // every one is found, else 0. No words give 0.
    virtual int Matches(std::string_view text, TSearchRange range) const;

    const std::vector<std::unique_ptr<TSearchPattern>>& Patterns() const noexcept { return patterns_; }
    const std::string& Text() const noexcept { return text_; }
    bool MatchCase() const noexcept { return matchCase_; }
    bool WholeWord() const noexcept { return wholeWord_; }
    bool MatchAny() const noexcept { return matchAny_; }

private:
    std::vector<std::unique_ptr<TSearchPattern>> patterns_;
    std::string text_;
    bool matchCase_ = false;
    bool wholeWord_ = false;
    bool matchAny_ = true;
    TSearchPatternClass patternClass_;
};

} // namespace vesk
