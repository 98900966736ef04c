#pragma once

#include <cstdint>

// The clipboard formats the program offers notes in, and that the templates declare. The
// predefined plain-text format keeps the platform's number; the two formats the program registers
// at start-up take the first numbers of the registered range, in the order they are registered.
namespace vesk {

inline constexpr std::uint16_t cfText = 1;
inline constexpr std::uint16_t cfVeskNote = 0xC000; // "Vesk+ Note 1"
inline constexpr std::uint16_t cfRichText = 0xC001; // "Rich Text Format"

} // namespace vesk
