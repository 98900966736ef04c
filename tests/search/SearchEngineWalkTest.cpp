#include "SearchEngineFixture.h"
#include "search/BMSearch.h"
#include "search/DocumentSearch.h"
#include "search/KVeskQuery.h"
#include "search/SearchOrder.h"

#include <random>

// Find Next and Replace All through a document of more notes than the walk works out ahead at
// once, with the word hidden in escapes, split by groups, in titles, plain-text bodies, locked
// notes and notes the search passes over: every match comes in order, and Replace All begun in
// the middle of a note leaves every note as replacing each match in it gives.
namespace vesk::testing {
namespace {

const char* const kWord = "kiwi";
const char* const kPieces[] = { "kiwi ", "Kiwi ", "ki\\'77i ", "k{\\b iw}i ", "\\u107?iwi ", "kiw ",
    "garden ", "river ", "stone ", "\\par ", "window ", "note ", "tree " };

class SearchEngineWalk : public SearchEngineFixture {
protected:
    SearchEngineWalk()
    {
        std::mt19937 random(1213);
        TNote* top = nullptr;
        for (int i = 0; i < 9000; ++i) {
            // Most notes lack the word's letters altogether, as most notes lack a word searched for.
            std::string body;
            if (random() % 8 == 0) {
                for (std::size_t piece = 0, count = 1 + random() % 12; piece < count; ++piece)
                    body += kPieces[random() % std::size(kPieces)];
            } else {
                body = "garden river stone ";
            }
            if (random() % 7 != 0)
                body = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "}";
            const std::string title = "N" + std::to_string(i) + (random() % 40 == 0 ? " kiwi" : "");
            const TNoteFlags flags = random() % 60 == 0 ? NoSearch : random() % 60 == 0 ? Locked : 0;
            if (i % 100 == 0)
                top = Add(title, body, nullptr, flags);
            else
                Add(title, body, top, flags);
        }
    }

    // A title match selects the first character of the text; a break is selected whole.
    std::string TitleMatch(const TNote& note)
    {
        const std::string text = StoredText(&note);
        return note.Title() + " 0+" + std::to_string(text.empty() ? 0 : text.starts_with("\r\n") ? 2 : 1);
    }

    // Every match of the word as Find Next shows it, in the order of Find and Replace from the
    // root: "title start+length".
    std::vector<std::string> ExpectedMatches(bool includeTitles)
    {
        TBMSearch pattern(kWord);
        std::vector<std::string> found;
        TSearchOrder order(document.Root(), true);
        for (TNote* note = order.Next(false); note; note = order.Next(false)) {
            const std::string text = StoredText(note);
            TSearchRange match;
            if (includeTitles && pattern.Find(note->Title(), { 1, -1 }, match))
                found.push_back(TitleMatch(*note));
            for (int from = 1; pattern.Find(text, { from, -1 }, match); from = match.Last + 1)
                found.push_back(note->Title() + " " + std::to_string(match.First - 1) + "+"
                    + std::to_string(match.Last - match.First + 1));
        }
        return found;
    }
};

TEST_F(SearchEngineWalk, FindNextComesToEveryMatchInOrder)
{
    for (const bool titles : { false, true }) {
        const std::vector<std::string> expected = ExpectedMatches(titles);
        ASSERT_GT(expected.size(), 100u);
        Show(&document.Root());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(engine.FindNext(titles ? foIncludeTitles : 0, kWord)) << i;
            ASSERT_EQ(Where(), expected[i]) << i;
        }
    }
}

// The same matches through the whole-document search of vesk-cli, which passes over the bodies it
// can tell hold none before reading them, but not over their titles.
TEST_F(SearchEngineWalk, FindAllMatchesComesToEveryMatchInOrder)
{
    for (const bool titles : { false, true }) {
        std::vector<std::string> found;
        FindAllMatches(document.Root(), TBMSearch(kWord), titles, [&](const TNoteMatch& match) {
            found.push_back(match.InTitle ? TitleMatch(*match.Note)
                                          : match.Note->Title() + " " + std::to_string(match.Range.First - 1)
                        + "+" + std::to_string(match.Range.Last - match.Range.First + 1));
        });
        EXPECT_EQ(found, ExpectedMatches(titles));
    }
}

TEST_F(SearchEngineWalk, ReplaceAllFromTheMiddleOfANoteReplacesEveryMatch)
{
    std::vector<std::pair<TNote*, std::string>> expected;
    TNote* start = nullptr;
    int caret = 0;
    int matches = 0;
    TBMSearch pattern(kWord);
    TSearchOrder order(document.Root(), true);
    for (TNote* note = order.Next(false); note; note = order.Next(false)) {
        std::string text = StoredText(note);
        std::string replaced;
        TSearchRange match;
        int from = 1;
        int inNote = 0;
        for (; pattern.Find(text, { from, -1 }, match); from = match.Last + 1) {
            replaced += text.substr(
                static_cast<std::size_t>(from - 1), static_cast<std::size_t>(match.First - from));
            replaced += "kiwis";
            ++inNote;
        }
        replaced += text.substr(static_cast<std::size_t>(from - 1));
        // A locked note is passed over.
        if (note->HasFlag(nfLocked))
            replaced = text;
        else
            matches += inNote;
        // The walk begins after the first match of a note in the middle of the document.
        if (!start && replaced != text && matches > 40) {
            start = note;
            pattern.Find(text, { 1, -1 }, match);
            caret = match.Last;
        }
        expected.emplace_back(note, replaced);
    }
    ASSERT_NE(start, nullptr);
    Show(start, caret);
    EXPECT_EQ(engine.ReplaceAll(0, kWord, "kiwis"), matches);
    for (const auto& [note, text] : expected)
        EXPECT_EQ(StoredText(note), text) << note->Title();
}

// The query over the whole document passes over notes it can tell hold no match before reading
// them; it must mark just the notes each one alone matches.
TEST_F(SearchEngineWalk, QueryMatchesTheNotesThatMatchAlone)
{
    const int optionSets[]
        = { 0, qoIncludeTitles, qoAnyWord, qoMatchCase | qoWholeWord, qoIncludeTitles | qoAnyWord };
    const char* const texts[] = { "kiwi", "kiwi garden", "kiwi zebra", "zebra", "Kiwi stone" };
    for (const int options : optionSets) {
        for (const char* text : texts) {
            TKVeskQuery alone(options, text);
            std::vector<TNote*> expected;
            document.Root().Children()->ForEach(nullptr, [&](TNote* note) {
                if (alone.MatchNote(*note))
                    expected.push_back(note);
            });
            TKVeskQuery query(options, text);
            EXPECT_EQ(MatchingNotes(document.Root(), query), expected) << options << " " << text;
            EXPECT_EQ(query.MatchedCount(), alone.MatchedCount());
        }
    }
}

} // namespace
} // namespace vesk::testing
