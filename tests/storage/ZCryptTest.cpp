/*
 * Checks the TZCipher stream cipher. It covers round trips, the difference between its two key
 * schedules, a password differing in case, byte-at-a-time calls against the buffer calls, refusal
 * of an empty password, non-positive counts, and two interleaved ciphers. Encode and Decode each
 * build a fresh cipher, so every expected cipher text starts from the keys the password alone
 * gives.
 */
#include "storage/ZCrypt.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace vesk {
namespace {

const std::string plainText = "Meeting notes\r\nDial 555-0100 before noon.\r\n\x80 caf\xE9";

constexpr TKeySchedule standard = TKeySchedule::Standard;
constexpr TKeySchedule legacy = TKeySchedule::Legacy;

// text is taken by value and changed in place, so the caller's string stays as it was.
std::string Encode(const std::string& password, std::string text, TKeySchedule schedule = standard)
{
    TZCipher(password, schedule).EncodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

std::string Decode(const std::string& password, std::string text, TKeySchedule schedule = standard)
{
    TZCipher(password, schedule).DecodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

TEST(ZCrypt, RoundTripRestoresTheTextUnderBothSchedules)
{
    for (const TKeySchedule schedule : { standard, legacy }) {
        const std::string cipherText = Encode("Secret", plainText, schedule);
        EXPECT_NE(cipherText, plainText);
        EXPECT_EQ(Decode("Secret", cipherText, schedule), plainText) << "legacy " << (schedule == legacy);
    }
}

TEST(ZCrypt, LegacyScheduleDiffersFromTheFirstByte)
{
    const std::string standardText = Encode("Secret", plainText);
    const std::string legacyText = Encode("Secret", plainText, legacy);
    // Byte 0 is combined with the key stream read before any byte is processed (see the stepping
    // test), so a difference there means the schedules already start from different keys.
    EXPECT_NE(standardText[0], legacyText[0]);
    EXPECT_NE(standardText, legacyText);
}

TEST(ZCrypt, PasswordDifferingInCaseGivesGarbage)
{
    const std::string cipherText = Encode("Secret", plainText);
    const std::string garbage = Decode("secret", cipherText);
    std::size_t same = 0;
    for (std::size_t i = 0; i < plainText.size(); ++i)
        same += garbage[i] == plainText[i];
    // Garbage bytes match the plain ones only by chance, so a quarter is a loose bound that still
    // catches a decode that worked.
    EXPECT_LT(same, plainText.size() / 4);
}

TEST(ZCrypt, SingleByteStepsMatchTheBufferRoutines)
{
    const std::string cipherText = Encode("pw", plainText);
    TZCipher encoder("pw");
    std::string stepped = plainText;
    for (char& c : stepped) {
        auto byte = static_cast<std::uint8_t>(c);
        const std::uint8_t mask = encoder.KeyStreamByte();
        EXPECT_EQ(encoder.KeyStreamByte(), mask) << "reading the key stream must not advance it";
        encoder.EncodeByte(byte);
        // Encoding is an XOR with the mask read before the step; the cipher then advances its
        // keys.
        EXPECT_EQ(byte, static_cast<std::uint8_t>(c ^ mask));
        c = static_cast<char>(byte);
    }
    EXPECT_EQ(stepped, cipherText);

    TZCipher decoder("pw");
    for (char& c : stepped) {
        auto byte = static_cast<std::uint8_t>(c);
        // A fresh cipher from the same password retraces the same key stream, so applying
        // DecodeByte to the cipher bytes gives back the plain text.
        decoder.DecodeByte(byte);
        c = static_cast<char>(byte);
    }
    EXPECT_EQ(stepped, plainText);
}

TEST(ZCrypt, NullPasswordIsRefusedAndLeavesTheKeys)
{
    EXPECT_THROW(TZCipher(""), EInvalidPassword);
    TZCipher cipher("pw");
    std::string first = "ab";
    cipher.EncodeBuffer(first.data(), 1);
    try {
        // The empty password throws before the keys change, so the next call continues the stream
        // that "pw" started.
        cipher.InitKeys("");
        FAIL() << "no exception";
    } catch (const EInvalidPassword& error) {
        EXPECT_STREQ(error.what(), "Null password");
    }
    cipher.EncodeBuffer(first.data() + 1, 1);
    // Encoding the two bytes in separate calls must equal encoding them in one call from fresh
    // keys.
    EXPECT_EQ(first, Encode("pw", "ab"));
}

TEST(ZCrypt, NonPositiveCountsChangeNothing)
{
    TZCipher cipher("pw");
    std::string text = "abc";
    cipher.EncodeBuffer(text.data(), 0);
    // Counts of 0 and below neither touch the bytes nor advance the keys.
    cipher.DecodeBuffer(text.data(), -5);
    EXPECT_EQ(text, "abc");
    cipher.EncodeBuffer(text.data(), 3);
    EXPECT_EQ(text, Encode("pw", "abc")) << "the state must not have moved";
}

// Two ciphers, one enciphering under the standard schedule and one deciphering under the legacy
// one, advanced in turns a few bytes at a time: neither disturbs the other.
TEST(ZCrypt, InterleavedCiphersGiveTheBytesEachGivesAlone)
{
    TZCipher encoder("Secret");
    TZCipher decoder("Other", legacy);
    std::string enciphered = plainText;
    std::string deciphered = Encode("Other", plainText, legacy);
    // The text is processed in steps of 3; the last step takes whatever is left, 1 or 2 bytes,
    // through the min.
    for (std::size_t at = 0; at < plainText.size(); at += 3) {
        const auto count = static_cast<std::int64_t>(std::min<std::size_t>(3, plainText.size() - at));
        encoder.EncodeBuffer(enciphered.data() + at, count);
        decoder.DecodeBuffer(deciphered.data() + at, count);
    }
    // Each result must equal what one fresh cipher gives over the whole text, which would fail if
    // the two ciphers shared any state.
    EXPECT_EQ(enciphered, Encode("Secret", plainText));
    EXPECT_EQ(deciphered, plainText);
}

} // namespace
} // namespace vesk
