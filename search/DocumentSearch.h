#pragma once

#include "richtext/RtfLetterSieve.h"
#include "search/SearchPattern.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Searches over whole documents, shared by the search commands, vesk-cli and the benchmarks.
namespace vesk {

class TKVeskQuery;
class TNote;

// The text a stored note is searched in: the plain text of its RTF body, or the body itself
// when it is not RTF.
std::string StoredPlainText(const TNote& note);

// Tells from a stored note's body alone, without converting it, that its plain text holds no
// match of a literal pattern: a character of the pattern is nowhere in it. Asked on any thread.
class TStoredTextSieve {
public:
    explicit TStoredTextSieve(const TSearchPattern& pattern);
    // False only when the note's stored plain text surely holds no match.
    bool MayMatch(const TNote& note) const;

private:
    RtfLetterSieve sieve_;
};

// Find that passes over matches of no characters (a regular expression such as "x*" has them
// everywhere): they are nothing to select or replace, and a search that went on from one would
// find it again forever.
bool FindSelectable(
    const TSearchPattern& pattern, std::string_view text, TSearchRange range, TSearchRange& match);

// A place where a pattern was found: a range of the note's plain text, or its title.
struct TNoteMatch {
    TNote* Note = nullptr;
    bool InTitle = false;
    TSearchRange Range;
};

using TNoteMatchAction = std::function<void(const TNoteMatch&)>;

// Every match in the document, note by note in the order of Find and Replace from the root:
// first the title, once, when includeTitles is set and it holds a match; then each match in the
// note's stored plain text, every search beginning after the last match as Find Next does, so
// matches never overlap.
void FindAllMatches(
    TNote& root, const TSearchPattern& pattern, bool includeTitles, const TNoteMatchAction& found);

// The notes below the root that the query matches, in outline order; nfNoSearch plays no part.
// Each match counts in the query's MatchedCount.
std::vector<TNote*> MatchingNotes(TNote& root, TKVeskQuery& query);

} // namespace vesk
