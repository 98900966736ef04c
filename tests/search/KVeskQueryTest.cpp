/*
 * Tests TKVeskQuery, which checks notes against a query of words. An RTF body is searched by its
 * text, not its control words, a plain body is searched as it is, and the title joins the search
 * only under qoIncludeTitles. Unless qoAnyWord is given, all words must be found, and they must
 * all lie in the title alone or in the body alone. MatchedCount counts the notes MatchNote
 * accepted.
 */
#include "search/KVeskQuery.h"

#include "core/VeskData.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// A note's title and body, the option flags and query text, and whether the note should match.
struct NoteCase {
    const char* name;
    int options;
    const char* query;
    const char* title;
    const char* text;
    bool matches;
};

std::ostream& operator<<(std::ostream& out, const NoteCase& c)
{
    return out << c.name;
}

class MatchNote : public testing::TestWithParam<NoteCase> { };

// Each case builds a new query, so MatchedCount is 1 after a match and 0 otherwise.
TEST_P(MatchNote, TestsTitleAndBodyApart)
{
    const NoteCase& c = GetParam();
    TNote note(c.title);
    note.SetText(c.text);
    TKVeskQuery query(c.options, c.query);
    EXPECT_EQ(query.MatchNote(note), c.matches);
    EXPECT_EQ(query.MatchedCount(), c.matches ? 1 : 0);
}

constexpr int Titles = qoIncludeTitles;
constexpr int Any = qoAnyWord;

INSTANTIATE_TEST_SUITE_P(Cases, MatchNote,
    testing::Values(
        NoteCase { "WordInRtfBody", 0, "green", "Colours", "{\\rtf1\\ansi red \\b green\\b0}", true },
        NoteCase { "RtfControlWordsAreNotText", 0, "ansi", "Colours", "{\\rtf1\\ansi red}", false },
        NoteCase { "PlainBodySearchedAsItIs", 0, "red", "Colours", "red and blue", true },
        NoteCase { "TitleOnlyWithTitles", Titles, "colours", "Colours", "{\\rtf1\\ansi red}", true },
        NoteCase { "TitleIgnoredWithoutTitles", 0, "colours", "Colours", "{\\rtf1\\ansi red}", false },
        NoteCase {
            "AllWordsSplitOverTitleAndBody", Titles, "colours red", "Colours", "{\\rtf1\\ansi red}", false },
        NoteCase { "AnyWordSplitOverTitleAndBody", Titles | Any, "colours blue", "Colours",
            "{\\rtf1\\ansi red}", true },
        NoteCase { "AllWordsInBody", Titles, "red blue", "Colours", "{\\rtf1\\ansi blue, red}", true },
        NoteCase { "MatchCaseOption", qoMatchCase, "Red", "Colours", "{\\rtf1\\ansi red}", false },
        NoteCase { "WholeWordOption", qoWholeWord, "red", "Colours", "{\\rtf1\\ansi reddish}", false },
        NoteCase { "EmptyNote", Titles | Any, "red", "", "", false }),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

// One query over three notes counts "red" and "red blue" but not "blue", giving 2.
TEST(KVeskQuery, CountsEveryMatchedNote)
{
    TNote red("red"), blue("blue"), both("red blue");
    TKVeskQuery query(qoIncludeTitles | qoAnyWord, "red");
    EXPECT_TRUE(query.IncludeTitles());
    EXPECT_TRUE(query.MatchAny());
    query.MatchNote(red);
    query.MatchNote(blue);
    query.MatchNote(both);
    EXPECT_EQ(query.MatchedCount(), 2);
}

// A 256-character query word throws ESearchError, the same error the literal search gives for a
// pattern that long.
TEST(KVeskQuery, RejectsAWordTooLongForALiteralPattern)
{
    EXPECT_THROW(TKVeskQuery(0, std::string(256, 'x')), ESearchError);
}

} // namespace
