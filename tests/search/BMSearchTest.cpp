/*
 * Tests TBMSearch, the literal pattern search, through a table of single cases, a few option and
 * length checks, and a randomized comparison with a naive scan. Text and patterns pass through
 * Ansi, so an accented letter occupies one position, as "é" found at 4..4 in "CAFÉ" shows.
 * Positions in a TSearchRange are 1-based and inclusive, and a negative Last means the end of the
 * text. Each case sets the options before the pattern and then calls Find.
 */
#include "search/BMSearch.h"

#include "SearchTestText.h"
#include "util/BaseUtil.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace vesk;

namespace {

// One table row: the options, the range handed to Find, and the expected match, which is empty
// when Find must fail.
struct LiteralCase {
    const char* name;
    const char* pattern;
    const char* text;
    TSearchRange range;
    bool matchCase;
    bool wholeWord;
    bool backward;
    std::optional<TSearchRange> expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const LiteralCase& c)
{
    return out << c.name;
}

class LiteralSearch : public testing::TestWithParam<LiteralCase> { };

// The match starts as {0,0} so that no earlier value can pass by accident. When Find reports no
// match, the range is not checked.
TEST_P(LiteralSearch, FindsTheExpectedRange)
{
    const LiteralCase& c = GetParam();
    TBMSearch pattern;
    pattern.SetMatchCase(c.matchCase);
    pattern.SetWholeWord(c.wholeWord);
    pattern.SetBackward(c.backward);
    pattern.SetPattern(Ansi(c.pattern));
    TSearchRange match { 0, 0 };
    const bool found = pattern.Find(Ansi(c.text), c.range, match);
    ASSERT_EQ(found, c.expected.has_value());
    if (found) {
        EXPECT_EQ(match, *c.expected);
    }
}

// Starts at the first character and, with Last -1, runs to the end of whatever text is searched.
constexpr TSearchRange All { 1, -1 };
constexpr std::nullopt_t None = std::nullopt;

// ForwardStopsAtRangeEnd: "abc" in "xxabc" lies at 3..5, past Last 4, so nothing is found.
// RangePastTheEnd clips Last 4 to the text length 3. WholeWordLooksPastRange rejects "cat" in
// "cats" because the 's' beyond the range still counts as a neighbouring letter.
// SharpSHasNoCapital shows that folding works one character at a time, so "ß" never equals "SS".
INSTANTIATE_TEST_SUITE_P(Cases, LiteralSearch,
    testing::Values(
        LiteralCase { "ForwardFindsFirst", "abc", "abcabc", All, false, false, false, TSearchRange { 1, 3 } },
        LiteralCase { "BackwardFindsLast", "abc", "abcabc", All, false, false, true, TSearchRange { 4, 6 } },
        LiteralCase {
            "ForwardFromTwo", "abc", "abcabc", { 2, -1 }, false, false, false, TSearchRange { 4, 6 } },
        LiteralCase {
            "BackwardStopsAtRangeEnd", "abc", "abcabc", { 1, 5 }, false, false, true, TSearchRange { 1, 3 } },
        LiteralCase { "ForwardStopsAtRangeEnd", "abc", "xxabc", { 1, 4 }, false, false, false, None },
        LiteralCase {
            "BackwardRepeatedLetters", "abab", "abaababaa", All, false, false, true, TSearchRange { 4, 7 } },
        LiteralCase {
            "BackwardRepeatedPrefix", "aabb", "aabbbbaaa", All, false, false, true, TSearchRange { 1, 4 } },
        LiteralCase {
            "ForwardRepeatedLetters", "abab", "aabaabab", All, false, false, false, TSearchRange { 5, 8 } },
        LiteralCase { "OneCharacterText", "a", "a", All, true, false, true, TSearchRange { 1, 1 } },
        LiteralCase { "FoldsUpperText", "abc", "xABC", All, false, false, false, TSearchRange { 2, 4 } },
        LiteralCase { "FoldsMixedText", "abc", "aBc", All, false, false, true, TSearchRange { 1, 3 } },
        LiteralCase { "FoldsPattern", "ABC", "abc", All, false, false, false, TSearchRange { 1, 3 } },
        LiteralCase { "MatchCaseRejectsUpper", "abc", "ABC aBc", All, true, false, false, None },
        LiteralCase { "FoldsEAcute", "é", "CAFÉ", All, false, false, false, TSearchRange { 4, 4 } },
        LiteralCase { "FoldsCapitalEAcute", "CAFÉ", "café", All, false, false, true, TSearchRange { 1, 4 } },
        LiteralCase { "FoldsSCaron", "š", "ŠUM", All, false, false, false, TSearchRange { 1, 1 } },
        LiteralCase { "FoldsCapitalSCaron", "Š", "xš", All, false, false, true, TSearchRange { 2, 2 } },
        LiteralCase { "FoldsYDiaeresis", "Ÿ", "ÿ", All, false, false, false, TSearchRange { 1, 1 } },
        LiteralCase { "MatchCaseRejectsEAcute", "é", "É", All, true, false, false, None },
        LiteralCase { "SharpSHasNoCapital", "ß", "SS", All, false, false, false, None },
        LiteralCase { "WholeWordNotInsideWord", "cat", "concatenate", All, false, true, false, None },
        LiteralCase { "WholeWordNotBeforeDigit", "cat", "cat9", All, false, true, false, None },
        LiteralCase {
            "WholeWordBeforePunctuation", "cat", "cat.", All, false, true, false, TSearchRange { 1, 3 } },
        LiteralCase {
            "WholeWordAtTextEnd", "cat", "the cat", All, false, true, false, TSearchRange { 5, 7 } },
        LiteralCase {
            "WholeWordSecondWord", "cat", "cats cat", All, false, true, false, TSearchRange { 6, 8 } },
        LiteralCase { "WholeWordBackward", "cat", "cat cats", All, false, true, true, TSearchRange { 1, 3 } },
        LiteralCase {
            "WholeWordHighLetterAfter", "caf", "café caf", All, false, true, false, TSearchRange { 6, 8 } },
        LiteralCase {
            "WholeWordHighLetterBefore", "is", "éis is", All, false, true, true, TSearchRange { 5, 6 } },
        LiteralCase {
            "WholeWordUnderscoreSeparates", "is", "this_is", All, false, true, false, TSearchRange { 6, 7 } },
        LiteralCase { "WholeWordLooksPastRange", "cat", "cats", { 1, 3 }, false, true, false, None },
        LiteralCase {
            "WholeWordBackwardOverlap", "ab ab", "ab ab abc", All, false, true, true, TSearchRange { 1, 5 } },
        LiteralCase { "RangeEndsBeforeStart", "a", "aaa", { 3, 2 }, false, false, false, None },
        LiteralCase { "RangeEndsAtZero", "a", "aaa", { 1, 0 }, false, false, false, None },
        LiteralCase { "EmptyText", "a", "", All, false, false, false, None },
        LiteralCase { "EmptyTextBackward", "a", "", All, false, false, true, None },
        LiteralCase { "RangePastTheEnd", "c", "abc", { 2, 4 }, false, false, false, TSearchRange { 3, 3 } },
        LiteralCase { "RangeShorterThanPattern", "abc", "abcabc", { 2, 3 }, false, false, false, None },
        LiteralCase { "EmptyPattern", "", "abc", All, false, false, false, None }),
    [](const testing::TestParamInfo<LiteralCase>& info) { return std::string(info.param.name); });

// 255 characters is the longest accepted pattern: "y" followed by 255 'x' matches at 2..256. A
// 256-character pattern throws ESearchError, and the pattern set before it, "abc", stays in force
// and still finds 3..5.
TEST(BMSearch, AcceptsPatternsUpTo255Characters)
{
    TBMSearch pattern;
    const std::string longest(255, 'x');
    pattern.SetPattern(longest);
    TSearchRange match;
    ASSERT_TRUE(pattern.Find("y" + longest, All, match));
    EXPECT_EQ(match, (TSearchRange { 2, 256 }));

    pattern.SetPattern("abc");
    try {
        pattern.SetPattern(std::string(256, 'x'));
        FAIL() << "a 256-character pattern was accepted";
    } catch (const ESearchError& error) {
        EXPECT_STREQ(error.what(), "Pattern too long");
    }
    EXPECT_EQ(pattern.Pattern(), "abc");
    EXPECT_TRUE(pattern.Find("xxabc", All, match));
    EXPECT_EQ(match, (TSearchRange { 3, 5 }));
}

// Switching match case after the pattern is set must take effect without setting the pattern
// again, in both directions. With match case on, "ABC" finds only upper case.
TEST(BMSearch, ChangingMatchCaseRebuildsTheFoldedPattern)
{
    TBMSearch pattern("ABC");
    TSearchRange match;
    EXPECT_TRUE(pattern.Find("abc", All, match));
    pattern.SetMatchCase(true);
    EXPECT_FALSE(pattern.Find("abc", All, match));
    EXPECT_TRUE(pattern.Find("xABC", All, match));
    EXPECT_EQ(match, (TSearchRange { 2, 4 }));
    pattern.SetMatchCase(false);
    EXPECT_TRUE(pattern.Find("abc", All, match));
}

// MatchesRange holds only when the pattern covers the whole resolved range: 2..4 of "xabcx"
// qualifies. A range with extra characters fails, as does one reaching past the text (1..4 of
// "abc") or one starting at 0. With whole word on, the 'x' on each side of 2..4 makes it fail.
TEST(BMSearch, MatchesRangeOnlyForAnExactMatch)
{
    TBMSearch pattern("abc");
    EXPECT_TRUE(pattern.MatchesRange("ABC", All));
    EXPECT_TRUE(pattern.MatchesRange("xabcx", { 2, 4 }));
    EXPECT_FALSE(pattern.MatchesRange("xabc", All));
    EXPECT_FALSE(pattern.MatchesRange("abcx", All));
    EXPECT_FALSE(pattern.MatchesRange("abc", { 1, 4 }));
    EXPECT_FALSE(pattern.MatchesRange("abc", { 0, 3 }));
    EXPECT_FALSE(pattern.MatchesRange("", All));
    pattern.SetWholeWord(true);
    EXPECT_FALSE(pattern.MatchesRange("xabcx", { 2, 4 }));
}

// The literal scan against the plainest possible search over the same resolved range.
std::optional<TSearchRange> NaiveFind(const std::string& text, const std::string& pattern, TSearchRange range,
    bool matchCase, bool wholeWord, bool backward)
{
    const int length = static_cast<int>(text.size());
    const int m = static_cast<int>(pattern.size());
    // Resolves the range the way the search is expected to: a First below 1 becomes 1, a negative
    // Last means the end, and a Last beyond the text is clipped to its length.
    const int first = std::max(range.First, 1);
    const int last = range.Last < 0 ? length : std::min(range.Last, length);
    // Folding uses the same LoCase as the code under test, and a word character is whatever
    // IsAlphaNumeric accepts. Positions passed to word are 1-based.
    const auto fold = [&](char c) { return matchCase ? c : LoCase(c); };
    const auto word = [&](int position) { return IsAlphaNumeric(text[position - 1]); };
    std::optional<TSearchRange> result;
    // Tries, from left to right, every start whose last pattern character still lies within the
    // resolved range.
    for (int p = first; p + m - 1 <= last; ++p) {
        bool equal = true;
        for (int i = 0; i < m && equal; ++i)
            equal = fold(text[p - 1 + i]) == fold(pattern[i]);
        // Whole-word neighbours are checked against the whole text, not just the range, so a
        // letter just outside the range still rejects a match.
        if (!equal || (wholeWord && ((p > 1 && word(p - 1)) || (p + m <= length && word(p + m)))))
            continue;
        result = TSearchRange { p, p + m - 1 };
        // Forward keeps the first hit; backward keeps overwriting, which leaves the rightmost
        // start.
        if (!backward)
            break;
    }
    return result;
}

// Random texts over a small alphabet of both cases, accented pairs, a digit and punctuation are
// searched for needles built from the alphabet's first six characters. Ranges may start at 0, end
// at -1 or reach past the text, and all eight option combinations occur. The fixed seed makes a
// failing round repeatable.
TEST(BMSearch, AgreesWithANaiveSearch)
{
    const std::string alphabet = Ansi("abAB éÉšŠ1._");
    std::mt19937 random(20240611);
    const auto pick
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 20000; ++round) {
        std::string text(pick(0, 30), ' ');
        for (char& c : text)
            c = alphabet[pick(0, static_cast<int>(alphabet.size()) - 1)];
        std::string needle(pick(1, 4), ' ');
        for (char& c : needle)
            c = alphabet[pick(0, 5)];
        const int length = static_cast<int>(text.size());
        // First ranges over 0..length+1 and Last over -1..length+1. This covers starts before the
        // text, searches to the end and ends past the text.
        const TSearchRange range { pick(0, length + 1), pick(-1, length + 1) };
        const int options = pick(0, 7);
        // Bits 0, 1 and 2 of options choose match case, whole word and backward.
        const bool matchCase = options & 1, wholeWord = options & 2, backward = options & 4;

        TBMSearch pattern;
        pattern.SetMatchCase(matchCase);
        pattern.SetWholeWord(wholeWord);
        pattern.SetBackward(backward);
        pattern.SetPattern(needle);
        TSearchRange match;
        const bool found = pattern.Find(text, range, match);
        const std::optional<TSearchRange> expected
            = NaiveFind(text, needle, range, matchCase, wholeWord, backward);
        // ASSERT stops at the first disagreement, so the reported round and options identify the
        // failing case.
        ASSERT_EQ(found, expected.has_value()) << "round " << round << " options " << options;
        if (found) {
            ASSERT_EQ(match, *expected) << "round " << round << " options " << options;
        }
    }
}

} // namespace
