/*
 * Checks AddToHistory, which puts a text at the top of a recent-entries list held to a size. A
 * text already in the list, compared without case even for Windows-1252 letters, moves to the top
 * in its stored spelling instead of being added twice. A new text pushes off whatever lies past
 * the size, but a known text leaves an overlong list as long as it was. A size of zero empties the
 * list, and the empty string counts as an entry.
 */
#include "search/SearchHistory.h"

#include "SearchTestText.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

struct HistoryCase {
    const char* name;
    std::vector<std::string> before;
    std::string text;
    int size;
    std::vector<std::string> after;
};

// Prints just the case name, so gtest reports a failing parameter by name.
std::ostream& operator<<(std::ostream& out, const HistoryCase& c)
{
    return out << c.name;
}

class History : public testing::TestWithParam<HistoryCase> { };

TEST_P(History, AddsTheTextAtTheTop)
{
    std::vector<std::string> history = GetParam().before;
    AddToHistory(history, GetParam().text, GetParam().size);
    EXPECT_EQ(history, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, History,
    testing::Values(HistoryCase { "NewTextOnTop", { "b", "c" }, "a", 20, { "a", "b", "c" } },
        HistoryCase { "IntoEmptyList", {}, "a", 20, { "a" } },
        HistoryCase { "KnownTextMovesUpAsStored", { "a", "Big", "c" }, "bIG", 20, { "Big", "a", "c" } },
        HistoryCase { "KnownTopStays", { "a", "b" }, "A", 20, { "a", "b" } },
        HistoryCase { "HighLettersCompareWithoutCase", { "x", Ansi("CAFÉ"), Ansi("Šum") }, Ansi("šUM"), 20,
            { Ansi("Šum"), "x", Ansi("CAFÉ") } },
        HistoryCase { "OldestDropsOff", { "a", "b", "c" }, "d", 3, { "d", "a", "b" } },
        HistoryCase { "LongerListTrimmedOnNewText", { "a", "b", "c", "d", "e" }, "x", 3, { "x", "a", "b" } },
        HistoryCase {
            "LongerListKeptOnKnownText", { "a", "b", "c", "d", "e" }, "D", 3, { "d", "a", "b", "c", "e" } },
        HistoryCase { "EmptyTextCounts", { "a" }, "", 20, { "", "a" } },
        HistoryCase { "SizeZeroKeepsNothing", { "a" }, "b", 0, {} }),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

} // namespace
