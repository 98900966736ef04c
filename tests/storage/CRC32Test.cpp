/*
 * Checks the CRC-32 functions: CRC32 over a whole buffer, UpdateCRC32 as a running register that
 * can continue over split input, and UpdateCRC32Byte as the one-byte step that the buffer update
 * must agree with.
 */
#include "storage/CRC32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace vesk {
namespace {

// The check value of CRC-32/ISO-HDLC in the catalogue of parametrised CRC algorithms.
TEST(CRC32, GivesTheStandardCheckValue)
{
    EXPECT_EQ(CRC32("123456789", 9), 0xCBF43926u);
    // Empty input gives zero: the register stays all ones and its complement is 0.
    EXPECT_EQ(CRC32("", 0), 0u);
    EXPECT_EQ(CRC32("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
}

TEST(CRC32, IsTheComplementOfTheRawUpdateFromAllOnes)
{
    EXPECT_EQ(UpdateCRC32(0x12345678u, "x", 0), 0x12345678u);
    // CRC32 starts the register at all ones and complements the result.
    EXPECT_EQ(CRC32("123456789", 9), ~UpdateCRC32(0xFFFFFFFFu, "123456789", 9));
    // Split anywhere, the update continues where it stopped.
    EXPECT_EQ(UpdateCRC32(UpdateCRC32(0xFFFFFFFFu, "1234", 4), "56789", 5),
        UpdateCRC32(0xFFFFFFFFu, "123456789", 9));
}

TEST(CRC32, BufferUpdateEqualsByteStepsForEveryLengthAndAlignment)
{
    std::mt19937 random(42);
    std::vector<std::uint8_t> data(200);
    for (auto& byte : data)
        byte = static_cast<std::uint8_t>(random());
    // Eight start offsets and every length up to the end of the data check the buffer update
    // against the byte steps, starting from a register value other than all ones.
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t length = 0; offset + length <= data.size(); ++length) {
            std::uint32_t stepped = 0xA5A5A5A5u;
            for (std::size_t i = 0; i < length; ++i)
                stepped = UpdateCRC32Byte(stepped, data[offset + i]);
            ASSERT_EQ(UpdateCRC32(0xA5A5A5A5u, data.data() + offset, length), stepped)
                << "offset " << offset << ", length " << length;
        }
    }
}

} // namespace
} // namespace vesk
