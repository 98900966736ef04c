#pragma once

#include "search/DocumentSearch.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace vesk {

class TNote;
class TNotePlainTexts;

// The stored plain text of the notes a Find Next, Replace or Replace All walks through, worked
// out ahead on every core (TNotePlainTexts) in the order of Find and Replace from the note first
// asked for, while the walk runs the search rules on its own thread. A note whose body shows it
// holds no match of the pattern (TStoredTextSieve) is not converted and reads as empty.
//
// A note's stored text changes only when the editor commits it, so the walk says which notes it
// has shown: their texts worked out before are not used again. Meant for one action, over a tree
// whose shape stays as it is.
class TWalkPlainTexts {
public:
    TWalkPlainTexts(TNote& root, const TSearchPattern& pattern);
    ~TWalkPlainTexts();

    TWalkPlainTexts(const TWalkPlainTexts&) = delete;
    TWalkPlainTexts& operator=(const TWalkPlainTexts&) = delete;

    // Valid until the next call.
    const std::string& Text(TNote& note);
    // The note's stored text may have changed.
    void Forget(const TNote* note);

private:
    void StartAt(TNote& note);

    TNote& root_;
    TStoredTextSieve sieve_;
    std::vector<const TNote*> order_;
    std::unique_ptr<TNotePlainTexts> texts_;
    // The index in order_ of the note asked for last.
    std::size_t last_ = 0;
    std::unordered_set<const TNote*> forgotten_;
    std::string converted_;
    const std::string empty_;
};

} // namespace vesk
