#pragma once

#include <string>
#include <string_view>

namespace vesk {

// A stretch of text as 1-based character positions, both included. A Last below 0 stands for
// "up to the end of the text".
struct TSearchRange {
    int First = 1;
    int Last = -1;

    friend bool operator==(const TSearchRange&, const TSearchRange&) = default;
};

// Finds one string in 8-bit ANSI text between two positions. Callers set the options, then the
// pattern, and may then call Find as often as they like: the object keeps no position between
// calls, so one pattern serves a whole walk through many notes.
class TSearchPattern {
public:
    TSearchPattern() = default;
    explicit TSearchPattern(std::string_view pattern);
    virtual ~TSearchPattern() = default;

    TSearchPattern(const TSearchPattern&) = delete;
    TSearchPattern& operator=(const TSearchPattern&) = delete;

    virtual void SetPattern(std::string_view pattern);
    virtual void SetMatchCase(bool matchCase);
    virtual void SetWholeWord(bool wholeWord);
    virtual void SetBackward(bool backward);

    // True when the whole range is exactly one match; Replace asks it of the selected text.
    virtual bool MatchesRange(std::string_view text, TSearchRange range) const;

    // Looks for a match inside the range and reports it as the positions of its first and last
    // characters. The plain pattern matches nothing.
    virtual bool Find(std::string_view text, TSearchRange range, TSearchRange& match) const;

    const std::string& Pattern() const noexcept { return pattern_; }
    bool MatchCase() const noexcept { return matchCase_; }
    bool WholeWord() const noexcept { return wholeWord_; }
    bool Backward() const noexcept { return backward_; }

protected:
    // The range in 1-based positions with an open end resolved to the text's length. A last
    // position past the end stops at the end and a first position below 1 starts at 1, so a
    // caller's position one past the text (a caret at its very end) reads nothing outside it.
    // Returns false for an empty range.
    static bool ResolveRange(std::string_view text, TSearchRange range, int& first, int& last);

    bool matchCase_ = false;
    bool wholeWord_ = false;
    bool backward_ = false;
    std::string pattern_;
};

} // namespace vesk
