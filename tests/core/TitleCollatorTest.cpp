/*
 * Checks TTitleCollator, which compares note titles by a locale's rules, maps POSIX locale names
 * to the names IcuLocaleFromPosix returns, reads the user's locale from the environment, and
 * builds sort keys. sorted applies Compare through std::sort, and ScopedEnvironment lets a test
 * change locale variables and restores them afterwards. Together the tests require a total order:
 * only identical titles compare equal, and comparing sort keys must agree with Compare.
 */
#include "core/TitleCollator.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// The titles are taken by value, so the caller's list stays as written. The lambda turns Compare's
// sign into the strict less-than that std::sort needs.
std::vector<std::string> sorted(const TTitleCollator& collator, std::vector<std::string> titles)
{
    std::sort(titles.begin(), titles.end(),
        [&](const std::string& a, const std::string& b) { return collator.Compare(a, b) < 0; });
    return titles;
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    // The old value, or its absence, is saved before every change, so a name set twice is saved
    // twice. A null value unsets the variable.
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({ name, old ? std::optional<std::string>(old) : std::nullopt });
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restoring in reverse order means that for a name set more than once, the value from before
    // the first set is written last.
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

} // namespace

// Whatever locale the machine runs in, these are orders every user of a Latin alphabet expects.
TEST(TitleCollator, SortsAlphabeticallyWithLowerCaseFirstInEveryLatinLocale)
{
    // The same orders must hold in the empty locale and in three named ones. Lower case sorts just
    // before upper case of the same word, and the title starting with byte E9 falls between
    // "eclair" and "f". A leading blank and digits come before letters, with "10" before "9"
    // because they compare as text.
    for (const char* locale : { "", "en_US", "de_DE", "fr_FR" }) {
        const TTitleCollator collator(locale);
        EXPECT_EQ(sorted(collator, { "cherry", "Banana", "apple" }),
            (std::vector<std::string> { "apple", "Banana", "cherry" }))
            << locale;
        EXPECT_EQ(sorted(collator, { "Apple", "apple", "APPLE", "apples" }),
            (std::vector<std::string> { "apple", "Apple", "APPLE", "apples" }))
            << locale;
        EXPECT_EQ(sorted(collator,
                      { "f",
                          "\xE9"
                          "clair",
                          "eclair", "Zebra" }),
            (std::vector<std::string> { "eclair",
                "\xE9"
                "clair",
                "f", "Zebra" }))
            << locale;
        EXPECT_EQ(
            sorted(collator, { "10", "9", "a", " b" }), (std::vector<std::string> { " b", "10", "9", "a" }))
            << locale;
    }
}

TEST(TitleCollator, FollowsTheRulesOfTheLanguage)
{
    EXPECT_LT(TTitleCollator("de_DE").Compare("\xF6l", "pfeffer"), 0) << "German sorts \xF6 with o";
    EXPECT_GT(TTitleCollator("sv_SE").Compare("\xF6l", "zebra"), 0) << "Swedish sorts \xF6 after z";
}

// Titles that differ only by characters the locale would pass over must still compare unequal.
// Swapping the arguments must flip the sign.
TEST(TitleCollator, OnlyIdenticalTitlesCompareEqual)
{
    const TTitleCollator collator("");
    const std::vector<std::pair<std::string, std::string>> lookAlikes = {
        { "ab",
            "a\x01"
            "b" }, // an ignorable control character
        { "ab",
            "a\xAD"
            "b" }, // a soft hyphen
    };
    for (const auto& [a, b] : lookAlikes) {
        const int forward = collator.Compare(a, b);
        EXPECT_NE(forward, 0) << b;
        EXPECT_EQ(collator.Compare(b, a), -forward) << b;
    }
    EXPECT_EQ(collator.Compare("same", "same"), 0);
    EXPECT_EQ(collator.Compare("", ""), 0);
    EXPECT_LT(collator.Compare("", "a"), 0);
}

// These titles are 401 characters long and differ only in the last one, which still decides the
// order. Letters rank before case: 'a' before 'B' before 'c'.
TEST(TitleCollator, ComparesTitlesLongerThanTheRecordLimit)
{
    const TTitleCollator collator("");
    const std::string longA(400, 'a');
    EXPECT_LT(collator.Compare(longA + "a", longA + "B"), 0);
    EXPECT_GT(collator.Compare(longA + "c", longA + "B"), 0);
}

// The encoding after '.' and the modifier after '@' are dropped. C, C.UTF-8, POSIX and the empty
// name all map to the empty locale.
TEST(TitleCollator, TranslatesPosixLocaleNames)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        { "de_DE.UTF-8", "de_DE" },
        { "en_US.ISO-8859-1@euro", "en_US" },
        { "sv_SE", "sv_SE" },
        { "fr", "fr" },
        { "C", "" },
        { "C.UTF-8", "" },
        { "POSIX", "" },
        { "", "" },
    };
    for (const auto& [posix, icu] : cases)
        EXPECT_EQ(TTitleCollator::IcuLocaleFromPosix(posix), icu) << posix;
}

// LC_ALL outranks LC_COLLATE, which outranks LANG. Every set call is saved, so the destructor
// restores all three variables.
TEST(TitleCollator, TakesTheLocaleFromTheEnvironmentInPosixOrder)
{
    ScopedEnvironment env;
    env.set("LC_ALL", nullptr);
    env.set("LC_COLLATE", nullptr);
    env.set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(TTitleCollator::UserLocale(), "fr_FR");
    env.set("LC_COLLATE", "sv_SE.UTF-8");
    EXPECT_EQ(TTitleCollator::UserLocale(), "sv_SE");
    env.set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(TTitleCollator::UserLocale(), "de_DE");
    env.set("LC_ALL", "");
    EXPECT_EQ(TTitleCollator::UserLocale(), "sv_SE") << "an empty variable does not count";
}

// Sorted lists compare cached keys; they must order exactly as Compare does.
TEST(TitleCollator, SortKeysOrderAsCompareDoes)
{
    // A fixed seed keeps the 300 random titles the same on every run.
    std::mt19937 random(7);
    // Mixes both cases, a blank, digits, high bytes and the characters from the look-alike test,
    // and titles of up to five characters.
    const std::string alphabet = "aAbBzZ \xE9\xC9\xF6\xDF\xAD\x01-019";
    std::vector<std::string> titles { "", "apple", "Apple", "ab",
        "a\xAD"
        "b",
        "a\x01"
        "b" };
    for (int i = 0; i < 300; ++i) {
        std::string title;
        for (std::size_t n = random() % 6; n > 0; --n)
            title += alphabet[random() % alphabet.size()];
        titles.push_back(title);
    }
    for (const char* locale : { "", "sv_SE" }) {
        const TTitleCollator collator(locale);
        for (const std::string& a : titles)
            for (const std::string& b : titles) {
                const int byKey = collator.SortKey(a).compare(collator.SortKey(b));
                const int expected = collator.Compare(a, b);
                // When two keys tie, Compare must give the plain byte order, which is 0 only for
                // identical titles. Any other result would let sorted lists disagree with Compare.
                if (byKey != 0)
                    ASSERT_EQ(byKey < 0 ? -1 : 1, expected) << locale << " '" << a << "' '" << b << "'";
                else
                    ASSERT_EQ(a.compare(b) < 0 ? -1 : (a == b ? 0 : 1), expected)
                        << locale << " '" << a << "' '" << b << "'";
            }
    }
}
