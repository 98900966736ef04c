#pragma once

#include "search/SearchQuery.h"

#include <string_view>

namespace vesk {

class TNote;

// The option bits of the Query dialog.
enum TQueryOption : int {
    qoMatchCase = 1,
    qoWholeWord = 2,
    qoIncludeTitles = 16,
    qoAnyWord = 32,
};

// The query of the Query command: literal word patterns tested against a note's title and the
// plain text of its body.
class TKVeskQuery : public TSearchQuery {
public:
    // Options are TQueryOption bits; without qoAnyWord every word must be present. A word too
    // long for a literal pattern raises ESearchError "Pattern too long".
    TKVeskQuery(int options, std::string_view text);

    // With IncludeTitles a note whose title holds the words matches; otherwise, or when the title
    // does not, its body must hold them. Title and body are tested apart: with all words
    // required, all must be in the title or all in the body. Every match is counted.
    bool MatchNote(const TNote& note);
    // The same with the plain text of the note's body given.
    bool MatchNote(const TNote& note, std::string_view bodyText);

    bool IncludeTitles() const noexcept { return includeTitles_; }
    void SetIncludeTitles(bool includeTitles) noexcept { includeTitles_ = includeTitles; }
    int MatchedCount() const noexcept { return matchedCount_; }

private:
    bool includeTitles_ = false;
    int matchedCount_ = 0;
};

} // namespace vesk
