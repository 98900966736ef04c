/*
 * Checks TSearchQuery, which splits its text into words and makes each one a pattern through the
 * factory given at construction. Matches then counts the words found in a range: any word counts
 * in the default any-word mode, while all-word mode gives the count only when every word is found.
 */
#include "search/SearchQuery.h"

#include "SearchTestText.h"
#include "search/BMSearch.h"
#include "search/RegexPattern.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

constexpr TSearchRange All { 1, -1 };

// Gives each pattern's own text in query order, which shows how SetText split the query.
std::vector<std::string> Words(const TSearchQuery& query)
{
    std::vector<std::string> words;
    for (const auto& pattern : query.Patterns())
        words.push_back(pattern->Pattern());
    return words;
}

TEST(SearchQuery, SplitsWordsAtWhiteSpaceAndKeepsQuotedBlanks)
{
    // Quotes keep blanks inside a word, and an unclosed quote runs to the end. A quote inside a
    // word stays part of it, an empty pair of quotes makes no word, and vertical tab does not
    // split words.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        { "red green", { "red", "green" } },
        { "\"big cat\" dog", { "big cat", "dog" } },
        { "  \t\"big cat\"dog\r\nx", { "big cat", "dog", "x" } },
        { "x", { "x" } },
        { "\"big cat", { "big cat" } },
        { "a\"b c", { "a\"b", "c" } },
        { "\"\" \" \t", { " \t" } },
        { "", {} },
        { " \t\r\n\f\b", {} },
        { "a\vb", { "a\vb" } },
    };
    for (const auto& [text, words] : cases) {
        TSearchQuery query(&NewSearchPattern<TBMSearch>);
        query.SetText(text);
        EXPECT_EQ(Words(query), words) << text;
        // Text keeps the query as given, not as split.
        EXPECT_EQ(query.Text(), text);
    }
}

TEST(SearchQuery, CountsWordsForAnyAndRequiresEveryWordForAll)
{
    struct Case {
        const char* query;
        const char* text;
        int any;
        int all;
    };
    // A quoted word is matched as written, so two spaces in "big  cat" miss it; "RED" counts
    // because case is ignored by default.
    const Case cases[] = {
        { "red green", "only green here", 1, 0 },
        { "red green", "green and RED", 2, 2 },
        { "red green", "blue", 0, 0 },
        { "\"big cat\" dog", "a big  cat and a dog", 1, 0 },
        { "\"big cat\" dog", "dog, big cat", 2, 2 },
        { "", "anything", 0, 0 },
    };
    for (const Case& c : cases) {
        TSearchQuery query(&NewSearchPattern<TBMSearch>);
        query.SetText(c.query);
        EXPECT_TRUE(query.MatchAny());
        EXPECT_EQ(query.Matches(c.text, All), c.any) << c.query << " / " << c.text;
        query.SetMatchAny(false);
        EXPECT_EQ(query.Matches(c.text, All), c.all) << c.query << " / " << c.text;
    }
}

// Options set before SetText reach the new words, and options set later reach the existing ones.
// With whole words, "concatenate dog" gives 1; with case matched, "cat dog" misses DOG and gives
// 1; without whole words, cat inside concatenate and DOG inside DOGS give 2.
TEST(SearchQuery, PassesOptionsToNewAndExistingWords)
{
    TSearchQuery query(&NewSearchPattern<TBMSearch>);
    query.SetWholeWord(true);
    query.SetText("cat DOG");
    EXPECT_EQ(query.Matches("concatenate dog", All), 1);
    query.SetMatchCase(true);
    EXPECT_EQ(query.Matches("cat dog", All), 1);
    query.SetWholeWord(false);
    EXPECT_EQ(query.Matches("concatenate DOGS", All), 2);
    for (const auto& pattern : query.Patterns()) {
        EXPECT_TRUE(pattern->MatchCase());
        EXPECT_FALSE(pattern->WholeWord());
    }
}

// Ranges count from 1, so { 5, -1 } starts at the g and finds only green; { 5, 4 } ends before it
// starts and finds nothing.
TEST(SearchQuery, SearchesOnlyTheRange)
{
    TSearchQuery query(&NewSearchPattern<TBMSearch>);
    query.SetText("red green");
    EXPECT_EQ(query.Matches("red green", { 5, -1 }), 1);
    EXPECT_EQ(query.Matches("red green", { 5, 4 }), 0);
}

// A word that fails to build throws, and the old text and words stay in place.
TEST(SearchQuery, KeepsItsWordsWhenAWordIsRejected)
{
    TSearchQuery query(&NewSearchPattern<TBMSearch>);
    query.SetText("red");
    try {
        query.SetText("green " + std::string(256, 'x'));
        FAIL() << "a 256-character word was accepted";
    } catch (const ESearchError& error) {
        EXPECT_STREQ(error.what(), "Pattern too long");
    }
    EXPECT_EQ(query.Text(), "red");
    EXPECT_EQ(Words(query), std::vector<std::string> { "red" });
}

// The regex factory makes each word a regular expression; ^é matches the É at the start, but "a
// cut" lacks it, so all-word mode gives 0.
TEST(SearchQuery, MakesWordsOfItsPatternClass)
{
    TSearchQuery query(&NewSearchPattern<TRegexPattern>);
    query.SetMatchAny(false);
    query.SetText(Ansi("c.t ^é"));
    EXPECT_EQ(query.Matches(Ansi("Élan cut"), All), 2);
    EXPECT_EQ(query.Matches(Ansi("a cut"), All), 0);
    EXPECT_THROW(query.SetText("(a"), ESearchError);
}

TEST(SearchQuery, NeedsAPatternClass)
{
    EXPECT_THROW(TSearchQuery query(nullptr), ENilPointer);
}

} // namespace
