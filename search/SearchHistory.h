#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Puts a text used in a search dialog at the top of its history list, most recent first. A text
// already in the list (whatever its letter case) moves up as it was stored, and the list keeps
// its length; a new one is inserted and the oldest entries drop off until at most historySize
// remain, which also trims a longer list loaded from the settings. An empty text counts like any
// other.
void AddToHistory(std::vector<std::string>& history, std::string_view text, int historySize);

} // namespace vesk
