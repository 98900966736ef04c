#include "storage/CryptStream.h"

#include "storage/DataStream.h"
#include "storage/ZCrypt.h"
#include "tests/storage/StreamBytes.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::BytesOf;

std::string sampleText()
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>('A' + i % 26);
    return text;
}

class CryptStream : public testing::Test {
protected:
    void SetUp() override { LegacyKeySchedule = false; }
};

TEST_F(CryptStream, WritesTheCipherTextOfTheWholeBufferAcrossPieces)
{
    const std::string text = sampleText();
    std::string expected = text;
    InitKeys("pw");
    EncodeBuffer(expected.data(), static_cast<std::int64_t>(expected.size()));

    TMemoryStream memory;
    TCryptStream crypt(memory);
    crypt.SetPassword("pw");
    EXPECT_EQ(crypt.Write(text.data(), 300), 300u);
    crypt.WriteBuffer(text.data() + 300, text.size() - 300);
    EXPECT_EQ(BytesOf(memory), BytesOf(expected));
}

TEST_F(CryptStream, ReadsDecipheredOnlyWhenDecryptIsSet)
{
    const std::string text = sampleText();
    TMemoryStream memory;
    {
        TCryptStream crypt(memory);
        crypt.SetPassword("pw");
        crypt.WriteBuffer(text.data(), text.size());
    }
    memory.SetPosition(0);
    TCryptStream crypt(memory);
    EXPECT_FALSE(crypt.Decrypt());
    std::string read(10, '\0');
    crypt.ReadBuffer(read.data(), read.size());
    EXPECT_EQ(BytesOf(read), BytesOf(std::string(reinterpret_cast<const char*>(memory.Memory()), 10)));

    memory.SetPosition(0);
    crypt.SetPassword("pw");
    crypt.SetDecrypt(true);
    read.assign(text.size() + 5, '\0');
    EXPECT_EQ(crypt.Read(read.data(), read.size()), text.size()) << "the target's count comes back";
    read.resize(text.size());
    EXPECT_EQ(read, text);
}

TEST_F(CryptStream, SlidBelowADataStreamAfterAPlainHeader)
{
    TMemoryStream memory;
    {
        TDataStream data(memory);
        data.WriteInteger(0x12345678);
        data.AddFilter<TCryptStream>().SetPassword("Secret");
        data.WriteLongString("enciphered body");
        data.WriteVariant(TVariant::Integer(42));
    }
    EXPECT_EQ(memory.Size(), 4 + 4 + 15 + 6);
    EXPECT_EQ(memory.Bytes()[0], std::byte { 0x78 }) << "the header stays plain";
    EXPECT_NE(memory.Bytes()[4], std::byte { 15 }) << "the body is enciphered";

    memory.SetPosition(0);
    TDataStream data(memory);
    EXPECT_EQ(data.ReadInteger(), 0x12345678);
    TCryptStream& crypt = data.AddFilter<TCryptStream>();
    crypt.SetPassword("Secret");
    crypt.SetDecrypt(true);
    std::string body;
    data.ReadLongString(body);
    EXPECT_EQ(body, "enciphered body");
    TVariant value;
    data.ReadVariant(value);
    EXPECT_EQ(value, TVariant::Integer(42));
}

TEST_F(CryptStream, NullPasswordIsRefused)
{
    TMemoryStream memory;
    TCryptStream crypt(memory);
    crypt.SetPassword("first");
    EXPECT_THROW(crypt.SetPassword(""), EInvalidPassword);
    EXPECT_EQ(crypt.Password(), "first");
}

TEST_F(CryptStream, TargetRefusingBytesRaisesStreamWriteError)
{
    test::TFullDiskStream disk(100);
    TCryptStream crypt(disk);
    crypt.SetPassword("pw");
    const std::string text = sampleText();
    try {
        crypt.WriteBuffer(text.data(), text.size());
        FAIL() << "no exception";
    } catch (const EWriteError& error) {
        EXPECT_STREQ(error.what(), "Stream write error");
    }
    EXPECT_EQ(disk.Size(), 100);
}

} // namespace
} // namespace vesk
