/*
 * Tests the cipher filter stream. Bytes written in pieces must equal one cipher pass over the
 * whole buffer. Reads pass stored bytes through untouched until decryption is switched on. The
 * filter can sit under a data stream after a plain header. An empty password is refused and the
 * old one kept. A target that stops taking bytes raises a write error. Two streams used in turns
 * keep their cipher state apart.
 */
#include "storage/CryptStream.h"

#include "storage/DataStream.h"
#include "storage/ZCrypt.h"
#include "tests/storage/StreamBytes.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::BytesOf;
using test::Fill;

// Builds 1000 letters cycling through A..Z, so the 300-byte split and the 100-byte steps below
// each start mid-cycle (300 % 26 = 14, 100 % 26 = 22).
std::string sampleText()
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>('A' + i % 26);
    return text;
}

// Gives the reference cipher text: one encoder run over the whole buffer in a single call. The
// text is taken by value, so encoding in place leaves the caller's copy plain.
std::string enciphered(std::string text, const std::string& password)
{
    TZCipher(password).EncodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

TEST(CryptStream, WritesTheCipherTextOfTheWholeBufferAcrossPieces)
{
    const std::string text = sampleText();
    const std::string expected = enciphered(text, "pw");

    TMemoryStream memory;
    TCryptStream crypt(memory);
    crypt.SetPassword("pw");
    EXPECT_EQ(crypt.Write(text.data(), 300), 300u);
    // The split at 300 makes the cipher carry its state from the Write call into the WriteBuffer
    // call; if the key stream restarted on each call, bytes from 300 on would not match.
    crypt.WriteBuffer(text.data() + 300, text.size() - 300);
    EXPECT_EQ(BytesOf(memory), BytesOf(expected));
}

TEST(CryptStream, ReadsDecipheredOnlyWhenDecryptIsSet)
{
    const std::string text = sampleText();
    TMemoryStream memory;
    {
        TCryptStream crypt(memory);
        crypt.SetPassword("pw");
        crypt.WriteBuffer(text.data(), text.size());
    }
    // The writing filter was destroyed at the closing brace, so memory now holds the cipher text;
    // rewind before reading it back.
    memory.SetPosition(0);
    TCryptStream crypt(memory);
    // Decrypt is off by default, so the first 10 bytes read must be the stored cipher bytes
    // themselves.
    EXPECT_FALSE(crypt.Decrypt());
    std::string read(10, '\0');
    crypt.ReadBuffer(read.data(), read.size());
    EXPECT_EQ(BytesOf(read), BytesOf(std::string(reinterpret_cast<const char*>(memory.Memory()), 10)));

    memory.SetPosition(0);
    crypt.SetPassword("pw");
    crypt.SetDecrypt(true);
    read.assign(text.size() + 5, '\0');
    // Asks for 5 bytes more than were stored; Read returns the 1000 the underlying stream gave,
    // not the count asked for.
    EXPECT_EQ(crypt.Read(read.data(), read.size()), text.size()) << "the target's count comes back";
    read.resize(text.size());
    EXPECT_EQ(read, text);
}

TEST(CryptStream, SlidBelowADataStreamAfterAPlainHeader)
{
    TMemoryStream memory;
    {
        TDataStream data(memory);
        data.WriteInteger(0x12345678);
        data.AddFilter<TCryptStream>().SetPassword("Secret");
        data.WriteLongString("enciphered body");
        data.WriteVariant(TVariant::Integer(42));
    }
    // 4 header bytes, 4 length bytes, 15 text bytes, and 6 for the variant (2-byte type word plus
    // 4-byte integer); the cipher adds no bytes.
    EXPECT_EQ(memory.Size(), 4 + 4 + 15 + 6);
    // 0x12345678 little-endian starts with 0x78, written before the filter was added, so it stays
    // plain.
    EXPECT_EQ(memory.Bytes()[0], std::byte { 0x78 }) << "the header stays plain";
    // Plain, byte 4 would be 15, the low byte of the long string's length.
    EXPECT_NE(memory.Bytes()[4], std::byte { 15 }) << "the body is enciphered";

    memory.SetPosition(0);
    TDataStream data(memory);
    EXPECT_EQ(data.ReadInteger(), 0x12345678);
    // Reading mirrors writing: the header is read plain, then a filter with the same password is
    // added with decryption on.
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

TEST(CryptStream, NullPasswordIsRefused)
{
    TMemoryStream memory;
    TCryptStream crypt(memory);
    crypt.SetPassword("first");
    // The empty password throws EInvalidPassword, and the check below shows the earlier password
    // survives the failed call.
    EXPECT_THROW(crypt.SetPassword(""), EInvalidPassword);
    EXPECT_EQ(crypt.Password(), "first");
}

TEST(CryptStream, TargetRefusingBytesRaisesStreamWriteError)
{
    // The target takes 100 bytes and no more; the 1000-byte write must raise EWriteError with this
    // message, and the 100 bytes taken stay in the target.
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

// Each stream has a cipher of its own: one writing and one reading, in turns, as when one
// document is saved while another is opened.
TEST(CryptStream, TwoStreamsInTurnsGiveTheBytesEachGivesAlone)
{
    const std::string text = sampleText();
    TMemoryStream written;
    TCryptStream writer(written);
    writer.SetPassword("first");
    TMemoryStream stored;
    Fill(stored, BytesOf(enciphered(text, "second")));
    TCryptStream reader(stored);
    reader.SetPassword("second");
    reader.SetDecrypt(true);
    std::string read(text.size(), '\0');
    // Writes and reads alternate in 100-byte steps; if the two streams shared cipher state, each
    // step would shift the other's key stream and both checks below would fail.
    for (std::size_t at = 0; at < text.size(); at += 100) {
        writer.WriteBuffer(text.data() + at, 100);
        reader.ReadBuffer(read.data() + at, 100);
    }
    EXPECT_EQ(BytesOf(written), BytesOf(enciphered(text, "first")));
    EXPECT_EQ(read, text);
}

} // namespace
} // namespace vesk
