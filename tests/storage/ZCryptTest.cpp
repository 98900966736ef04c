#include "storage/ZCrypt.h"

#include "util/Exceptions.h"

#include <gtest/gtest.h>
#include <string>

namespace vesk {
namespace {

const std::string plainText = "Meeting notes\r\nDial 555-0100 before noon.\r\n\x80 caf\xE9";

// Every test starts from the standard schedule and leaves it so.
class ZCrypt : public testing::Test {
protected:
    void SetUp() override { LegacyKeySchedule = false; }
    void TearDown() override { LegacyKeySchedule = false; }

    static std::string Encode(const std::string& password, std::string text)
    {
        InitKeys(password);
        EncodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
        return text;
    }
    static std::string Decode(const std::string& password, std::string text)
    {
        InitKeys(password);
        DecodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
        return text;
    }
};

TEST_F(ZCrypt, RoundTripRestoresTheTextUnderBothSchedules)
{
    for (const bool legacy : { false, true }) {
        LegacyKeySchedule = legacy;
        const std::string cipherText = Encode("Secret", plainText);
        EXPECT_NE(cipherText, plainText);
        EXPECT_EQ(Decode("Secret", cipherText), plainText) << "legacy " << legacy;
    }
}

TEST_F(ZCrypt, LegacyScheduleDiffersFromTheFirstByte)
{
    const std::string standard = Encode("Secret", plainText);
    LegacyKeySchedule = true;
    const std::string legacy = Encode("Secret", plainText);
    EXPECT_NE(standard[0], legacy[0]);
    EXPECT_NE(standard, legacy);
}

TEST_F(ZCrypt, PasswordDifferingInCaseGivesGarbage)
{
    const std::string cipherText = Encode("Secret", plainText);
    const std::string garbage = Decode("secret", cipherText);
    std::size_t same = 0;
    for (std::size_t i = 0; i < plainText.size(); ++i)
        same += garbage[i] == plainText[i];
    EXPECT_LT(same, plainText.size() / 4);
}

TEST_F(ZCrypt, SingleByteStepsMatchTheBufferRoutines)
{
    const std::string cipherText = Encode("pw", plainText);
    InitKeys("pw");
    std::string stepped = plainText;
    for (char& c : stepped) {
        auto byte = static_cast<std::uint8_t>(c);
        const std::uint8_t mask = KeyStreamByte();
        EXPECT_EQ(KeyStreamByte(), mask) << "reading the key stream must not advance it";
        EncodeByte(byte);
        EXPECT_EQ(byte, static_cast<std::uint8_t>(c ^ mask));
        c = static_cast<char>(byte);
    }
    EXPECT_EQ(stepped, cipherText);

    InitKeys("pw");
    for (char& c : stepped) {
        auto byte = static_cast<std::uint8_t>(c);
        DecodeByte(byte);
        c = static_cast<char>(byte);
    }
    EXPECT_EQ(stepped, plainText);
}

TEST_F(ZCrypt, NullPasswordIsRefusedAndLeavesTheKeys)
{
    InitKeys("pw");
    std::string first = "ab";
    EncodeBuffer(first.data(), 1);
    try {
        InitKeys("");
        FAIL() << "no exception";
    } catch (const EInvalidPassword& error) {
        EXPECT_STREQ(error.what(), "Null password");
    }
    EncodeBuffer(first.data() + 1, 1);
    EXPECT_EQ(first, Encode("pw", "ab"));
}

TEST_F(ZCrypt, NonPositiveCountsChangeNothing)
{
    InitKeys("pw");
    std::string text = "abc";
    EncodeBuffer(text.data(), 0);
    DecodeBuffer(text.data(), -5);
    EXPECT_EQ(text, "abc");
    EncodeBuffer(text.data(), 3);
    EXPECT_EQ(text, Encode("pw", "abc")) << "the state must not have moved";
}

} // namespace
} // namespace vesk
