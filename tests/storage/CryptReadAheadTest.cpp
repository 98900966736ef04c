/*
 * Checks TCryptReadAhead, which reads a file from its current position after Start gets the
 * password, deciphers it ahead in blocks and gives out the plain bytes. Size and Position count
 * from the file's start, header included. Skipping moves only forward, and a failure of the medium
 * reaches the reader only after the good bytes before it. Destroying the reader partway through
 * must still end its work.
 */
#include "storage/CryptReadAhead.h"

#include "storage/DataStream.h"
#include "storage/ZCrypt.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vesk {
namespace {

constexpr std::size_t kBlock = TCryptReadAhead::BlockSize;

// Seeding with the size gives the same bytes for a given size on every run.
std::string randomBytes(std::size_t size)
{
    std::mt19937 random(static_cast<std::uint32_t>(size));
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// The bytes as a file holds them: a plain header, then the bytes enciphered.
void writeFile(TMemoryStream& file, const std::string& header, std::string bytes)
{
    TZCipher("pw").EncodeBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    file.WriteBuffer(header.data(), header.size());
    file.WriteBuffer(bytes.data(), bytes.size());
    // Leaves the file at the first enciphered byte, where the reader is to start.
    file.SetPosition(static_cast<std::int64_t>(header.size()));
}

struct ReadCase {
    const char* name;
    std::size_t size;
    std::size_t piece;
};

// Piece sizes are chosen against the block edges: smaller than a block, exactly one, one that does
// not divide it, and one larger than the whole file.
const ReadCase readCases[] = {
    { "Empty", 0, 16 },
    { "ByteByByte", 1000, 1 },
    { "OneBlockLessAByte", kBlock - 1, 4093 },
    { "ExactlyOneBlock", kBlock, 4096 },
    { "BlocksInPiecesAcrossTheirEdges", 3 * kBlock + 17, 300001 },
    { "AllAtOnce", 2 * kBlock + 5, 3 * kBlock },
};

class CryptReadAheadTest : public ::testing::TestWithParam<ReadCase> { };

TEST_P(CryptReadAheadTest, ReadsDecipheredInOrderWithItsPosition)
{
    const ReadCase& c = GetParam();
    const std::string plain = randomBytes(c.size);
    TMemoryStream file;
    writeFile(file, "HEAD", plain);
    TCryptReadAhead ahead(file);
    ahead.Start("pw");
    // Size includes the four header bytes that are not deciphered.
    EXPECT_EQ(ahead.Size(), static_cast<std::int64_t>(4 + c.size));
    std::string read;
    std::string piece(c.piece, '\0');
    // Reads until a read gives 0; another read after the end still gives 0.
    while (const std::size_t count = ahead.Read(piece.data(), piece.size())) {
        read.append(piece, 0, count);
        ASSERT_EQ(ahead.Position(), static_cast<std::int64_t>(4 + read.size()));
    }
    EXPECT_EQ(read, plain);
    EXPECT_EQ(ahead.Read(piece.data(), piece.size()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CryptReadAheadTest, ::testing::ValuesIn(readCases),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CryptReadAhead, SkipsForwardButNeverBack)
{
    const std::string plain = randomBytes(2 * kBlock);
    TMemoryStream file;
    writeFile(file, "", plain);
    TCryptReadAhead ahead(file);
    ahead.Start("pw");
    TDataStream data(ahead);
    // Skip goes forward across a block boundary, but going back to 10 throws. After skipping 3
    // past the block and reading one byte, the position is kBlock + 4.
    data.Skip(kBlock + 3);
    EXPECT_EQ(data.ReadByte(), static_cast<std::uint8_t>(plain[kBlock + 3]));
    EXPECT_THROW(data.SetPosition(10), EReadError);
    EXPECT_EQ(data.Size(), static_cast<std::int64_t>(plain.size()));
    EXPECT_EQ(data.Position(), static_cast<std::int64_t>(kBlock + 4));
}

// A medium that fails after some bytes, as a damaged disk does.
class FailingStream final : public TMemoryStream {
public:
    explicit FailingStream(std::size_t goodBytes)
        : goodBytes_(goodBytes)
    {
    }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // A read that would go past the good bytes fails whole, even if part of it lies within
        // them.
        if (static_cast<std::size_t>(Position()) + count > goodBytes_)
            throw EReadError("Stream read error");
        return TMemoryStream::Read(buffer, count);
    }

private:
    std::size_t goodBytes_;
};

TEST(CryptReadAhead, FailureOfTheMediumComesAfterTheBytesBeforeIt)
{
    const std::string plain = randomBytes(4 * kBlock);
    // The first two blocks lie within the good bytes and come through deciphered; the read that
    // needs the third block throws.
    FailingStream file(2 * kBlock + 100);
    writeFile(file, "", plain);
    TCryptReadAhead ahead(file);
    ahead.Start("pw");
    std::string read(2 * kBlock, '\0');
    ahead.ReadBuffer(read.data(), read.size());
    EXPECT_EQ(read, plain.substr(0, read.size()));
    EXPECT_THROW(ahead.ReadBuffer(read.data(), 1), EReadError);
}

TEST(CryptReadAhead, ReaderThatStopsEarlyEndsTheThread)
{
    TMemoryStream file;
    writeFile(file, "", randomBytes(20 * kBlock));
    // Each reader starts at the file's position, so the file is rewound for each round. Destroying
    // the reader after taking none, one or many bytes must end its thread rather than hang.
    for (const std::size_t taken : { 0u, 1u, 5u * 65536u }) {
        file.SetPosition(0);
        TCryptReadAhead ahead(file);
        ahead.Start("pw");
        std::string read(taken, '\0');
        ahead.ReadBuffer(read.data(), read.size());
    }
}

TEST(CryptReadAhead, EmptyPasswordIsRefused)
{
    TMemoryStream file;
    TCryptReadAhead ahead(file);
    // Start rejects an empty password.
    EXPECT_THROW(ahead.Start(""), EInvalidPassword);
}

} // namespace
} // namespace vesk
