/*
 * Tests TRegexPattern, the regular-expression search, under both the C and the C.UTF-8 process
 * locale to show that results do not depend on it. A table of cases covers folding of code-page
 * letters, bracket ranges by byte, the word brackets [[:<:]] and [[:>:]], whole-word matching and
 * line anchors. Further tests cover the POSIX regex error codes, option changes after the pattern
 * and the forward-only rule. Positions are 1-based and inclusive.
 */
#include "search/RegexPattern.h"

#include "SearchTestText.h"
#include "util/BaseUtil.h"
#include "util/Exceptions.h"

#include <clocale>
#include <gtest/gtest.h>
#include <optional>
#include <regex.h>

using namespace vesk;

namespace {

constexpr TSearchRange All { 1, -1 };
constexpr std::nullopt_t None = std::nullopt;

// The message TRegexPattern is expected to throw for a library error code, so the tests compare
// against the REG_ constants instead of fixed numbers.
std::string LibraryError(int code)
{
    return "Regular Expression error: " + std::to_string(code);
}

// Runs every test once under each process locale a fresh system has: the results must not
// depend on it.
class UnderProcessLocale : public testing::TestWithParam<const char*> {
protected:
    // Saves the current locale before switching to the parameter's locale; TearDown restores it so
    // later tests see the process as before. A locale the system lacks fails the test here.
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam();
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    // The locale name is copied into a string because the pointer setlocale returns may be
    // overwritten by the next call.
    std::string saved_;
};

// One regex case. It has no backward flag because the regex search runs forward only.
struct RegexCase {
    const char* name;
    const char* pattern;
    const char* text;
    TSearchRange range;
    bool matchCase;
    bool wholeWord;
    std::optional<TSearchRange> expected;
};

// gtest prints a failing tuple parameter through this function, which shows the case by its name.
void PrintTo(const RegexCase& c, std::ostream* out)
{
    *out << c.name;
}

// FindsLongestAtLeftmost shows leftmost-longest matching: at position 2 the longest alternative,
// "abc", wins. HighRangeByByte and MixedRange order bracket ranges by code-page byte.
// WordStartSeesBeforeRange fails because the letters before position 3 still count. The caret
// cases show that a range start is no line start and only a line feed begins a line, while $
// matches before either CR or LF.
const RegexCase kRegexCases[] = {
    { "FindsFirst", "b+", "abbcbbb", All, false, false, TSearchRange { 2, 3 } },
    { "FindsLongestAtLeftmost", "a|ab|abc", "xabcd", All, false, false, TSearchRange { 2, 4 } },
    { "RespectsRangeStart", "b+", "abbcbbb", { 4, -1 }, false, false, TSearchRange { 5, 7 } },
    { "RespectsRangeEnd", "b+", "abbcbbb", { 4, 5 }, false, false, TSearchRange { 5, 5 } },
    { "EmptyText", "a*", "", All, false, false, None },
    { "RangeEndsBeforeStart", "a", "aaa", { 3, 2 }, false, false, None },
    { "RangeEndsAtZero", "a", "aaa", { 1, 0 }, false, false, None },
    { "FoldsAscii", "abc", "xABC", All, false, false, TSearchRange { 2, 4 } },
    { "MatchCaseRejectsAscii", "abc", "ABC", All, true, false, None },
    { "FoldsEAcute", "é", "CAFÉ", All, false, false, TSearchRange { 4, 4 } },
    { "FoldsCapitalEAcute", "CAFÉ", "café", All, false, false, TSearchRange { 1, 4 } },
    { "FoldsSCaron", "š+", "xŠšŠ", All, false, false, TSearchRange { 2, 4 } },
    { "FoldsInBrackets", "[Š]", "xš", All, false, false, TSearchRange { 2, 2 } },
    { "MatchCaseRejectsEAcute", "é", "É", All, true, false, None },
    { "HighRangeByByte", "[À-Ö]+", "aÉÖØ", All, true, false, TSearchRange { 2, 3 } },
    { "HighRangeFolds", "[à-ö]+", "aÀÉÖ", All, false, false, TSearchRange { 2, 4 } },
    { "MixedRange", "[x-é]+", "aÿ€zé", All, true, false, TSearchRange { 3, 5 } },
    { "NegatedHighRange", "[^€-ÿ]+", "éab€", All, true, false, TSearchRange { 2, 3 } },
    { "DotIsOneCharacter", "a.c", "xa€c", All, false, false, TSearchRange { 2, 4 } },
    { "PositionsAfterHighCharacters", "b", "€€éb", { 2, -1 }, false, false, TSearchRange { 4, 4 } },
    { "DotStopsAtNewline", "a.b", "a\nb", All, false, false, None },
    { "WordBrackets", "[[:<:]]is[[:>:]]", "this is", All, false, false, TSearchRange { 6, 7 } },
    { "WordStart", "[[:<:]]cat", "concat cat", All, false, false, TSearchRange { 8, 10 } },
    { "WordEnd", "cat[[:>:]]", "cats cat", All, false, false, TSearchRange { 6, 8 } },
    { "WordStartSeesBeforeRange", "[[:<:]]is", "this", { 3, -1 }, false, false, None },
    { "HighLetterIsWordCharacter", "[[:<:]]is", "éis is", All, false, false, TSearchRange { 5, 6 } },
    { "WholeWordSecondWord", "is", "this is", All, false, true, TSearchRange { 6, 7 } },
    { "WholeWordHighLetters", "caf", "café caf", All, false, true, TSearchRange { 6, 8 } },
    { "WholeWordWholeAlternatives", "cat|dog", "catalog hotdog dog", All, false, true,
        TSearchRange { 16, 18 } },
    { "WholeWordGroupedAlternatives", "(cat|dog)s", "dogsled cats", All, false, true,
        TSearchRange { 9, 12 } },
    { "EscapedBracketIsNoWordBracket", "\\[[:<:]]", "x[<]", All, false, false, TSearchRange { 2, 4 } },
    { "BackReference", "(ab)\\1", "ab abab", All, false, true, TSearchRange { 4, 7 } },
    { "CaretAtTextStart", "^a", "aa", All, false, false, TSearchRange { 1, 1 } },
    { "CaretNotInsideLine", "^b", "ab", { 2, -1 }, false, false, None },
    { "CaretAfterLineFeed", "^b", "a\nb", { 3, -1 }, false, false, TSearchRange { 3, 3 } },
    { "CaretNotAfterCarriageReturn", "^b", "a\rb", { 3, -1 }, false, false, None },
    { "CaretOnLaterLine", "^b", "ab\nb", All, false, false, TSearchRange { 4, 4 } },
    { "DollarNotInsideLine", "a$", "ab", { 1, 1 }, false, false, None },
    { "DollarBeforeCarriageReturn", "a$", "a\r\nb", { 1, 1 }, false, false, TSearchRange { 1, 1 } },
    { "DollarBeforeLineFeed", "a$", "a\nb", { 1, 1 }, false, false, TSearchRange { 1, 1 } },
    { "DollarAtTextEnd", "b$", "ab", All, false, false, TSearchRange { 2, 2 } },
    { "DollarBeforeNewlineInRange", "a$", "xa\nb", All, false, false, TSearchRange { 2, 2 } },
};

// Uses the same locale handling as UnderProcessLocale, for cases that Combine pairs with each
// locale name.
class RegexSearch : public testing::TestWithParam<std::tuple<const char*, RegexCase>> {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, std::get<0>(GetParam())), nullptr);
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(RegexSearch, FindsTheExpectedRange)
{
    // Sets the options before the pattern, then searches the text after converting it with Ansi.
    const RegexCase& c = std::get<1>(GetParam());
    TRegexPattern pattern;
    pattern.SetMatchCase(c.matchCase);
    pattern.SetWholeWord(c.wholeWord);
    pattern.SetPattern(Ansi(c.pattern));
    TSearchRange match { 0, 0 };
    const bool found = pattern.Find(Ansi(c.text), c.range, match);
    ASSERT_EQ(found, c.expected.has_value());
    if (found) {
        EXPECT_EQ(match, *c.expected);
    }
}

// Test names join the case name with _C or _CUtf8, because gtest names may contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RegexSearch,
    testing::Combine(testing::Values("C", "C.UTF-8"), testing::ValuesIn(kRegexCases)),
    [](const testing::TestParamInfo<std::tuple<const char*, RegexCase>>& info) {
        return std::string(std::get<1>(info.param).name)
            + (std::string(std::get<0>(info.param)) == "C" ? "_C" : "_CUtf8");
    });

// Runs each test below once per locale, through UnderProcessLocale's SetUp and TearDown.
class RegexPatternTest : public UnderProcessLocale { };

INSTANTIATE_TEST_SUITE_P(Locales, RegexPatternTest, testing::Values("C", "C.UTF-8"),
    [](const testing::TestParamInfo<const char*>& info) {
        return std::string(info.param) == "C" ? std::string("C") : std::string("CUtf8");
    });

// Every case pair of the code page folds, and every letter of it stands inside a word.
TEST_P(RegexPatternTest, FoldsAndBracketsEveryCodePageLetter)
{
    // Takes each byte from 0x80 upward that LoCase changes. The upper byte used as a pattern must
    // find its lower form at 2..2. Both forms must count as word characters, so "x" is not a whole
    // word next to either.
    for (int c = 0x80; c < 0x100; ++c) {
        const auto upper = static_cast<unsigned char>(c);
        const auto lower = static_cast<unsigned char>(LoCase(static_cast<char>(upper)));
        if (lower == upper)
            continue;
        TRegexPattern pattern(std::string(1, static_cast<char>(upper)));
        TSearchRange match;
        EXPECT_TRUE(pattern.Find(std::string("x") + static_cast<char>(lower), All, match)) << c;
        EXPECT_EQ(match, (TSearchRange { 2, 2 })) << c;

        TRegexPattern word("x");
        word.SetWholeWord(true);
        EXPECT_FALSE(word.Find(std::string(1, static_cast<char>(lower)) + "x", All, match)) << c;
        EXPECT_FALSE(word.Find(std::string("x") + static_cast<char>(upper), All, match)) << c;
    }
}

TEST_P(RegexPatternTest, ReportsTheLibraryCodeOfABadExpression)
{
    // Each malformed expression must throw with its library code; "[é-a]" is a bad range because
    // é's byte lies above 'a'. The pattern, left without a compiled expression, must then find
    // nothing, even in text that contains the expression's characters.
    const std::pair<const char*, int> bad[] = {
        { "(ab", REG_EPAREN },
        { "a{1", REG_EBRACE },
        { "[ab", REG_EBRACK },
        { "[é-a]", REG_ERANGE },
        { "[x[:<:]]", REG_ECTYPE },
        { "ab\\", REG_EESCAPE },
    };
    for (const auto& [expression, code] : bad) {
        TRegexPattern pattern;
        try {
            pattern.SetPattern(Ansi(expression));
            ADD_FAILURE() << expression << " compiled";
        } catch (const ESearchError& error) {
            EXPECT_EQ(error.what(), LibraryError(code)) << expression;
        }
        TSearchRange match;
        EXPECT_FALSE(pattern.Find("(ab[x", All, match)) << expression;
    }
}

TEST_P(RegexPatternTest, RecompilesWhenAnOptionChangesAfterThePattern)
{
    // Options changed after the pattern recompile it. Match case stops "ABC" from finding "abc",
    // and whole word then rejects "ABCD" but finds "ABC" at 3..5 after "x ".
    TRegexPattern pattern("ABC");
    TSearchRange match;
    EXPECT_TRUE(pattern.Find("abc", All, match));
    pattern.SetMatchCase(true);
    EXPECT_FALSE(pattern.Find("abc", All, match));
    pattern.SetWholeWord(true);
    EXPECT_FALSE(pattern.Find("ABCD", All, match));
    EXPECT_TRUE(pattern.Find("x ABC", All, match));
    EXPECT_EQ(match, (TSearchRange { 3, 5 }));

    // An option set before any pattern compiles nothing: the empty expression is never run.
    TRegexPattern fresh;
    fresh.SetWholeWord(true);
    EXPECT_FALSE(fresh.Find("abc", All, match));
}

TEST_P(RegexPatternTest, RunsForwardOnly)
{
    // SetBackward(true) throws and leaves Backward false. The pattern keeps searching forward and
    // finds the first 'a' at 2.
    TRegexPattern pattern("a");
    try {
        pattern.SetBackward(true);
        FAIL() << "a backward regular expression was accepted";
    } catch (const ESearchError& error) {
        EXPECT_STREQ(error.what(), "Reverse regular expression searches unsupported");
    }
    EXPECT_FALSE(pattern.Backward());
    TSearchRange match;
    EXPECT_TRUE(pattern.Find("ba a", All, match));
    EXPECT_EQ(match, (TSearchRange { 2, 2 }));
}

TEST_P(RegexPatternTest, MatchesRangeOnlyForAnExactMatch)
{
    // As with the literal search, MatchesRange needs the expression to span the resolved range
    // exactly. "a+b" holds over "AAB" because folding is on unless match case is set.
    TRegexPattern pattern("a+b");
    EXPECT_TRUE(pattern.MatchesRange("AAB", All));
    EXPECT_TRUE(pattern.MatchesRange("xaabx", { 2, 4 }));
    EXPECT_FALSE(pattern.MatchesRange("aabx", All));
    EXPECT_FALSE(pattern.MatchesRange("xaab", All));
    EXPECT_FALSE(pattern.MatchesRange("", All));
}

} // namespace
