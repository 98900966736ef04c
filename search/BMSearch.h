#pragma once

#include "search/SearchPattern.h"

#include <array>
#include <cstddef>

namespace vesk {

// The literal pattern: a Boyer-Moore scan with bad-character skip tables of one byte per
// character code, built once per pattern and option change so that a walk through many notes
// never rebuilds them. Without MatchCase the pattern is folded once and every text character
// as it is read, so the text is never copied.
class TBMSearch : public TSearchPattern {
public:
    // Every skip must fit in a byte.
    static constexpr std::size_t MaxPatternLength = 255;

    TBMSearch();
    explicit TBMSearch(std::string_view pattern);

    // Raises ESearchError "Pattern too long" beyond MaxPatternLength and keeps the old pattern.
    void SetPattern(std::string_view pattern) override;
    void SetMatchCase(bool matchCase) override;

    // An empty pattern finds nothing: a match of no characters is no range to select.
    bool Find(std::string_view text, TSearchRange range, TSearchRange& match) const override;

private:
    // Both return the 1-based start of the first (last) occurrence within [first, last], or 0.
    int ScanForward(const unsigned char* text, int first, int last) const;
    int ScanBackward(const unsigned char* text, int first, int last) const;
    bool IsWholeWord(std::string_view text, int start) const;

    std::array<unsigned char, 256> forwardSkip_ {};
    std::array<unsigned char, 256> backwardSkip_ {};
    // The skips again, indexed by the text's unfolded byte, so that realigning over long runs
    // of text costs one lookup a step; 0 marks the bytes that may end (begin) a match.
    std::array<unsigned char, 256> forwardRealign_ {};
    std::array<unsigned char, 256> backwardRealign_ {};
    std::string foldedPattern_;
    int patternLength_ = 0;
};

} // namespace vesk
