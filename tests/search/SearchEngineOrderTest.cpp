/*
 * Tests TSearchOrder, the note order searches walk, together with IsSearchable, FindAllMatches and
 * MatchingNotes, on one fixed outline. An order is placed with MoveTo, nullptr meaning before the
 * root, and each Next call gives the following note or nullptr, restarting from the root only when
 * wrapping is asked. With no-search skipping on, a flagged note's whole subtree is left out, but a
 * flagged root drops only itself.
 */
#include "SearchEngineFixture.h"
#include "search/BMSearch.h"
#include "search/DocumentSearch.h"
#include "search/KVeskQuery.h"
#include "search/RegexPattern.h"
#include "search/SearchOrder.h"

namespace vesk::testing {
namespace {

using Strings = std::vector<std::string>;

// DOCUMENT: A (A1, A2 (A21)), B not searched (B1), C.
class SearchOrderTree : public SearchEngineFixture {
protected:
    SearchOrderTree()
    {
        TNote* a = Add("A", "");
        Add("A1", "", a);
        Add("A21", "", Add("A2", "", a));
        Add("B1", "", Add("B", "", nullptr, NoSearch));
        Add("C", "");
    }

    TNote* Titled(const std::string& title)
    {
        for (TNote* note : document.AllNotes())
            if (note->Title() == title)
                return note;
        return nullptr;
    }

    // Records "-" for nullptr, so a trailing run shows the order stays ended instead of
    // restarting.
    Strings Steps(TSearchOrder& order, int count, bool wrap)
    {
        Strings titles;
        for (int i = 0; i < count; ++i) {
            const TNote* note = order.Next(wrap);
            titles.push_back(note ? note->Title() : "-");
        }
        return titles;
    }
};

struct OrderCase {
    const char* name;
    bool skipNoSearch;
    bool rootNotSearched;
    const char* from; // "" for before the root
    bool wrap;
    Strings steps; // "-" for nullptr
};

class SearchOrderSteps : public SearchOrderTree, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(SearchOrderSteps, FollowTheOutline)
{
    const OrderCase& c = GetParam();
    if (c.rootNotSearched)
        document.Root().SetFlags(NoSearch);
    TSearchOrder order(document.Root(), c.skipNoSearch);
    order.MoveTo(*c.from ? Titled(c.from) : nullptr);
    EXPECT_EQ(Steps(order, static_cast<int>(c.steps.size()), c.wrap), c.steps);
}

// In UpThroughTheAncestors the order climbs from A21 past A2 and A, skips B with B1, and lands on
// C; Outline ignores every flag, the flagged root included.
INSTANTIATE_TEST_SUITE_P(Cases, SearchOrderSteps,
    ::testing::Values(OrderCase { "Outline", false, true, "", false,
                          { "DOCUMENT", "A", "A1", "A2", "A21", "B", "B1", "C", "-", "-" } },
        OrderCase { "SearchOrder", true, false, "", false, { "DOCUMENT", "A", "A1", "A2", "A21", "C", "-" } },
        OrderCase { "RootPassedOverAlone", true, true, "", false, { "A", "A1", "A2", "A21", "C", "-" } },
        OrderCase { "UpThroughTheAncestors", true, false, "A21", false, { "C", "-" } },
        OrderCase { "WrapsThroughTheRoot", true, false, "C", true, { "DOCUMENT", "A" } },
        OrderCase { "WrapsPastAFlaggedRoot", true, true, "C", true, { "A", "A1" } },
        OrderCase { "WrapsAfterTheEnd", true, false, "C", false, { "-", "-" } },
        OrderCase { "LeavesAFlaggedSubtree", true, false, "B1", false, { "C" } },
        OrderCase { "OutlineEntersItRegardless", false, false, "B", false, { "B1", "C" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchOrderTree, AnOrderWithNoNoteGivesNothingEvenWrapping)
{
    // With the root, A, B and C flagged, no note is left to give, and Next must still return
    // nullptr even when wrapping.
    document.Root().SetFlags(NoSearch);
    for (const char* title : { "A", "B", "C" })
        Titled(title)->SetFlags(NoSearch);
    TSearchOrder order(document.Root(), true);
    order.MoveTo(Titled("A1"));
    EXPECT_EQ(Steps(order, 2, true), (Strings { "-", "-" }));
}

TEST_F(SearchOrderTree, SearchableMeansNoFlagOnTheNoteOrAboveIt)
{
    EXPECT_TRUE(IsSearchable(*Titled("A21")));
    EXPECT_FALSE(IsSearchable(*Titled("B")));
    EXPECT_FALSE(IsSearchable(*Titled("B1")));
    document.Root().SetFlags(NoSearch);
    EXPECT_FALSE(IsSearchable(document.Root()));
    // A flag on the root does not reach its children, unlike the flag on B.
    EXPECT_TRUE(IsSearchable(*Titled("A21")));
}

// "path first-last" or "path title" for every match of the document.
Strings AllMatches(TNote& root, const TSearchPattern& pattern, bool titles)
{
    Strings found;
    // Ranges are 1-based and inclusive: "cat" at the start of the root's text comes out as 1-3.
    FindAllMatches(root, pattern, titles, [&](const TNoteMatch& match) {
        found.push_back(match.Note->GetPath() + " "
            + (match.InTitle ? "title"
                             : std::to_string(match.Range.First) + "-" + std::to_string(match.Range.Last)));
    });
    return found;
}

TEST_F(SearchOrderTree, FindAllMatchesWalksInSearchOrderWithoutOverlaps)
{
    document.Root().SetText("cat");
    Titled("A")->SetText("{\\rtf1\\ansi a cat\\par cat}");
    Titled("A21")->SetText("catcatcat");
    Titled("B1")->SetText("cat");
    document.ChangeTitle(*Titled("C"), "Cat");
    TBMSearch pattern("cat");
    // A's second "cat" is at 8-10 because its line break counts as two; B1 is passed over for B's
    // flag, and C, renamed Cat, matches by title only.
    EXPECT_EQ(AllMatches(document.Root(), pattern, true),
        (Strings { "\\DOCUMENT 1-3", "\\A 3-5", "\\A 8-10", "\\A\\A2\\A21 1-3", "\\A\\A2\\A21 4-6",
            "\\A\\A2\\A21 7-9", "\\Cat title" }));
    TBMSearch overlapping("aa");
    Titled("A1")->SetText("aaaaa");
    // In "aaaaa" each match starts after the previous one ends, giving 1-2 and 3-4.
    EXPECT_EQ(AllMatches(document.Root(), overlapping, false), (Strings { "\\A\\A1 1-2", "\\A\\A1 3-4" }));
    TRegexPattern empty("x*");
    // A pattern that can match only zero-length text yields no match at all.
    EXPECT_TRUE(AllMatches(document.Root(), empty, true).empty());
}

TEST_F(SearchOrderTree, MatchingNotesTestsEveryNoteBelowTheRoot)
{
    document.Root().SetText("cat");
    Titled("A2")->SetText("a cat");
    Titled("B1")->SetText("cat");
    TKVeskQuery query(0, "cat");
    Strings titles;
    for (const TNote* note : MatchingNotes(document.Root(), query))
        titles.push_back(note->Title());
    // The root's own "cat" is not tested, while B1 is despite its flagged parent; MatchedCount
    // agrees with the two notes returned.
    EXPECT_EQ(titles, (Strings { "A2", "B1" }));
    EXPECT_EQ(query.MatchedCount(), 2);
}

} // namespace
} // namespace vesk::testing
