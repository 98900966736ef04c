#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The standard CRC-32 (IEEE 802.3, ISO-HDLC, .ZIP): reflected polynomial 0xEDB88320, register
// preset to 0xFFFFFFFF, result complemented. Check value: 0xCBF43926 over "123456789".
namespace vesk {

std::uint32_t CRC32(const void* buffer, std::size_t length);

// The raw table-driven update of the register, without presetting or final complement.
std::uint32_t UpdateCRC32(std::uint32_t crc, const void* buffer, std::size_t length);

// The register after feeding each byte value to a register of 0.
extern const std::array<std::uint32_t, 256> CRC32ByteTable;

// One step: table[(crc xor b) and 0xFF] xor (crc shr 8). Inline: the password cipher takes two
// steps for every byte it deciphers, and a call each would cost as much as the steps.
inline std::uint32_t UpdateCRC32Byte(std::uint32_t crc, std::uint8_t b)
{
    return CRC32ByteTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
}

} // namespace vesk
