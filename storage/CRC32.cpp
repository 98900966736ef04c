#include "storage/CRC32.h"

#include <array>

namespace vesk {

namespace {

using Table = std::array<std::uint32_t, 256>;

// tables[0] is the usual byte table. tables[k][b] is the register after feeding byte b
// followed by k zero bytes, which lets UpdateCRC32 take eight bytes per step ("slicing by
// eight") with the same result as eight single steps.
constexpr std::array<Table, 8> makeTables()
{
    std::array<Table, 8> tables {};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t crc = b;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        tables[0][b] = crc;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::uint32_t b = 0; b < 256; ++b)
            tables[k][b] = tables[0][tables[k - 1][b] & 0xFF] ^ (tables[k - 1][b] >> 8);
    return tables;
}

constexpr std::array<Table, 8> tables = makeTables();

} // namespace

constinit const std::array<std::uint32_t, 256> CRC32ByteTable = tables[0];

std::uint32_t UpdateCRC32(std::uint32_t crc, const void* buffer, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    for (; length >= 8; length -= 8, bytes += 8) {
        // Assembled byte by byte, so the result does not depend on the host's byte order.
        const std::uint32_t low = crc
            ^ (std::uint32_t { bytes[0] } | std::uint32_t { bytes[1] } << 8 | std::uint32_t { bytes[2] } << 16
                | std::uint32_t { bytes[3] } << 24);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF]
            ^ tables[4][low >> 24] ^ tables[3][bytes[4]] ^ tables[2][bytes[5]] ^ tables[1][bytes[6]]
            ^ tables[0][bytes[7]];
    }
    for (; length > 0; --length, ++bytes)
        crc = UpdateCRC32Byte(crc, *bytes);
    return crc;
}

std::uint32_t CRC32(const void* buffer, std::size_t length)
{
    return ~UpdateCRC32(0xFFFFFFFFu, buffer, length);
}

} // namespace vesk
