/*
 * Drives the Find dialog's Find Next and the Replace dialog's Find Next through the search engine
 * on outlines built per test. Each result is read as "Title start+length" of the fake editor's
 * selection after a click. The tests pin the walk past not-searched and locked notes, wrapping
 * through the root, title matches, when a pattern is rebuilt or kept, and how text positions are
 * counted.
 */
#include "SearchEngineFixture.h"
#include "search/BMSearch.h"
#include "search/RegexPattern.h"
#include "util/Exceptions.h"

namespace vesk::testing {
namespace {

class SearchEngineFind : public SearchEngineFixture {
protected:
    // Where the editor stands after each click of Find Next.
    std::vector<std::string> Clicks(int options, const std::string& text, int count)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            // Each click starts from the selection the previous one left, so the list records
            // successive matches rather than repeats.
            engine.FindNext(options, text);
            seen.push_back(Where());
        }
        return seen;
    }
};

TEST_F(SearchEngineFind, WalksTheFollowingNotesPassingOverNotSearchedSubtreesAndWrapsThroughTheRoot)
{
    TNote* a = Add("A", "cat one");
    Add("A1", "none", a);
    Add("B", "a cat and a cat");
    TNote* c = Add("C", "cat", nullptr, NoSearch);
    Add("C1", "cat", c);
    Add("D", "cat");
    Show(a);
    // In "a cat and a cat" the matches start at 2 and 12; C and C1 are passed over for C's flag,
    // and the fifth click wraps past the root, which holds no match, back to A.
    EXPECT_EQ(
        Clicks(0, "cat", 5), (std::vector<std::string> { "A 0+3", "B 2+3", "B 12+3", "D 0+3", "A 0+3" }));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SearchEngineFind, FindsAMatchBeforeTheCaretOnlyAfterEveryOtherNote)
{
    TNote* a = Add("A", "cat x cat");
    Add("B", "dog");
    // The caret at 7 lies inside the second "cat", which starts at 6, so no match follows it in A;
    // the walk goes through B and the root before returning to A's first match.
    Show(a, 7);
    EXPECT_EQ(Clicks(0, "cat", 1), std::vector<std::string> { "A 0+3" });
    // The walk read B's stored text without showing it.
    EXPECT_EQ(editor.shown, std::vector<TNote*> { a });
}

struct ScopeCase {
    const char* name;
    int options;
    std::vector<std::string> clicks;
};

class SearchEngineScope : public SearchEngineFind, public ::testing::WithParamInterface<ScopeCase> { };

// The selected note alone: from the caret to its end, then its title, then from its start.
TEST_P(SearchEngineScope, SelectedNoteNeverLeavesTheNote)
{
    TNote* note = Add("cat note", "cat a cat b");
    Add("Other", "cat");
    // With the caret at 4 in "cat a cat b", the first match is the "cat" at 6, and the one at 0
    // comes only after the title.
    Show(note, 4);
    const ScopeCase& c = GetParam();
    EXPECT_EQ(Clicks(c.options, "cat", static_cast<int>(c.clicks.size())), c.clicks);
    EXPECT_EQ(editor.shown, std::vector<TNote*> { note });
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineScope,
    ::testing::Values(ScopeCase { "WithTitles", foSelectedNote | foIncludeTitles,
                          { "cat note 6+3", "cat note 0+1", "cat note 0+3", "cat note 6+3" } },
        ScopeCase { "WithoutTitles", foSelectedNote, { "cat note 6+3", "cat note 0+3", "cat note 6+3" } }),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    const char* body;
    std::vector<std::string> clicks;
};

class SearchEngineTitles : public SearchEngineFind, public ::testing::WithParamInterface<TitleCase> { };

// A title match shows the note with the first character of its text selected.
TEST_P(SearchEngineTitles, ShowTheFirstCharacterOfTheText)
{
    const TitleCase& c = GetParam();
    Show(Add("A", "x"));
    // A has no match, so every click reaches Cat's title first; in OtherText the second click
    // comes round to the same title after the rest of the outline.
    Add("Cat", c.body);
    EXPECT_EQ(Clicks(foIncludeTitles, "cat", static_cast<int>(c.clicks.size())), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineTitles,
    ::testing::Values(TitleCase { "OtherText", "dog", { "Cat 0+1", "Cat 0+1" } },
        // Nothing beyond the text is selected.
        TitleCase { "EmptyText", "", { "Cat 0+0", "Cat 0+0" } },
        // The character that stood for the title does not hide a match beginning there.
        TitleCase { "TextBeginsWithAMatch", "cat", { "Cat 0+1", "Cat 0+3", "Cat 0+1" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineFind, ChangingOnlyIncludeTitlesTakesEffectOnTheNextClickWithThePatternKept)
{
    Show(Add("A", "x"));
    Add("Cat", "dog");
    EXPECT_FALSE(engine.FindNext(0, "cat"));
    // Find's not-found message is Plain.
    EXPECT_EQ(Messages(), std::vector<std::string> { "Plain: Text not found" });
    const TSearchPattern* kept = engine.Pattern();
    EXPECT_TRUE(engine.FindNext(foIncludeTitles, "cat"));
    EXPECT_EQ(Where(), "Cat 0+1");
    // The same pattern object is still in use, so changing only the title option did not rebuild
    // it.
    EXPECT_EQ(engine.Pattern(), kept);
}

TEST_F(SearchEngineFind, MakesANewPatternOfTheKindTheOptionsAsk)
{
    Show(Add("A", "Cat cat"));
    // Without options the engine builds a TBMSearch, which ignores case and so matches "Cat" at 0.
    engine.FindNext(0, "cat");
    const TSearchPattern* first = engine.Pattern();
    EXPECT_NE(dynamic_cast<const TBMSearch*>(first), nullptr);
    engine.FindNext(foMatchCase, "cat");
    EXPECT_TRUE(engine.Pattern()->MatchCase());
    EXPECT_EQ(Where(), "A 4+3");
    // Without the match-case option the regex ignores case; nothing follows 4+3, so the search
    // wraps to "Cat" at 0.
    engine.FindNext(foRegularExpression | foWholeWord, "c.t");
    EXPECT_NE(dynamic_cast<const TRegexPattern*>(engine.Pattern()), nullptr);
    EXPECT_TRUE(engine.Pattern()->WholeWord());
    EXPECT_EQ(Where(), "A 0+3");
}

TEST_F(SearchEngineFind, APatternErrorLeavesTheActionAndTheNextBuildsAfresh)
{
    Show(Add("A", "cat"));
    // A 256-character text is refused and the failed build leaves no pattern; an unbalanced group
    // fails the same way for a regex.
    EXPECT_THROW(engine.FindNext(0, std::string(256, 'c')), ESearchError);
    EXPECT_EQ(engine.Pattern(), nullptr);
    EXPECT_THROW(engine.FindNext(foRegularExpression, "(cat"), ESearchError);
    EXPECT_TRUE(engine.FindNext(0, "cat"));
    EXPECT_EQ(Where(), "A 0+3");
}

TEST_F(SearchEngineFind, AnEmptyTextDoesNothing)
{
    Show(Add("A", "cat"), 1);
    // An empty text returns false before any pattern is built, message shown or selection moved.
    EXPECT_FALSE(engine.FindNext(0, ""));
    EXPECT_EQ(engine.Pattern(), nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Where(), "A 1+0");
}

TEST_F(SearchEngineFind, PositionsCountALineBreakAsTwo)
{
    Show(Add("A", "x"));
    Add("R", "{\\rtf1\\ansi line one\\par cat}");
    engine.FindNext(0, "cat");
    // "line one" is 8 characters and the break counts as two, so "cat" starts at 10.
    EXPECT_EQ(Where(), "R 10+3");
}

TEST_F(SearchEngineFind, CommitsTheEditorBeforeSearching)
{
    TNote* a = Add("A", "dog");
    Show(a);
    editor.ReplaceSelection("cat ");
    EXPECT_TRUE(engine.FindNext(foSelectedNote, "dog"));
    // The stored note already holds the typed text, so the editor was committed before the search
    // ran.
    EXPECT_EQ(StoredText(a), "cat dog");
    EXPECT_EQ(Where(), "A 4+3");
}

// A regular expression that matches no characters somewhere finds nothing there to select.
TEST_F(SearchEngineFind, PassesOverMatchesOfNoCharacters)
{
    Show(Add("A", "abc xyz"));
    // Zero-length matches at 0 to 3 are skipped, leaving the "x" at 4; the second click comes
    // round to it again, and "q*" can only match nothing.
    EXPECT_EQ(Clicks(foRegularExpression, "x*", 2), (std::vector<std::string> { "A 4+1", "A 4+1" }));
    EXPECT_FALSE(engine.FindNext(foRegularExpression, "q*"));
}

struct NotSearchedCase {
    const char* name;
    const char* start; // title of the note shown
    bool rootNotSearched;
    const char* found;
};

class SearchEngineNotSearched : public SearchEngineFind,
                                public ::testing::WithParamInterface<NotSearchedCase> { };

// Starting in a note Find passes over, the walk leaves its subtree; a root passed over is
// passed over on the way round, but not the notes below it.
TEST_P(SearchEngineNotSearched, WalkPassesOverFlaggedNotes)
{
    const NotSearchedCase& c = GetParam();
    document.Root().SetText("dog");
    if (c.rootNotSearched)
        document.Root().SetFlags(NoSearch);
    Add("A", "x dog");
    TNote* b = Add("B", "dog", nullptr, NoSearch);
    Add("B1", "dog", b);
    Add("C", "cat");
    for (TNote* note : document.AllNotes())
        if (note->Title() == c.start)
            Show(note);
    EXPECT_TRUE(engine.FindNext(0, "dog"));
    EXPECT_EQ(Where(), c.found);
}

// From B or B1 the walk climbs out of B's subtree, finds no "dog" in C and reaches the root's
// text; with the root flagged it goes on to A's "dog" at 2.
INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineNotSearched,
    ::testing::Values(NotSearchedCase { "FromAFlaggedNote", "B", false, "DOCUMENT 0+3" },
        NotSearchedCase { "FromBelowAFlaggedNote", "B1", false, "DOCUMENT 0+3" },
        NotSearchedCase { "FromAFlaggedNoteWithTheRootPassedOver", "B", true, "A 2+3" },
        NotSearchedCase { "RootSearchedOnTheWayRound", "C", false, "DOCUMENT 0+3" },
        NotSearchedCase { "RootPassedOver", "C", true, "A 2+3" }),
    [](const auto& info) { return std::string(info.param.name); });

// Where the walk can never come back to its start note, it ends after one round.
TEST_F(SearchEngineFind, EndsWhenStartedInAFlaggedNoteAndNothingElseMatches)
{
    Add("A", "cat");
    TNote* b = Add("B", "dog", nullptr, NoSearch);
    Show(b);
    // B is not searched, so the walk never arrives back at it and stops after one round with a
    // not-found message.
    EXPECT_FALSE(engine.FindNext(0, "dog"));
    document.Root().SetFlags(NoSearch);
    document.Root().SetText("dog");
    // The flagged root's "dog" is passed over on the way round as well.
    EXPECT_FALSE(engine.FindNext(0, "dog"));
    Show(&document.Root());
    // Even starting in the flagged root the search fails, giving the third message.
    EXPECT_FALSE(engine.FindNext(0, "dog"));
    EXPECT_EQ(Messages().size(), 3u);
}

struct LockedCase {
    const char* name;
    bool skippingLocked;
    const char* found;
};

class SearchEngineLocked : public SearchEngineFind, public ::testing::WithParamInterface<LockedCase> { };

// The Replace dialog's Find Next passes over locked notes; the Find dialog's does not.
TEST_P(SearchEngineLocked, FindNext)
{
    Show(Add("A", "x"));
    Add("L", "cat", nullptr, Locked);
    Add("U", "cat");
    const LockedCase& c = GetParam();
    EXPECT_TRUE(c.skippingLocked ? engine.ReplaceFindNext(0, "cat") : engine.FindNext(0, "cat"));
    EXPECT_EQ(Where(), c.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineLocked,
    ::testing::Values(
        LockedCase { "FindDialog", false, "L 0+3" }, LockedCase { "ReplaceDialog", true, "U 0+3" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineFind, ReplaceDialogFindNextWarnsWhenOnlyLockedNotesMatch)
{
    Show(Add("A", "x"));
    Add("L", "cat", nullptr, Locked);
    EXPECT_FALSE(engine.ReplaceFindNext(0, "cat"));
    // The Replace dialog reports this failure as a Warning, unlike the Find dialog's Plain
    // message.
    EXPECT_EQ(Messages(), std::vector<std::string> { "Warning: Text not found" });
}

} // namespace
} // namespace vesk::testing
