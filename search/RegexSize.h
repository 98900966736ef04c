#pragma once

#include <cstddef>
#include <string_view>

namespace vesk {

// The C library builds a tree for an expression in which every repetition copies what it
// repeats: "x+" holds x twice, "x{2,9}" nine times, and a repetition of a repetition multiplies
// again, so a short pattern such as "a" followed by sixty "+" asks for 2^60 nodes and compiling
// it never ends. This estimates the size of that tree from the expression as the library reads
// it (extended syntax), so that such patterns are refused before they reach the library.
// The estimate stops growing at MaxRegexTreeSize + 1.
inline constexpr std::size_t MaxRegexTreeSize = 20000;

std::size_t RegexTreeSize(std::string_view expression);

} // namespace vesk
