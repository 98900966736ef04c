/*
 * Checks the stream contracts through small scenarios. Memory streams cover seeking, resizing,
 * short and exact reads, and copying. A subclass that reads one byte at a time exercises
 * ReadUpTo's gathering. File streams cover reopening, emptying on create and the messages of open,
 * read and write errors. Each file stream test works in its own temporary folder through the
 * FileStreamTest fixture.
 */
#include "storage/Stream.h"

#include "tests/storage/StreamBytes.h"
#include "tests/storage/TempFolder.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Fill;

TEST(MemoryStream, WritingAfterASeekPastTheEndFillsTheGapWithZeros)
{
    TMemoryStream memory;
    memory.WriteBuffer("ab", 2);
    // Seek returns the new position: 2 written plus 2 more gives 4, past the size of 2, and
    // nothing is filled until the write.
    EXPECT_EQ(memory.Seek(2, TSeekOrigin::Current), 4);
    memory.WriteBuffer("c", 1);
    // The gap at indexes 2 and 3 reads as zeros, so the size becomes 5.
    EXPECT_EQ(BytesOf(memory), (Bytes { 'a', 'b', 0, 0, 'c' }));
    // From the end at 5, an offset of -1 lands on 4, which confirms the size.
    EXPECT_EQ(memory.Seek(-1, TSeekOrigin::End), 4);
}

TEST(MemoryStream, ShrinkingMovesThePositionToTheNewEnd)
{
    TMemoryStream memory;
    memory.WriteBuffer("abcdef", 6);
    memory.SetSize(3);
    // The position was 6, past the new end, so it is expected to move to 3.
    EXPECT_EQ(memory.Position(), 3);
    EXPECT_EQ(BytesOf(memory), (Bytes { 'a', 'b', 'c' }));
}

TEST(MemoryStream, ReadBufferPastTheEndRaisesStreamReadError)
{
    TMemoryStream memory;
    Fill(memory, { 1, 2, 3 });
    char buffer[4];
    // Read returns what it got, 3 of the 4 asked for, without throwing; ReadBuffer below demands
    // the whole count.
    EXPECT_EQ(memory.Read(buffer, 4), 3u);
    memory.SetPosition(0);
    try {
        memory.ReadBuffer(buffer, 4);
        FAIL() << "no exception";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

// Hands out one byte per read, as a pipe or a filter may.
class TTrickleStream final : public TMemoryStream {
public:
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // Capping each read at one byte forces ReadUpTo to call Read repeatedly.
        return TMemoryStream::Read(buffer, std::min<std::size_t>(count, 1));
    }
};

TEST(Stream, ReadUpToGathersPiecesUntilTheCountOrTheEnd)
{
    TTrickleStream trickle;
    Fill(trickle, { 1, 2, 3, 4, 5 });
    Bytes buffer(4);
    EXPECT_EQ(trickle.ReadUpTo(buffer.data(), 4), 4u);
    EXPECT_EQ(buffer, (Bytes { 1, 2, 3, 4 }));
    // Only byte 5 remains, so the count is 1 and only buffer[0] changes; the third call, at the
    // end, returns 0 instead of throwing.
    EXPECT_EQ(trickle.ReadUpTo(buffer.data(), 4), 1u);
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(trickle.ReadUpTo(buffer.data(), 4), 0u);
}

TEST(MemoryStream, NegativePositionIsRefused)
{
    TMemoryStream memory;
    Fill(memory, { 1, 2, 3 });
    // The end is at 3, so -4 would give -1; the seek must throw and leave the position at 0.
    EXPECT_THROW(memory.Seek(-4, TSeekOrigin::End), EStreamError);
    EXPECT_EQ(memory.Position(), 0);
}

TEST(MemoryStream, CopyFromWithZeroCountCopiesTheWholeSource)
{
    TMemoryStream source;
    Fill(source, { 1, 2, 3, 4 });
    source.SetPosition(3);
    TMemoryStream target;
    // A count of 0 copies from the source's start whatever its position (3 here), so all 4 bytes
    // arrive.
    EXPECT_EQ(target.CopyFrom(source, 0), 4);
    EXPECT_EQ(BytesOf(target), (Bytes { 1, 2, 3, 4 }));

    source.SetPosition(1);
    target.Clear();
    // A positive count copies from the current position: from 1, the bytes 2 and 3, leaving the
    // source at 3.
    EXPECT_EQ(target.CopyFrom(source, 2), 2);
    EXPECT_EQ(BytesOf(target), (Bytes { 2, 3 }));
    // Only one byte is left after position 3, so asking for 2 raises a read error.
    EXPECT_THROW(target.CopyFrom(source, 2), EReadError);
}

class FileStreamTest : public testing::Test {
protected:
    std::string PathOf(const char* name) const { return folder_.PathOf(name); }

    // Each test gets its own folder, so file names such as data.bin cannot collide between tests.
    test::TempFolder folder_;
};

TEST_F(FileStreamTest, WrittenBytesReadBackAfterReopening)
{
    const std::string name = PathOf("data.bin");
    {
        TFileStream file(name, TFileMode::Create);
        file.WriteBuffer("hello world", 11);
        file.Sync();
        EXPECT_EQ(file.Size(), 11);
    }
    TFileStream file(name, TFileMode::OpenReadWrite);
    // Of 11 bytes, -5 from the end is position 6, where "world" begins.
    EXPECT_EQ(file.Seek(-5, TSeekOrigin::End), 6);
    char buffer[5];
    file.ReadBuffer(buffer, 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    file.SetSize(5);
    EXPECT_EQ(file.Size(), 5);
    // Cutting to 5 leaves the position at the new end, so reading one more byte must fail.
    EXPECT_EQ(file.Position(), 5);
    EXPECT_THROW(file.ReadBuffer(buffer, 1), EReadError);
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFile)
{
    const std::string name = PathOf("data.bin");
    TMemoryStream memory;
    Fill(memory, { 1, 2, 3 });
    memory.SaveToFile(name);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // LoadFromFile reads it.
    TFileStream(name, TFileMode::Create).WriteBuffer("x", 1);
    memory.LoadFromFile(name);
    EXPECT_EQ(BytesOf(memory), (Bytes { 'x' }));
}

TEST_F(FileStreamTest, OpeningAMissingFileNamesIt)
{
    const std::string name = PathOf("missing.bin");
    try {
        TFileStream file(name, TFileMode::OpenRead);
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        // The message quotes the full path and appends the system's reason for the failure.
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + name + "\". No such file or directory");
    }
    // The parent folder does not exist, and Create is expected to fail rather than make it.
    EXPECT_THROW(TFileStream(PathOf("no/such/folder"), TFileMode::Create), EStreamError);
}

TEST_F(FileStreamTest, WritingToAReadOnlyFileRaisesStreamWriteError)
{
    const std::string name = PathOf("data.bin");
    TFileStream(name, TFileMode::Create).WriteBuffer("abc", 3);
    TFileStream file(name, TFileMode::OpenRead);
    try {
        // The stream was opened with OpenRead, so the write fails with the generic write message.
        file.WriteBuffer("x", 1);
        FAIL() << "no exception";
    } catch (const EWriteError& error) {
        EXPECT_STREQ(error.what(), "Stream write error");
    }
}

} // namespace
} // namespace vesk
