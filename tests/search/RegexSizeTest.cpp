#include "search/RegexSize.h"

#include "search/RegexPattern.h"
#include "search/SearchQuery.h"
#include "util/Exceptions.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace vesk {
namespace {

struct SizeCase {
    const char* expression;
    std::size_t size;
};

class RegexTreeSizeTest : public testing::TestWithParam<SizeCase> { };

TEST_P(RegexTreeSizeTest, CountsTheCopiesEveryRepetitionMakes)
{
    EXPECT_EQ(RegexTreeSize(GetParam().expression), GetParam().size) << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(Expressions, RegexTreeSizeTest,
    testing::Values(SizeCase { "", 0 }, SizeCase { "abc", 3 }, SizeCase { "a*", 2 }, SizeCase { "a+", 3 },
        SizeCase { "a++", 13 }, SizeCase { "a**", 5 }, SizeCase { "(a*)*", 7 }, SizeCase { "(ab)+", 7 },
        SizeCase { "x{3}", 4 }, SizeCase { "x{2,9}", 10 }, SizeCase { "x{4,}", 6 },
        // A bracket is one atom whatever it holds, "]" first and class names included.
        SizeCase { "[]+{(]+", 3 }, SizeCase { "[^]a-z[:alpha:]]?", 2 },
        // Escapes and malformed bounds are single characters for the library to judge.
        SizeCase { "\\++", 3 }, SizeCase { "a{x}", 4 }, SizeCase { "a|b", 3 }));

TEST(RegexTreeSize, NestedRepetitionsMultiply)
{
    EXPECT_GT(RegexTreeSize("a" + std::string(60, '+')), MaxRegexTreeSize);
    EXPECT_GT(RegexTreeSize("a" + std::string(60, '*')), MaxRegexTreeSize);
    std::string nested = "a";
    for (int i = 0; i < 20; ++i)
        nested = "(" + nested + ")+";
    EXPECT_GT(RegexTreeSize(nested), MaxRegexTreeSize);
    EXPECT_GT(RegexTreeSize("((a{1,255}){1,255}){1,255}"), MaxRegexTreeSize);
    EXPECT_LT(RegexTreeSize("[0-9]{1,255}-(ab|cd)+[[:alpha:]]{2,40}"), MaxRegexTreeSize);
}

// The word query the search fuzzer sent (SearchPatternFuzzer, a timeout): one word of a
// two-byte character followed by 52 "+" made the library compile for longer than the fuzzer's
// limit, and a few more would never end.
TEST(RegexTreeSize, RunawayPatternIsRefusedWithTheLibrarysCodeAtOnce)
{
    const std::string words = std::string("b\0\0 \xd2\x85", 6) + std::string(52, '+')
        + "\xa2\xa7pha \xd2"
          "a \xd2\x85\xaa $ ^aLL";
    TSearchQuery query(NewSearchPattern<TRegexPattern>);
    const auto start = std::chrono::steady_clock::now();
    try {
        query.SetText(words);
        FAIL() << "the pattern was compiled";
    } catch (const ESearchError& error) {
        EXPECT_STREQ(error.what(), ("Regular Expression error: " + std::to_string(REG_ESIZE)).c_str());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(query.Patterns().empty());
}

// The pattern the search fuzzer sent next (an out-of-memory): the library's tree for it took
// more than 2 GB.
TEST(RegexTreeSize, PatternThatExhaustedMemoryIsRefused)
{
    EXPECT_THROW(TRegexPattern("fo" + std::string(93, '+')), ESearchError);
}

// The third (a timeout again): runs of stacked "*", which the library closes over one inside
// another.
TEST(RegexTreeSize, StackedStarsAreRefused)
{
    const std::string pattern = std::string(",\x85-0\b\xf3", 6) + std::string(13, '*') + "}"
        + std::string(19, '*') + "}" + std::string(8, '*') + "1" + std::string(17, '*');
    EXPECT_THROW(TRegexPattern { pattern }, ESearchError);
}

// The fourth (a timeout): a whole-word query wraps the word in "\\<" and "\\>", and five
// repetitions stacked on an empty group after the anchor never finish compiling, although the
// tree is small. Three stacked still compile at once; four are refused.
TEST(RegexTreeSize, DeepStacksOfRepetitionsAreRefusedWhateverTheirSize)
{
    EXPECT_GT(RegexTreeSize("\\<()+++++\\>"), MaxRegexTreeSize);
    EXPECT_GT(RegexTreeSize("((((a)+)+)+)+"), MaxRegexTreeSize);
    EXPECT_GT(RegexTreeSize("a++++"), MaxRegexTreeSize);
    EXPECT_LE(RegexTreeSize("\\<()+++\\>"), MaxRegexTreeSize);
    EXPECT_LE(RegexTreeSize("(a+)+b(c*)*"), MaxRegexTreeSize);
    TSearchQuery query(NewSearchPattern<TRegexPattern>);
    query.SetWholeWord(true);
    EXPECT_THROW(query.SetText("()+++++"), ESearchError);
}

TEST(RegexTreeSize, LargeButBoundedPatternsStillSearch)
{
    TRegexPattern pattern("[0-9]{1,255}-(ab|cd)+");
    TSearchRange match;
    ASSERT_TRUE(pattern.Find("see 2024-abcdab now", { 1, -1 }, match));
    EXPECT_EQ(match, (TSearchRange { 5, 15 }));
}

} // namespace
} // namespace vesk
