/*
 * Checks TBufferStream, which puts one buffer between its caller and a target stream for both
 * reading and writing. The tests follow its logical position through seeks, mixed reads and
 * writes, put-backs into the room already read, flushes of pending bytes and errors from a target
 * that refuses them.
 */
#include "storage/BufferStream.h"

#include "tests/storage/StreamBytes.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Fill;

// Each byte holds its index modulo 256, so a byte read tells where it came from.
Bytes countingBytes(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// Counts the reads that reach the target.
class TReadCounter : public TFilterStream {
public:
    using TFilterStream::TFilterStream;
    // Counts each call and passes it on unchanged.
    std::size_t Read(void* buffer, std::size_t count) override
    {
        ++reads;
        return TFilterStream::Read(buffer, count);
    }
    int reads = 0;
};

TEST(BufferStream, SeekFromTheEndCountsBackwards)
{
    TMemoryStream memory;
    Fill(memory, countingBytes(100));
    TBufferStream buffered(memory);
    EXPECT_EQ(buffered.Seek(0, TSeekOrigin::End), 100);
    // From the end, the offset counts backwards: 100 - 10 gives 90.
    EXPECT_EQ(buffered.Seek(10, TSeekOrigin::End), 90);
    std::uint8_t byte = 0;
    buffered.ReadBuffer(&byte, 1);
    EXPECT_EQ(byte, 90);
    EXPECT_EQ(buffered.Position(), 91);
    // Reading the byte at 90 left the position at 91, so -11 lands on 80.
    EXPECT_EQ(buffered.Seek(-11, TSeekOrigin::Current), 80);
    buffered.ReadBuffer(&byte, 1);
    EXPECT_EQ(byte, 80);
}

// Each target read fills a whole block, so reading 20000 bytes one at a time reaches the target
// only once per block, plus once for the read that returns nothing.
TEST(BufferStream, ReadingByteByByteCostsOneTargetReadPerBlock)
{
    TMemoryStream memory;
    Fill(memory, countingBytes(20000));
    TReadCounter counter(memory);
    TBufferStream buffered(counter);
    std::uint8_t byte = 0;
    std::size_t count = 0;
    while (buffered.Read(&byte, 1) == 1) {
        ASSERT_EQ(byte, static_cast<std::uint8_t>(count));
        ++count;
    }
    EXPECT_EQ(count, 20000u);
    EXPECT_EQ(counter.reads, 4) << "three blocks and the read that found the end";
    EXPECT_TRUE(buffered.Eof());
}

// Put-back can only give back room already read: none before the first read, one byte after it.
// The byte put back replaces the 'a', so the next two bytes are "xb".
TEST(BufferStream, PutBackHasRoomOnlyForWhatWasRead)
{
    TMemoryStream memory;
    Fill(memory, { 'a', 'b' });
    TBufferStream buffered(memory);
    EXPECT_THROW(buffered.PutBack('x'), EStreamError);

    std::uint8_t byte = 0;
    buffered.ReadBuffer(&byte, 1);
    buffered.PutBack('x');
    try {
        buffered.PutBack('y');
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_STREQ(error.what(), "putback overflow");
    }
    char two[2];
    buffered.ReadBuffer(two, 2);
    EXPECT_EQ(std::string(two, 2), "xb");
}

// The refill after a full block holds just the last byte, so only one byte of room lies behind the
// position even though far more has been read.
TEST(BufferStream, SecondPutBackAfterAOneByteRefillOverflows)
{
    TMemoryStream memory;
    Fill(memory, countingBytes(TBufferStream::BufferSize + 1));
    TBufferStream buffered(memory);
    Bytes block(TBufferStream::BufferSize);
    buffered.ReadBuffer(block.data(), block.size());
    std::uint8_t byte = 0;
    buffered.ReadBuffer(&byte, 1); // the refill brought this one byte
    buffered.PutBack(byte);
    EXPECT_THROW(buffered.PutBack(byte), EStreamError);
}

// The write goes at the logical position 3, not where the target stands after filling the buffer.
// Closing the scope ends the buffered stream, and the check after it expects its pending "Z" to be
// in memory.
TEST(BufferStream, WritingAfterReadingLandsAtTheLogicalPosition)
{
    TMemoryStream memory;
    Fill(memory, test::BytesOf("0123456789"));
    {
        TBufferStream buffered(memory);
        char text[3];
        buffered.ReadBuffer(text, 3);
        EXPECT_EQ(buffered.Position(), 3);
        buffered.WriteBuffer("ab", 2);
        EXPECT_EQ(buffered.Position(), 5);
        buffered.ReadBuffer(text, 2);
        EXPECT_EQ(std::string(text, 2), "56");
        EXPECT_EQ(buffered.Position(), 7);
        buffered.WriteBuffer("Z", 1);
    }
    EXPECT_EQ(BytesOf(memory), test::BytesOf("012ab56Z89"));
}

// Size counts bytes still pending in the buffer although the target is empty.
TEST(BufferStream, SizeCountsPendingBytes)
{
    TMemoryStream memory;
    TBufferStream buffered(memory);
    buffered.WriteBuffer("0123456789", 10);
    EXPECT_EQ(buffered.Size(), 10);
    EXPECT_EQ(buffered.Position(), 10);
    buffered.WriteBuffer("ab", 2);
    buffered.Flush();
    EXPECT_EQ(BytesOf(memory), test::BytesOf("0123456789ab"));
}

// A write larger than the buffer goes to the target at once, yet the target is still short of the
// total before Flush. Reading back one byte more than was written returns only what exists.
TEST(BufferStream, LargeWritesPassThroughWhole)
{
    const Bytes bytes = countingBytes(3 * TBufferStream::BufferSize + 17);
    TMemoryStream memory;
    TBufferStream buffered(memory);
    buffered.WriteBuffer(bytes.data(), 100);
    buffered.WriteBuffer(bytes.data() + 100, bytes.size() - 100);
    EXPECT_LT(memory.Size(), static_cast<std::int64_t>(bytes.size())) << "the tail is still pending";
    buffered.Flush();
    EXPECT_EQ(BytesOf(memory), bytes);

    buffered.SetPosition(0);
    Bytes read(bytes.size() + 1);
    EXPECT_EQ(buffered.Read(read.data(), read.size()), bytes.size());
}

// The full-disk stream takes only its first bytes. Pending bytes fail at Flush, while a write
// larger than the buffer fails inside WriteBuffer itself.
TEST(BufferStream, TargetRefusingBytesRaisesFlushError)
{
    test::TFullDiskStream disk(5);
    TBufferStream buffered(disk);
    buffered.WriteBuffer("0123456789", 10);
    try {
        buffered.Flush();
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_STREQ(error.what(), "Flush error");
    }

    test::TFullDiskStream smallDisk(100);
    TBufferStream big(smallDisk);
    const Bytes bytes = countingBytes(TBufferStream::BufferSize * 2);
    EXPECT_THROW(big.WriteBuffer(bytes.data(), bytes.size()), EStreamError);
}

// Eof turns true only once a read has reached the end, and a put-back makes a byte available
// again, so Eof is false after it.
TEST(BufferStream, EofOnlyAfterAReadFoundTheEnd)
{
    TMemoryStream memory;
    Fill(memory, { 1 });
    TBufferStream buffered(memory);
    EXPECT_FALSE(buffered.Eof());
    std::uint8_t byte = 0;
    buffered.ReadBuffer(&byte, 1);
    EXPECT_TRUE(buffered.Eof());
    buffered.PutBack(byte);
    EXPECT_FALSE(buffered.Eof());
}

} // namespace
} // namespace vesk
