/*
 * Checks filter stacking on a data stream. Each added filter goes directly under the data stream,
 * above whatever was there before. Filters added this way are owned by the stack and die with the
 * data stream, while the base stream stays with its owner. Skip only moves forward.
 */
#include "storage/DataStream.h"
#include "tests/storage/StreamBytes.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Fill;

// Counts the filters alive, so a test can see which ones a stack releases.
class TCountedFilter : public TFilterStream {
public:
    explicit TCountedFilter(TStream& stream)
        : TFilterStream(stream)
    {
        ++alive;
    }
    ~TCountedFilter() override { --alive; }
    // One counter shared by all tests; each test must leave it at 0 for the next one's counts to
    // hold.
    inline static int alive = 0;
};

TEST(FilterStream, AddedFiltersSitBelowTheCallerAndDieWithIt)
{
    TMemoryStream memory;
    {
        TDataStream data(memory);
        EXPECT_FALSE(data.OwnsStream());
        TCountedFilter& first = data.AddFilter<TCountedFilter>();
        TCountedFilter& second = data.AddFilter<TCountedFilter>();
        EXPECT_EQ(TCountedFilter::alive, 2);
        // The newest filter sits directly under the data stream: data, second, first, memory.
        EXPECT_EQ(&data.Stream(), &second);
        EXPECT_EQ(&second.Stream(), &first);
        EXPECT_EQ(&first.Stream(), &memory);
        EXPECT_TRUE(data.OwnsStream());
        EXPECT_TRUE(second.OwnsStream());
        EXPECT_FALSE(first.OwnsStream()) << "the stream the stack was built on stays with its owner";

        // The integer passes through both filters before reaching memory; these filters change no
        // bytes, so the 4 plain bytes arrive.
        data.WriteInteger(7);
    }
    EXPECT_EQ(TCountedFilter::alive, 0);
    EXPECT_EQ(BytesOf(memory), (Bytes { 7, 0, 0, 0 }));
}

TEST(FilterStream, SkipMovesForwardOnly)
{
    TMemoryStream memory;
    Fill(memory, { 1, 2, 3, 4, 5 });
    TDataStream data(memory);
    data.Skip(3);
    EXPECT_EQ(data.ReadByte(), 4);
    // A negative skip raises EReadError and leaves the position at 4.
    EXPECT_THROW(data.Skip(-2), EReadError);
    EXPECT_EQ(memory.Position(), 4);
}

} // namespace
} // namespace vesk
