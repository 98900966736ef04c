#pragma once

#include <string>
#include <string_view>

namespace vesk {

// Rewrites a regular expression written over Windows-1252 text into the UTF-8 form the C
// library compiles under its C.UTF-8 locale, where letters above 127 fold and count as word
// characters (the "C" locale knows none of them, and a UTF-8 locale rejects raw high bytes):
// - every character becomes its UTF-8 encoding;
// - the word brackets "[[:<:]]" and "[[:>:]]" become the library's \< and \>;
// - a bracket range with an endpoint above 127 becomes the list of the code page's
//   characters in that byte range, since the library orders ranges by code point and rejects
//   such endpoints anyway;
// - with wholeWord, the whole expression is bracketed as a word; the brackets go round each
//   top-level alternative, so "cat|dog" means whole "cat" or whole "dog", with no group added
//   that would renumber back-references.
// Anything malformed is passed on so that the library reports it with its own code; a reversed
// range with a high endpoint goes on as a reversed ASCII range, which it rejects the same way.
std::string ToLibraryExpression(std::string_view expression, bool wholeWord);

// Appends the UTF-8 form of Windows-1252 text; the general converter is too slow for searching
// whole documents one range at a time.
void AppendLibraryText(std::string& out, std::string_view text);

} // namespace vesk
