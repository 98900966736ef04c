/*
 * Checks moving a memory block into and out of the stream. DetachHandle gives away the stream's
 * own storage without copying and leaves the stream empty at position 0. AttachHandle reads a
 * caller's block where it lies. The block is copied before the first write, so the caller's block
 * is left unchanged.
 */
#include "storage/KMemoryStream.h"

#include "storage/DataStream.h"
#include "tests/storage/StreamBytes.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(KMemoryStream, DetachHandsOverTheBlockAndLeavesTheStreamEmpty)
{
    TKMemoryStream memory;
    {
        TDataStream data(memory);
        data.WriteLongString("note body");
    }
    const std::byte* address = memory.Memory();
    const std::vector<std::byte> block = memory.DetachHandle();
    EXPECT_EQ(block.data(), address) << "the block is handed over, not copied";
    // 13 bytes are a 4-byte length and the 9 characters of "note body", so index 4 holds the first
    // character.
    ASSERT_EQ(block.size(), 13u);
    EXPECT_EQ(block[4], std::byte { 'n' });
    EXPECT_EQ(memory.Size(), 0);
    EXPECT_EQ(memory.Position(), 0);
}

TEST(KMemoryStream, AttachReadsSomebodyElsesBlockInPlace)
{
    std::vector<std::byte> block;
    {
        TKMemoryStream writer;
        TDataStream data(writer);
        data.WriteInteger(7);
        data.WriteString("title");
        block = writer.DetachHandle();
    }
    // Blocks from the clipboard may be longer than the data in them.
    block.resize(block.size() + 100, std::byte { 0xEE });
    // A copy kept to prove at the end that the write below never touched the attached block.
    const std::vector<std::byte> original = block;
    {
        TKMemoryStream reader;
        reader.AttachHandle(block);
        EXPECT_EQ(reader.Memory(), block.data());
        // Size covers the whole attached block, the 100 padding bytes included, not just the data
        // written into it.
        EXPECT_EQ(reader.Size(), static_cast<std::int64_t>(block.size()));
        TDataStream data(reader);
        EXPECT_EQ(data.ReadInteger(), 7);
        std::string title;
        data.ReadString(title);
        EXPECT_EQ(title, "title");

        // Writing takes a copy first; the owner's block stays as it was.
        reader.SetPosition(0);
        data.WriteInteger(8);
        // The address changes on the write, which shows the stream moved to a copy of its own.
        EXPECT_NE(reader.Memory(), block.data());
        EXPECT_EQ(reader.Memory()[0], std::byte { 8 });
    }
    EXPECT_EQ(block, original);
}

} // namespace
} // namespace vesk
