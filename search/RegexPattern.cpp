#include "search/RegexPattern.h"

#include "search/RegexSize.h"
#include "search/RegexSyntax.h"
#include "util/Exceptions.h"

#include <clocale>
#include <locale.h>

namespace vesk {

namespace {

// The library reads the text in the locale of the calling thread, so compiling and matching
// switch this thread to C.UTF-8 for the call and back afterwards.
class Utf8LocaleScope {
public:
    Utf8LocaleScope()
        : previous_(uselocale(Locale()))
    {
    }
    ~Utf8LocaleScope() { uselocale(previous_); }

    Utf8LocaleScope(const Utf8LocaleScope&) = delete;
    Utf8LocaleScope& operator=(const Utf8LocaleScope&) = delete;

private:
    struct Holder {
        locale_t locale = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t {});
        ~Holder()
        {
            if (locale)
                freelocale(locale);
        }
    };

    static locale_t Locale()
    {
        static const Holder holder;
        if (!holder.locale)
            throw ESearchError("Regular expressions need the C.UTF-8 locale, which is not installed");
        return holder.locale;
    }

    locale_t previous_;
};

[[noreturn]] void Fail(int code)
{
    throw ESearchError("Regular Expression error: " + std::to_string(code));
}

// Characters in a stretch of UTF-8: every byte but the continuation bytes starts one.
int CountCharacters(const std::string& utf8, std::size_t begin, std::size_t end)
{
    int count = 0;
    for (std::size_t i = begin; i < end; ++i)
        count += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    return count;
}

} // namespace

TRegexPattern::TRegexPattern() = default;

TRegexPattern::TRegexPattern(std::string_view pattern)
{
    SetPattern(pattern);
}

TRegexPattern::~TRegexPattern()
{
    Release();
}

void TRegexPattern::SetPattern(std::string_view pattern)
{
    pattern_ = pattern;
    patternSet_ = true;
    Compile();
}

void TRegexPattern::SetMatchCase(bool matchCase)
{
    if (matchCase == matchCase_)
        return;
    matchCase_ = matchCase;
    if (patternSet_)
        Compile();
}

void TRegexPattern::SetWholeWord(bool wholeWord)
{
    if (wholeWord == wholeWord_)
        return;
    wholeWord_ = wholeWord;
    if (patternSet_)
        Compile();
}

void TRegexPattern::SetBackward(bool)
{
    throw ESearchError("Reverse regular expression searches unsupported");
}

void TRegexPattern::Compile()
{
    Release();
    const std::string expression = ToLibraryExpression(pattern_, wholeWord_);
    // The library would take exponential time and memory over a pattern such as "a+++++...";
    // such a pattern gets the library's own code for an expression too big.
    if (RegexTreeSize(expression) > MaxRegexTreeSize)
        Fail(REG_ESIZE);
    const int flags = REG_EXTENDED | REG_NEWLINE | (matchCase_ ? 0 : REG_ICASE);
    Utf8LocaleScope scope;
    const int result = regcomp(&expression_, expression.c_str(), flags);
    if (result != 0)
        Fail(result);
    compiled_ = true;
}

void TRegexPattern::Release() noexcept
{
    if (compiled_)
        regfree(&expression_);
    compiled_ = false;
}

bool TRegexPattern::Find(std::string_view text, TSearchRange range, TSearchRange& match) const
{
    int first = 0;
    int last = 0;
    if (!compiled_ || !ResolveRange(text, range, first, last))
        return false;
    // The character before the range goes along so that the library sees what precedes it for
    // "^" after a line feed and for a word bracket at the range's start.
    std::string utf8;
    if (first > 1)
        AppendLibraryText(utf8, text.substr(first - 2, 1));
    const std::size_t startOffset = utf8.size();
    AppendLibraryText(utf8, text.substr(first - 1, last - first + 1));

    int flags = REG_STARTEND;
    if (first > 1 && text[first - 2] != '\n')
        flags |= REG_NOTBOL;
    if (static_cast<std::size_t>(last) < text.size() && text[last] != '\r' && text[last] != '\n')
        flags |= REG_NOTEOL;

    regmatch_t slots[10];
    slots[0].rm_so = static_cast<regoff_t>(startOffset);
    slots[0].rm_eo = static_cast<regoff_t>(utf8.size());
    int result;
    {
        Utf8LocaleScope scope;
        result = regexec(&expression_, utf8.c_str(), 10, slots, flags);
    }
    if (result == REG_NOMATCH)
        return false;
    if (result != 0)
        Fail(result);
    const int matchFirst
        = first + CountCharacters(utf8, startOffset, static_cast<std::size_t>(slots[0].rm_so));
    const int matchLast = matchFirst - 1
        + CountCharacters(
            utf8, static_cast<std::size_t>(slots[0].rm_so), static_cast<std::size_t>(slots[0].rm_eo));
    match = { matchFirst, matchLast };
    return true;
}

} // namespace vesk
