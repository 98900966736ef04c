/*
 * Keeps a search dialog's history most recent first, comparing entries with LoCase so letter case
 * is ignored.
 */
#include "search/SearchHistory.h"

#include "util/BaseUtil.h"

#include <algorithm>

namespace vesk {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return LoCase(x) == LoCase(y); });
}

} // namespace

void AddToHistory(std::vector<std::string>& history, std::string_view text, int historySize)
{
    const auto found = std::find_if(history.begin(), history.end(),
        [&](const std::string& entry) { return SameIgnoringCase(entry, text); });
    if (found != history.end()) {
        // Moves the found entry to the front and shifts the ones before it down, so [a, b, c] with
        // c becomes [c, a, b].
        std::rotate(history.begin(), found, found + 1);
        return;
    }
    history.insert(history.begin(), std::string(text));
    // A negative size counts as 0, which empties the list.
    const std::size_t limit = static_cast<std::size_t>(std::max(historySize, 0));
    if (history.size() > limit)
        history.resize(limit);
}

} // namespace vesk
