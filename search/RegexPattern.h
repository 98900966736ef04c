#pragma once

#include "search/SearchPattern.h"

#include <regex.h>

namespace vesk {

// The regular-expression pattern: POSIX extended syntax from the C library, newline-sensitive,
// with the word brackets "[[:<:]]" and "[[:>:]]". The text is Windows-1252; the expression is
// compiled and run in UTF-8 under the C.UTF-8 locale whatever the process locale is, so letters
// above 127 fold and count as word characters. Word characters are the library's: letters,
// digits and the underscore. It searches forward only.
class TRegexPattern : public TSearchPattern {
public:
    TRegexPattern();
    explicit TRegexPattern(std::string_view pattern);
    ~TRegexPattern() override;

    // Raises ESearchError "Regular Expression error: " and the library's code in decimal, and
    // leaves no compiled expression behind.
    void SetPattern(std::string_view pattern) override;
    void SetMatchCase(bool matchCase) override;
    void SetWholeWord(bool wholeWord) override;
    // Raises ESearchError "Reverse regular expression searches unsupported".
    void SetBackward(bool backward) override;

    // An expression that matches no characters (such as "a*" before a "b") reports the range
    // (p, p - 1). The C library reads the expression up to a NUL character.
    bool Find(std::string_view text, TSearchRange range, TSearchRange& match) const override;

private:
    void Compile();
    void Release() noexcept;

    regex_t expression_ {};
    bool compiled_ = false;
    bool patternSet_ = false;
};

} // namespace vesk
