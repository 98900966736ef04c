// Cross-checks the cipher against independent implementations of the traditional PKWARE
// encryption: Python's zipfile module deciphers an archive that we encipher, and we decipher an
// archive that Info-ZIP's zip enciphers.
#include "storage/CRC32.h"
#include "storage/DataStream.h"
#include "storage/ZCrypt.h"
#include "tests/storage/StreamBytes.h"
#include "tests/storage/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vesk {
namespace {

// A password with a Windows-1252 letter, and text with CR LF and high bytes.
const std::string password = "K\xE4se-Secret";
// i * 7 + 1 wraps modulo 256 when cast, and 7 is coprime to 256, so 300 steps include every byte
// value, zero, CR and LF among them.
const std::string plainText = [] {
    std::string text = "Shopping list\r\n\x93"
                       "cheese\x94 \x80 4.50\r\n";
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>(i * 7 + 1);
    return text;
}();

// The password goes to Python as hex, so its high byte passes through the shell unchanged;
// bytes.fromhex rebuilds it.
std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // High nibble, then low nibble: the byte 0xA7 becomes "a7".
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

std::string fileText(const std::string& fileName)
{
    TMemoryStream memory;
    memory.LoadFromFile(fileName);
    // The string takes Size() bytes from the loaded memory, so embedded zero bytes are kept.
    return std::string(
        reinterpret_cast<const char*>(memory.Memory()), static_cast<std::size_t>(memory.Size()));
}

class ZipInterop : public testing::Test {
protected:
    test::TempFolder folder_;
};

// One stored (uncompressed) entry "note.txt", enciphered: the 12-byte encryption header of
// .ZIP (11 random bytes and the high byte of the CRC) followed by the data, all through our
// cipher started with the password.
void writeEncryptedZip(const std::string& fileName, const std::string& data)
{
    const std::string name = "note.txt";
    // The CRC is of the plain data; its high byte becomes the last header byte, which readers
    // compare after deciphering.
    const std::uint32_t crc = CRC32(data.data(), data.size());
    std::string enciphered(12, '\0');
    // A fixed seed gives the same 11 header bytes on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 11; ++i)
        enciphered[i] = static_cast<char>(random());
    // No data descriptor flag is written, so readers take their check byte from the CRC.
    enciphered[11] = static_cast<char>(crc >> 24);
    enciphered += data;
    // Header and data go through one cipher in one pass, so the data is enciphered with the keys
    // the header left behind, as readers expect.
    TZCipher(password).EncodeBuffer(enciphered.data(), static_cast<std::int64_t>(enciphered.size()));

    // The stored size counts the 12 header bytes; size is the plain length.
    const auto size = static_cast<std::int32_t>(data.size());
    const auto storedSize = static_cast<std::int32_t>(enciphered.size());
    const std::uint16_t time = 0x6000, date = 0x5A21;
    TMemoryStream memory;
    TDataStream zip(memory);
    // Local header: signature, version 20 needed, flags, method, time, date, CRC, both sizes, the
    // name and extra lengths, then the name and the enciphered bytes.
    zip.WriteInteger(0x04034B50);
    zip.WriteWord(20);
    zip.WriteWord(1); // encrypted
    zip.WriteWord(0); // stored
    zip.WriteWord(time);
    zip.WriteWord(date);
    zip.WriteInteger(static_cast<std::int32_t>(crc));
    zip.WriteInteger(storedSize);
    zip.WriteInteger(size);
    zip.WriteWord(static_cast<std::uint16_t>(name.size()));
    zip.WriteWord(0);
    zip.WriteBuffer(name.data(), name.size());
    zip.WriteBuffer(enciphered.data(), enciphered.size());

    // The central directory starts right after the entry; its offset goes into the end record.
    const auto directoryStart = static_cast<std::int32_t>(memory.Position());
    zip.WriteInteger(0x02014B50);
    // Version made by and version needed, both 20.
    zip.WriteWord(20);
    zip.WriteWord(20);
    zip.WriteWord(1);
    zip.WriteWord(0);
    zip.WriteWord(time);
    zip.WriteWord(date);
    zip.WriteInteger(static_cast<std::int32_t>(crc));
    zip.WriteInteger(storedSize);
    zip.WriteInteger(size);
    zip.WriteWord(static_cast<std::uint16_t>(name.size()));
    for (int i = 0; i < 4; ++i)
        zip.WriteWord(0); // extra, comment, disk, internal attributes
    zip.WriteInteger(0); // external attributes
    // The local header was written first, so it starts at offset 0.
    zip.WriteInteger(0); // offset of the local header
    zip.WriteBuffer(name.data(), name.size());
    // With 4-byte integers and 2-byte words, the directory record is 46 fixed bytes plus the
    // 8-byte name, 54 in all.
    const auto directorySize = static_cast<std::int32_t>(memory.Position()) - directoryStart;

    // End record: disk numbers 0, one entry on this disk and in total, the directory's size and
    // offset, and an empty comment.
    zip.WriteInteger(0x06054B50);
    zip.WriteWord(0);
    zip.WriteWord(0);
    zip.WriteWord(1);
    zip.WriteWord(1);
    zip.WriteInteger(directorySize);
    zip.WriteInteger(directoryStart);
    zip.WriteWord(0);
    memory.SaveToFile(fileName);
}

TEST_F(ZipInterop, PythonZipfileDeciphersOurCipherText)
{
    const std::string archive = folder_.PathOf("ours.zip");
    const std::string output = folder_.PathOf("out.bin");
    writeEncryptedZip(archive, plainText);
    // The archive path, the hex password and the output path arrive as sys.argv[1] to [3]; the
    // script writes the entry's deciphered bytes to the output file.
    const std::string command = "/usr/bin/python3 -c \"import sys, zipfile; "
                                "open(sys.argv[3], 'wb').write(zipfile.ZipFile(sys.argv[1]).read('note.txt', "
                                "pwd=bytes.fromhex(sys.argv[2])))\" '"
        + archive + "' " + hexOf(password) + " '" + output + "'";
    // ASSERT stops the test, printing the command, if python3 is missing or the read fails.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(fileText(output), plainText);
}

TEST_F(ZipInterop, WeDecipherWhatInfoZipEnciphered)
{
    {
        TMemoryStream memory;
        memory.WriteBuffer(plainText.data(), plainText.size());
        memory.SaveToFile(folder_.PathOf("note.txt"));
    }
    const std::string command
        = "cd '" + folder_.Path().string() + "' && zip -q -0 -P '" + password + "' theirs.zip note.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    TMemoryStream memory;
    memory.LoadFromFile(folder_.PathOf("theirs.zip"));
    TDataStream zip(memory);
    // Walks the local header field by field, keeping the flags, time, CRC and stored size and
    // skipping the rest.
    ASSERT_EQ(zip.ReadInteger(), 0x04034B50);
    zip.ReadWord();
    const std::uint16_t flags = zip.ReadWord();
    ASSERT_EQ(flags & 1, 1) << "entry not enciphered";
    ASSERT_EQ(zip.ReadWord(), 0) << "entry not stored";
    const std::uint16_t time = zip.ReadWord();
    zip.ReadWord();
    const auto crc = static_cast<std::uint32_t>(zip.ReadInteger());
    const std::int32_t storedSize = zip.ReadInteger();
    zip.ReadInteger();
    const std::uint16_t nameLength = zip.ReadWord();
    const std::uint16_t extraLength = zip.ReadWord();
    // The name and extra field come before the data; zip may add an extra field, so its length is
    // read rather than assumed.
    zip.Skip(nameLength + extraLength);
    // The entry is stored, so its only growth is the 12-byte encryption header.
    ASSERT_EQ(storedSize, static_cast<std::int32_t>(plainText.size()) + 12);

    std::string stored(static_cast<std::size_t>(storedSize), '\0');
    zip.ReadBuffer(stored.data(), stored.size());
    TZCipher(password).DecodeBuffer(stored.data(), storedSize);
    // With a trailing data descriptor (flag bit 3) the check byte is the high byte of the time.
    const auto check = static_cast<std::uint8_t>(flags & 8 ? time >> 8 : crc >> 24);
    // Byte 11 of the deciphered header must equal the check byte the writer chose.
    EXPECT_EQ(static_cast<std::uint8_t>(stored[11]), check);
    EXPECT_EQ(stored.substr(12), plainText);
    // The header's CRC is of the plain text, so our CRC32 must agree with the one zip computed.
    EXPECT_EQ(CRC32(plainText.data(), plainText.size()), crc);
}

} // namespace
} // namespace vesk
