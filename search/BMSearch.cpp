#include "search/BMSearch.h"

#include "util/BaseUtil.h"
#include "util/Exceptions.h"

#include <algorithm>

namespace vesk {

namespace {

// The code page's lower-case conversion, and no conversion, as tables: folding a character
// while scanning costs one lookup.
struct FoldTables {
    std::array<unsigned char, 256> lower {};
    std::array<unsigned char, 256> identity {};

    FoldTables()
    {
        for (int c = 0; c < 256; ++c) {
            lower[c] = static_cast<unsigned char>(LoCase(static_cast<char>(c)));
            identity[c] = static_cast<unsigned char>(c);
        }
    }
};

const unsigned char* FoldTable(bool matchCase)
{
    static const FoldTables tables;
    return matchCase ? tables.identity.data() : tables.lower.data();
}

} // namespace

TBMSearch::TBMSearch() = default;

TBMSearch::TBMSearch(std::string_view pattern)
{
    SetPattern(pattern);
}

void TBMSearch::SetPattern(std::string_view pattern)
{
    if (pattern.size() > MaxPatternLength)
        throw ESearchError("Pattern too long");
    pattern_ = pattern;
    foldedPattern_ = pattern_;
    if (!matchCase_)
        std::transform(foldedPattern_.begin(), foldedPattern_.end(), foldedPattern_.begin(),
            [](char c) { return LoCase(c); });
    patternLength_ = static_cast<int>(foldedPattern_.size());
    const auto m = static_cast<unsigned char>(patternLength_);
    forwardSkip_.fill(m);
    backwardSkip_.fill(m);
    // The forward table keeps a character's last occurrence. The backward scan is the forward
    // scan mirrored, so it must keep the first one: the last would shift past matches.
    for (int i = patternLength_; i >= 1; --i)
        backwardSkip_[static_cast<unsigned char>(foldedPattern_[i - 1])] = static_cast<unsigned char>(i - 1);
    for (int i = 1; i <= patternLength_; ++i)
        forwardSkip_[static_cast<unsigned char>(foldedPattern_[i - 1])]
            = static_cast<unsigned char>(patternLength_ - i);
    const unsigned char* fold = FoldTable(matchCase_);
    for (int c = 0; c < 256; ++c) {
        forwardRealign_[c] = forwardSkip_[fold[c]];
        backwardRealign_[c] = backwardSkip_[fold[c]];
    }
}

void TBMSearch::SetMatchCase(bool matchCase)
{
    if (matchCase == matchCase_)
        return;
    matchCase_ = matchCase;
    const std::string pattern = pattern_;
    SetPattern(pattern);
}

int TBMSearch::ScanForward(const unsigned char* text, int first, int last) const
{
    const int m = patternLength_;
    if (last - first + 1 < m)
        return 0;
    const unsigned char* fold = FoldTable(matchCase_);
    const auto* pattern = reinterpret_cast<const unsigned char*>(foldedPattern_.data());
    // i is the 0-based text index being compared with pattern index k.
    const std::ptrdiff_t end = last - 1;
    std::ptrdiff_t i = first - 1 + m - 1;
    int k = m - 1;
    while (i <= end) {
        if (k == m - 1) {
            // Realigning: only the last pattern character can start a comparison, and every
            // other character's skip is at least 1.
            while (const unsigned char skip = forwardRealign_[text[i]]) {
                i += skip;
                if (i > end)
                    return 0;
            }
        }
        const unsigned char c = fold[text[i]];
        if (c == pattern[k]) {
            if (k == 0)
                return static_cast<int>(i + 1);
            --i;
            --k;
        } else {
            i += std::max<std::ptrdiff_t>(m - k, forwardSkip_[c]);
            k = m - 1;
        }
    }
    return 0;
}

int TBMSearch::ScanBackward(const unsigned char* text, int first, int last) const
{
    const int m = patternLength_;
    if (last - first + 1 < m)
        return 0;
    const unsigned char* fold = FoldTable(matchCase_);
    const auto* pattern = reinterpret_cast<const unsigned char*>(foldedPattern_.data());
    // i is the 0-based text index being compared with pattern index q, the window's start
    // being compared first.
    const std::ptrdiff_t begin = first - 1;
    std::ptrdiff_t i = last - m;
    int q = 0;
    while (i >= begin) {
        if (q == 0) {
            while (const unsigned char skip = backwardRealign_[text[i]]) {
                i -= skip;
                if (i < begin)
                    return 0;
            }
        }
        const unsigned char c = fold[text[i]];
        if (c == pattern[q]) {
            if (q == m - 1)
                return static_cast<int>(i - m + 2);
            ++i;
            ++q;
        } else {
            i -= std::max<std::ptrdiff_t>(q + 1, backwardSkip_[c]);
            q = 0;
        }
    }
    return 0;
}

bool TBMSearch::IsWholeWord(std::string_view text, int start) const
{
    const std::size_t before = static_cast<std::size_t>(start) - 1;
    const std::size_t after = before + static_cast<std::size_t>(patternLength_);
    if (before > 0 && IsAlphaNumeric(text[before - 1]))
        return false;
    return after >= text.size() || !IsAlphaNumeric(text[after]);
}

bool TBMSearch::Find(std::string_view text, TSearchRange range, TSearchRange& match) const
{
    int first = 0;
    int last = 0;
    if (patternLength_ == 0 || !ResolveRange(text, range, first, last))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (;;) {
        const int start = backward_ ? ScanBackward(bytes, first, last) : ScanForward(bytes, first, last);
        if (start == 0)
            return false;
        if (!wholeWord_ || IsWholeWord(text, start)) {
            match = { start, start + patternLength_ - 1 };
            return true;
        }
        // Going on backward, the next candidate must start before this one but may overlap it,
        // just as the forward search may find an overlapping candidate after it.
        if (backward_)
            last = start + patternLength_ - 2;
        else
            first = start + 1;
    }
}

} // namespace vesk
