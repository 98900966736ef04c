#include "SearchEngineFixture.h"

namespace vesk::testing {
namespace {

using Strings = std::vector<std::string>;

struct ReplaceCase {
    const char* name;
    const char* body;
    int selStart;
    int selLength;
    const char* replacement;
    const char* text; // the note's plain text afterwards
    const char* where; // the selection afterwards
    Strings messages;
};

class SearchEngineReplace : public SearchEngineFixture, public ::testing::WithParamInterface<ReplaceCase> { };

TEST_P(SearchEngineReplace, ReplacesThenSelectsTheNextMatch)
{
    const ReplaceCase& c = GetParam();
    TNote* a = Add("A", c.body);
    Show(a, c.selStart, c.selLength);
    engine.Replace(0, "cat", c.replacement);
    EXPECT_EQ(editor.PlainText(), c.text);
    EXPECT_EQ(Where(), c.where);
    EXPECT_EQ(Messages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineReplace,
    ::testing::Values(
        // With nothing selected the next match is replaced at once, without stopping at it.
        ReplaceCase { "NothingSelected", "cat cat cat", 0, 0, "dog", "dog cat cat", "A 4+3", {} },
        ReplaceCase { "SelectionIsAMatch", "cat cat cat", 4, 3, "dog", "cat dog cat", "A 8+3", {} },
        ReplaceCase { "SelectionIsPartOfAMatch", "cat cat cat", 4, 2, "dog", "cat cat dog", "A 0+3", {} },
        ReplaceCase { "LastMatch", "cat", 0, 0, "dog", "dog", "A 0+3", { "Warning: Text not found" } },
        ReplaceCase { "NoMatch", "dog", 0, 0, "cow", "dog", "A 0+0", { "Warning: Text not found" } },
        // The next search begins after the replacement as the editor counts it.
        ReplaceCase { "LineBreakInTheReplacement", "cat cat", 0, 0, "x\r\ny", "x\r\ny cat", "A 5+3", {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineFixture, ReplaceLeavesASelectedMatchInALockedNote)
{
    TNote* locked = Add("L", "cat", nullptr, Locked);
    TNote* b = Add("B", "cat");
    Show(locked, 0, 3);
    engine.Replace(0, "cat", "dog");
    document.StoreAllEdits();
    EXPECT_EQ(StoredText(locked), "cat");
    EXPECT_EQ(StoredText(b), "dog");
    EXPECT_EQ(Messages(), Strings { "Warning: Text not found" });
}

struct ReplaceAllCase {
    const char* name;
    int options;
    const char* pattern;
    const char* replacement;
    int count;
    Strings messages;
    Strings texts; // A, L, N, N1, B afterwards
};

class SearchEngineReplaceAll : public SearchEngineFixture,
                               public ::testing::WithParamInterface<ReplaceAllCase> { };

// Locked notes and subtrees not searched keep their text; the count says what was replaced.
TEST_P(SearchEngineReplaceAll, ReplacesEveryMatchOnce)
{
    const ReplaceAllCase& c = GetParam();
    std::vector<TNote*> notes;
    notes.push_back(Add("A", "cat cat"));
    notes.push_back(Add("L", "cat", nullptr, Locked));
    notes.push_back(Add("N", "cat", nullptr, NoSearch));
    notes.push_back(Add("N1", "cat", notes.back()));
    notes.push_back(Add("B", "a cat"));
    Show(notes[0]);
    EXPECT_EQ(engine.ReplaceAll(c.options, c.pattern, c.replacement), c.count);
    EXPECT_EQ(Messages(), c.messages);
    Strings texts;
    for (const TNote* note : notes)
        texts.push_back(StoredText(note));
    EXPECT_EQ(texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchEngineReplaceAll,
    ::testing::Values(ReplaceAllCase { "Three", 0, "cat", "dog", 3, { "Plain: 3 replacements made" },
                          { "dog dog", "cat", "cat", "cat", "a dog" } },
        // One pass: nothing is replaced inside the replacements.
        ReplaceAllCase { "ReplacementHoldsThePattern", 0, "cat", "concatenate", 3,
            { "Plain: 3 replacements made" },
            { "concatenate concatenate", "cat", "cat", "cat", "a concatenate" } },
        ReplaceAllCase { "NoMatch", 0, "zebra", "dog", 0, { "Warning: Text not found" },
            { "cat cat", "cat", "cat", "cat", "a cat" } },
        // The Replace dialog has no titles to search; the bit is ignored.
        ReplaceAllCase { "TitlesIgnored", foIncludeTitles | foMatchCase, "A", "z", 0,
            { "Warning: Text not found" }, { "cat cat", "cat", "cat", "cat", "a cat" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Coming back into the start note, the search goes up to where it began, which moves as the
// replacements before it change the length of the text.
TEST_F(SearchEngineFixture, ReplaceAllWrapsIntoTheStartNoteUpToWhereItBegan)
{
    TNote* a = Add("A", "cat cat cat");
    Show(a, 8);
    EXPECT_EQ(engine.ReplaceAll(0, "cat", "kitten"), 3);
    EXPECT_EQ(StoredText(a), "kitten kitten kitten");
}

TEST_F(SearchEngineFixture, ReplaceAllCountsASelectedMatch)
{
    TNote* a = Add("A", "cat cat");
    Show(a, 4, 3);
    EXPECT_EQ(engine.ReplaceAll(0, "cat", "dog"), 2);
    EXPECT_EQ(StoredText(a), "dog dog");
}

TEST_F(SearchEngineFixture, ReplaceAllFromANoteNotSearchedGoesOnceRound)
{
    TNote* a = Add("A", "cat cat");
    TNote* n = Add("N", "cat", nullptr, NoSearch);
    TNote* b = Add("B", "a cat");
    Show(n);
    EXPECT_EQ(engine.ReplaceAll(0, "cat", "cats"), 3);
    EXPECT_EQ(StoredText(a), "cats cats");
    EXPECT_EQ(StoredText(n), "cat");
    EXPECT_EQ(StoredText(b), "a cats");
}

TEST_F(SearchEngineFixture, ReplaceAllPassesOverMatchesOfNoCharacters)
{
    TNote* a = Add("A", "foo boo");
    Show(a);
    EXPECT_EQ(engine.ReplaceAll(foRegularExpression, "o*", "0"), 2);
    EXPECT_EQ(StoredText(a), "f0 b0");
}

// A read-only document can still be searched from the Replace dialog, but nothing in it changes.
TEST_F(SearchEngineFixture, ReplaceCommandsChangeNothingInAReadOnlyDocumentOrWithoutText)
{
    TNote* a = Add("A", "cat");
    Show(a);
    EXPECT_EQ(engine.ReplaceAll(0, "", "dog"), 0);
    engine.Replace(0, "", "dog");
    EXPECT_FALSE(engine.ReplaceFindNext(0, ""));
    document.SetReadOnly(true);
    EXPECT_EQ(engine.ReplaceAll(0, "cat", "dog"), 0);
    engine.Replace(0, "cat", "dog");
    EXPECT_EQ(editor.PlainText(), "cat");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(engine.ReplaceFindNext(0, "cat"));
    EXPECT_EQ(Where(), "A 0+3");
}

// The editor may stop a long walk: the action ends quietly, Replace All still reports what it
// replaced, and the next action walks afresh.
TEST_F(SearchEngineFixture, AStoppedWalkEndsTheActionWithoutNotFound)
{
    TNote* a = Add("A", "cat");
    TNote* b = Add("B", "cat");
    Add("C", "none");
    Add("D", "none");
    TNote* e = Add("E", "cat");
    Show(a);
    editor.stopAfter = 2;
    EXPECT_EQ(engine.ReplaceAll(0, "cat", "dog"), 2);
    EXPECT_TRUE(engine.Stopped());
    EXPECT_EQ(Messages(), std::vector<std::string> { "Plain: 2 replacements made" });
    EXPECT_EQ(StoredText(b), "dog");
    EXPECT_EQ(StoredText(e), "cat");

    Show(a);
    EXPECT_FALSE(engine.FindNext(0, "cat"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Where(), "A 0+0");

    editor.stopAfter = -1;
    EXPECT_TRUE(engine.FindNext(0, "cat"));
    EXPECT_FALSE(engine.Stopped());
    EXPECT_EQ(Where(), "E 0+3");
}

} // namespace
} // namespace vesk::testing
