/*
 * Tests a property list keyed by 16-bit ids. Getters fall back to a default for an absent id and
 * convert a stored value to the type asked for. Setters keep one property per id in ascending id
 * order. SaveToStream writes a word count and then id and variant pairs, leaving out empty and
 * null entries. LoadFromStream adds to what is already there and always closes its bulk update,
 * even on a truncated record. The helpers wrap the memory stream in a TDataStream for each call,
 * and loadFrom rewinds first so a record just written can be read back.
 */
#include "core/KProperty.h"

#include "storage/DataStream.h"
#include "storage/Stream.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// Gives the ids in the list's stored order, so comparing with an ascending vector checks the
// sorting.
std::vector<std::uint16_t> ids(const TKPropertyList& list)
{
    std::vector<std::uint16_t> out;
    list.Items().ForEach([&](const TKProperty* p) { out.push_back(p->Id); });
    return out;
}

// Copies out the written bytes so a whole record can be compared byte for byte with an expected
// vector.
std::vector<std::uint8_t> bytesOf(TMemoryStream& stream)
{
    std::vector<std::uint8_t> out;
    for (std::byte b : stream.Bytes())
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// Writes at the stream's current position; the TDataStream lives only for this call.
void saveTo(TMemoryStream& memory, TKPropertyList& list)
{
    TDataStream data(memory);
    list.SaveToStream(data);
}

void loadFrom(TMemoryStream& memory, TKPropertyList& list)
{
    // Saving or hand-writing a record leaves the position at its end, so without the rewind the
    // load would find no bytes.
    memory.SetPosition(0);
    TDataStream data(memory);
    list.LoadFromStream(data);
}

} // namespace

TEST(KPropertyList, GettersGiveTheDefaultForAnAbsentIdAndAddNothing)
{
    TKPropertyList list;
    EXPECT_EQ(list.GetInteger(7, 1440), 1440);
    EXPECT_EQ(list.GetString(3, "Arial"), "Arial");
    EXPECT_TRUE(list.GetBool(15, true));
    // Find with false only looks up; a Count of 0 shows that none of the getters added an entry.
    EXPECT_EQ(list.Find(7, false), nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(KPropertyList, GettersConvertTheStoredValue)
{
    TKPropertyList list;
    list.SetString(1, "12");
    list.SetInteger(2, 0);
    list.SetBool(3, true);
    EXPECT_EQ(list.GetInteger(1, 99), 12);
    EXPECT_FALSE(list.GetBool(2, true)) << "a present value wins over the default";
    // Boolean true reads back as the integer -1, not 1.
    EXPECT_EQ(list.GetInteger(3, 0), -1);
    EXPECT_EQ(list.GetString(2, "x"), "0");
    list.SetString(4, "twelve");
    // A string that is not a number throws EConvertError instead of giving the default.
    EXPECT_THROW(list.GetInteger(4, 0), EConvertError);
}

TEST(KPropertyList, KeepsOnePropertyPerIdInIdOrder)
{
    TKPropertyList list;
    list.SetInteger(20, 1);
    list.SetInteger(3, 2);
    list.SetInteger(11, 3);
    // Setting an existing id replaces its value in place, so the list still holds three
    // properties.
    list.SetString(3, "second");
    EXPECT_EQ(ids(list), (std::vector<std::uint16_t> { 3, 11, 20 }));
    EXPECT_EQ(list.GetString(3, ""), "second");
    EXPECT_EQ(list.Find(3, true), list.Find(3, false));

    // 65535, the largest word id, sorts last; Find with true creates the entry with an empty
    // value.
    TKProperty* created = list.Find(65535, true);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->Value.IsEmpty());
    EXPECT_EQ(ids(list), (std::vector<std::uint16_t> { 3, 11, 20, 65535 }));
}

TEST(KPropertyList, WritesTheRecordCompactedAndInIdOrder)
{
    TKPropertyList list;
    list.SetString(3, "ab");
    // The empty value at 9 and the null at 2 are dropped on save, so the count word is 2 and only
    // ids 1 and 3 follow.
    list.Find(9, true);
    list.SetValue(2, TVariant::Null());
    list.SetInteger(1, 5);

    TMemoryStream memory;
    saveTo(memory, list);
    // Word count, then per property a word id and the variant: tag 3 with four bytes, tag 256
    // with a four-byte length and the characters.
    const std::vector<std::uint8_t> expected { 0x02, 0x00, 0x01, 0x00, 0x03, 0x00, 0x05, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 'a', 'b' };
    // Words and integers are little-endian: id 1 is 01 00 and the integer 5 is 05 00 00 00.
    EXPECT_EQ(bytesOf(memory), expected);
    EXPECT_EQ(ids(list), (std::vector<std::uint16_t> { 1, 3 })) << "saving compacts the list itself";
}

TEST(KPropertyList, EveryStorableValueKindSurvivesARoundTrip)
{
    // Characters above 0x7F must come back unchanged, and an empty string is kept even though
    // empty variants are dropped.
    const std::vector<TVariant> values { TVariant::Smallint(-2), TVariant::Integer(-123456789),
        TVariant::Double(2.5), TVariant::Currency({ 123456 }), TVariant::Date(45000.75),
        TVariant::Boolean(true), TVariant::Byte(200), TVariant::String("Caf\xE9 \x80"),
        TVariant::String("") };
    TKPropertyList list;
    for (std::size_t i = 0; i < values.size(); ++i)
        list.SetValue(static_cast<std::uint16_t>(i + 1), values[i]);

    TMemoryStream memory;
    saveTo(memory, list);
    TKPropertyList loaded;
    loadFrom(memory, loaded);
    ASSERT_EQ(loaded.Count(), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TKProperty* p = loaded.Find(static_cast<std::uint16_t>(i + 1), false);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->Value, values[i]) << i;
    }
    // The position ending at the size shows the loader read the whole record and nothing more.
    EXPECT_EQ(memory.Position(), memory.Size());
}

TEST(KPropertyList, RefusesToWriteAValueTheEncodingCannotCarry)
{
    TKPropertyList list;
    // A single-precision value has no tag in the record format, so the save throws EStreamError
    // with this message.
    list.SetValue(1, TVariant::Unsupported(varSingle));
    TMemoryStream memory;
    try {
        saveTo(memory, list);
        FAIL() << "no exception";
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Unsupported variant value");
    }
}

TEST(KPropertyList, LoadingAddsToWhatIsThereAndSortsOnce)
{
    // Written out of id order on purpose: the loader adds inside one bulk update.
    TMemoryStream memory;
    {
        TDataStream data(memory);
        data.WriteWord(2);
        data.WriteWord(9);
        data.WriteVariant(TVariant::Integer(90));
        data.WriteWord(4);
        data.WriteVariant(TVariant::Boolean(false));
    }
    TKPropertyList list;
    list.SetInteger(6, 60);
    loadFrom(memory, list);
    // The 6 that was already there stays, and the loaded 9 and 4 end up around it after one sort
    // when the update closes.
    EXPECT_EQ(ids(list), (std::vector<std::uint16_t> { 4, 6, 9 }));
    EXPECT_EQ(list.GetInteger(9, 0), 90);
    EXPECT_FALSE(list.Items().IsUpdating());
}

TEST(KPropertyList, ATruncatedRecordFailsAndLeavesAUsableList)
{
    TMemoryStream memory;
    {
        TDataStream data(memory);
        // The count promises 3 properties, but only the pair for 8 is whole; the second has a
        // value tag with no value bytes, so the read throws.
        data.WriteWord(3);
        data.WriteWord(8);
        data.WriteVariant(TVariant::Integer(1));
        data.WriteWord(2);
        data.WriteWord(varInteger);
    }
    TKPropertyList list;
    EXPECT_THROW(loadFrom(memory, list), EReadError);
    EXPECT_FALSE(list.Items().IsUpdating());
    list.SetInteger(5, 50);
    // The property read before the failure stays, and because the update was closed, a later set
    // still sorts.
    EXPECT_EQ(ids(list), (std::vector<std::uint16_t> { 5, 8 }));
}

TEST(KPropertyList, AssignMakesAnIndependentCopy)
{
    TKPropertyList source;
    source.SetInteger(7, 1440);
    source.SetString(3, "Arial,10");
    TKPropertyList copy;
    copy.SetBool(99, true);
    // Assign replaces the existing content: id 99 is gone afterwards.
    copy.Assign(source);
    EXPECT_EQ(ids(copy), (std::vector<std::uint16_t> { 3, 7 }));
    copy.SetInteger(7, 720);
    EXPECT_EQ(source.GetInteger(7, 0), 1440);
    // Different pointers show that Assign copies each property instead of sharing it.
    EXPECT_NE(copy.Find(3, false), source.Find(3, false));
    // Assigning a list to itself keeps both properties instead of clearing them.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 2);
}
