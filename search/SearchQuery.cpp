#include "search/SearchQuery.h"

#include "util/Exceptions.h"

namespace vesk {

namespace {

bool IsWhite(char c)
{
    return c == 8 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

// Reads the next word from the 0-based position and moves past it: white space separates words,
// and a word opening with a double quote runs to the next one (or the end), without the quotes.
std::string_view ReadWord(std::string_view text, std::size_t& position)
{
    while (position < text.size() && IsWhite(text[position]))
        ++position;
    if (position >= text.size())
        return {};
    const std::size_t begin = position;
    if (text[begin] == '"') {
        const std::size_t close = text.find('"', begin + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        position = end + 1;
        return text.substr(begin + 1, end - begin - 1);
    }
    ++position;
    while (position < text.size() && !IsWhite(text[position]))
        ++position;
    return text.substr(begin, position - begin);
}

} // namespace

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
    std::size_t position = 0;
    while (position < text.size()) {
        const std::string_view word = ReadWord(text, position);
        if (word.empty())
            continue;
        std::unique_ptr<TSearchPattern> pattern = patternClass_();
        pattern->SetWholeWord(wholeWord_);
        pattern->SetMatchCase(matchCase_);
        pattern->SetPattern(word);
        patterns.push_back(std::move(pattern));
    }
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
