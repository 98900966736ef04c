#pragma once

// The search patterns: the literal Boyer-Moore pattern, the regular-expression pattern and the
// word query, over 8-bit ANSI text.
#include "search/BMSearch.h"
#include "search/RegexPattern.h"
#include "search/SearchPattern.h"
#include "search/SearchQuery.h"
