#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Eight bytes of text at a time, for the loops that pass every byte of a large document: a
// word of eight bytes is looked at with a few arithmetic steps instead of eight branches.
namespace vesk::bytewords {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The eight bytes from `at`, the first in the lowest bits whatever the machine's byte order.
inline std::uint64_t Load(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The high bit of each byte of the word that equals `byte`, and no other bit.
constexpr std::uint64_t Equal(std::uint64_t word, char byte)
{
    const std::uint64_t zeroWhereEqual = word ^ (kEveryByte * static_cast<unsigned char>(byte));
    return ~(((zeroWhereEqual & ~kHighBits) + ~kHighBits) | zeroWhereEqual | ~kHighBits);
}

// The high bit of each byte of the word at 0x80 or above.
constexpr std::uint64_t High(std::uint64_t word)
{
    return word & kHighBits;
}

// The offset of the first byte whose high bit is set in a mask of the two above; not 0.
inline std::size_t FirstMarked(std::uint64_t mask)
{
    return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

} // namespace vesk::bytewords
