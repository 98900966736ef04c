/*
 * Checks the search engine's Go To and Query commands on small outlines that each fixture
 * constructor builds under the root titled DOCUMENT. Go To cases feed scripted answers, run the
 * command from a shown note, and compare the note the fake editor ends on and any warning. Query
 * cases compare the returned count, the titles left marked, the messages and the mark
 * notifications the editor received.
 */
#include "SearchEngineFixture.h"
#include "search/KVeskQuery.h"
#include "util/Exceptions.h"

namespace vesk::testing {
namespace {

using Strings = std::vector<std::string>;

struct GoToCase {
    const char* name;
    const char* current;
    const char* answer;
    const char* shown; // "" for "Text not found"
};

class SearchEngineGoTo : public SearchEngineFixture, public ::testing::WithParamInterface<GoToCase> {
protected:
    SearchEngineGoTo()
    {
        // Outline order is DOCUMENT, Alpha, Alpha one, Beta, Gamma, Gamma child; Gamma carries the
        // no-search flag so a case can show Go To ignores it.
        Add("Alpha one", "", Add("Alpha", ""));
        Add("Beta", "");
        Add("Gamma child", "", Add("Gamma", "", nullptr, NoSearch));
    }

    TNote* Titled(const std::string& title)
    {
        for (TNote* note : document.AllNotes())
            if (note->Title() == title)
                return note;
        return nullptr;
    }
};

// Go To looks at titles only, ignoring letter case and nfNoSearch: first after the current
// note, then from the root up to the current note.
TEST_P(SearchEngineGoTo, ShowsTheNextNoteWhoseTitleHoldsTheText)
{
    const GoToCase& c = GetParam();
    Show(Titled(c.current));
    scripted.pushInput(std::string(c.answer));
    // An empty expected title marks the not-found case, where the command must return false and
    // leave the current note as it was.
    const bool found = *c.shown != '\0';
    EXPECT_EQ(engine.GoTo(), found);
    EXPECT_EQ(editor.CurrentNote()->Title(), found ? c.shown : c.current);
    const Strings expected = found ? Strings {} : Strings { "Warning: Text not found" };
    EXPECT_EQ(Messages(), expected);
}

// From Gamma child, "alpha" finds nothing after the current note, so the search restarts at the
// root and stops at Alpha before its child; from Beta, "eta" matches only Beta itself once the
// round comes back.
INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineGoTo,
    ::testing::Values(GoToCase { "IgnoresCaseAndNotSearched", "Beta", "GAMMA", "Gamma" },
        GoToCase { "AfterTheCurrentNote", "Gamma", "gamma", "Gamma child" },
        GoToCase { "WrapsToTheTop", "Gamma child", "alpha", "Alpha" },
        GoToCase { "ComesBackToTheCurrentNote", "Beta", "eta", "Beta" },
        GoToCase { "TriesTheRoot", "Alpha", "document", "DOCUMENT" },
        GoToCase { "NotFound", "Beta", "zeta", "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineGoTo, AsksWithTheLastTextAndCancelChangesNothing)
{
    Show(Titled("Beta"));
    scripted.pushInput(std::string("alpha"));
    // nullopt stands for cancelling the second prompt, so GoTo returns false and the note the
    // first call showed stays current.
    scripted.pushInput(std::nullopt);
    EXPECT_TRUE(engine.GoTo());
    EXPECT_FALSE(engine.GoTo());
    EXPECT_EQ(engine.LastGoToText(), "alpha");
    const Strings asked { "Goto|Text to search for|", "Goto|Text to search for|alpha" };
    Strings seen;
    for (const PromptRecord& record : scripted.transcript())
        seen.push_back(record.caption + "|" + record.text + "|" + record.initial);
    EXPECT_EQ(seen, asked);
    EXPECT_EQ(editor.CurrentNote()->Title(), "Alpha");
}

struct QueryCase {
    const char* name;
    int options;
    const char* text;
    Strings marked;
    Strings messages;
};

class SearchEngineQuery : public SearchEngineFixture, public ::testing::WithParamInterface<QueryCase> {
protected:
    SearchEngineQuery()
    {
        document.Root().SetText("red green");
        Add("One red", "green");
        Add("Two", "red and green");
        Add("Three", "{\\rtf1\\ansi green \\b red}", nullptr, NoSearch);
        // Four starts marked and matches none of the parameterized queries, so every case also
        // shows old marks are cleared before marking.
        four = Add("Four", "blue");
        document.MarkNote(four, true);
    }

    Strings Marked()
    {
        Strings titles;
        for (const TNote* note : document.Marked())
            titles.push_back(note->Title());
        return titles;
    }

    TNote* four = nullptr;
};

// Marks are cleared first; the root is not tested, notes not searched are; with all words,
// all must be in the title or all in the text.
TEST_P(SearchEngineQuery, MarksTheMatchingNotes)
{
    const QueryCase& c = GetParam();
    Show(four);
    EXPECT_EQ(engine.Query(c.options, c.text), static_cast<int>(c.marked.size()));
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_FALSE(four->HasFlag(nfMarked));
}

// AllWords leaves out One red because red is only in its title and green only in its text; the
// root holds both words but is never tested.
INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineQuery,
    ::testing::Values(QueryCase { "AllWords", qoIncludeTitles, "red green", { "Two", "Three" }, {} },
        QueryCase { "AnyWord", qoIncludeTitles | qoAnyWord, "red green", { "One red", "Two", "Three" }, {} },
        QueryCase { "TitlesLeftOut", qoAnyWord, "red", { "Two", "Three" }, {} },
        QueryCase { "NoMatch", qoAnyWord, "purple", {}, { "Plain: No note matches criteria" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineQuery, AWordTooLongKeepsTheMarks)
{
    // The 256-character word is refused with a throw before any mark is cleared, so Four keeps its
    // mark.
    EXPECT_THROW(engine.Query(0, std::string(256, 'r')), ESearchError);
    EXPECT_EQ(Marked(), Strings { "Four" });
}

TEST_F(SearchEngineQuery, CommitsTheEditorFirstAndNotifiesTheMarks)
{
    Show(four);
    editor.marksChanged.clear();
    // Typing at the caret changes Four's text only in the editor, so the query can find "purple"
    // only if the editor is committed into the note first.
    editor.ReplaceSelection("purple ");
    EXPECT_EQ(engine.Query(0, "purple"), 1);
    EXPECT_EQ(Marked(), Strings { "Four" });
    EXPECT_TRUE(four->HasFlag(nfMarked));
    // Cleared, then marked again.
    EXPECT_EQ(editor.marksChanged, (std::vector<TNote*> { four, four }));
}

} // namespace
} // namespace vesk::testing
