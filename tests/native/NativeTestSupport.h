#pragma once

// Pieces the native and legacy format tests share (and the format benchmark): crafted byte
// sequences, a fixed time zone, a random notes tree with every kind of content, and a
// comparison of two trees that names the first difference.

#include "core/VeskData.h"
#include "storage/Stream.h"
#include "util/DateTime.h"
#include "util/Variant.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vesk::native_test {

// Little-endian bytes put together field by field, as the file layouts list them.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t value)
    {
        bytes_.push_back(static_cast<char>(value));
        return *this;
    }
    ByteWriter& u16(std::uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
    ByteWriter& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    ByteWriter& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    ByteWriter& u64(std::uint64_t value) { return u32(value & 0xFFFFFFFF).u32(value >> 32); }
    ByteWriter& raw(const std::string& bytes)
    {
        bytes_ += bytes;
        return *this;
    }
    ByteWriter& zeros(std::size_t count)
    {
        bytes_.append(count, '\0');
        return *this;
    }
    // 1-byte length string.
    ByteWriter& shortString(const std::string& text)
    {
        return u8(static_cast<std::uint8_t>(text.size())).raw(text);
    }
    // 4-byte length string.
    ByteWriter& longString(const std::string& text)
    {
        return u32(static_cast<std::uint32_t>(text.size())).raw(text);
    }

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

inline std::string BytesOf(TMemoryStream& stream)
{
    const auto span = stream.Bytes();
    return std::string(reinterpret_cast<const char*>(span.data()), span.size());
}

// A memory stream holding the bytes, positioned at its start.
inline void Fill(TMemoryStream& stream, const std::string& bytes)
{
    stream.Clear();
    stream.WriteBuffer(bytes.data(), bytes.size());
    stream.SetPosition(0);
}

// Runs the scope in a fixed time zone, so that the time stamps of the records, which are local
// times turned into UTC, have known bytes.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> previous_;
};

// A date-time as a file stores it: a whole millisecond that a record can carry exactly.
inline TDateTime RandomStamp(std::mt19937& random)
{
    if (random() % 8 == 0)
        return 0;
    // 1980 to 2040, in 100-nanosecond units since 1601.
    std::uniform_int_distribution<std::int64_t> range(119600064000000000LL, 138534336000000000LL);
    return FileTimeToDateTime(range(random) / 10000 * 10000);
}

inline std::string RandomBytes(std::mt19937& random, std::size_t length, int low, int high)
{
    std::uniform_int_distribution<int> byte(low, high);
    std::string text(length, ' ');
    for (char& c : text)
        c = static_cast<char>(byte(random));
    return text;
}

// Every kind of value the variant encoding carries, empty and null included (a save drops them).
inline TVariant RandomValue(std::mt19937& random)
{
    switch (random() % 10) {
    case 0:
        return TVariant();
    case 1:
        return TVariant::Null();
    case 2:
        return TVariant::Smallint(static_cast<std::int16_t>(random()));
    case 3:
        return TVariant::Integer(static_cast<std::int32_t>(random()));
    case 4:
        return TVariant::Double(std::uniform_real_distribution<double>(-1e12, 1e12)(random));
    case 5:
        return TVariant::Currency(TCurrency { static_cast<std::int64_t>(random()) * 10007 - 3 });
    case 6:
        return TVariant::Date(RandomStamp(random));
    case 7:
        return TVariant::Boolean(random() % 2 == 0);
    case 8:
        return TVariant::Byte(static_cast<std::uint8_t>(random()));
    default:
        return TVariant::String(RandomBytes(random, random() % 40, 1, 255));
    }
}

inline std::string RandomRtf(std::mt19937& random, std::size_t length)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + RandomBytes(random, length, 0x20, 0x7A)
        + "\\par\\'e9\\'fc}";
}

// Fills the note's fields the way a file may hold them: any title bytes (0x80-0xFF included,
// blanks at the ends kept), RTF, plain or empty bodies, any flags and properties of every type.
inline void RandomizeNote(TNote& note, std::mt19937& random)
{
    switch (random() % 4) {
    case 0:
        note.SetText(RandomRtf(random, random() % 300));
        break;
    case 1:
        note.SetText(RandomBytes(random, random() % 200, 1, 255));
        break;
    case 2:
        note.SetText("");
        break;
    default:
        note.SetText(RandomRtf(random, 2000 + random() % 2000));
        break;
    }
    note.SetFlags(static_cast<TNoteFlags>(random() % 32));
    const int properties = static_cast<int>(random() % 5);
    for (int i = 0; i < properties; ++i)
        note.Properties().SetValue(static_cast<std::uint16_t>(random() % 70), RandomValue(random));
    note.SetCreated(RandomStamp(random));
    note.SetModified(RandomStamp(random));
}

inline std::string RandomTitle(std::mt19937& random)
{
    const std::size_t length = random() % 8 == 0 ? MaxTitleLength : random() % 30;
    return RandomBytes(random, length, 0x20, 0xFF);
}

// A tree of about `count` notes below the root, entered through the tree's add operations so
// that they carry ids; every children list takes one of the five orders.
inline void FillRandomTree(TVeskData& data, std::mt19937& random, int count)
{
    std::vector<TNote*> parents { &data.Root() };
    data.Root().GetChildren().SetSortOrder(static_cast<TNoteSortOrder>(random() % 5));
    for (int i = 0; i < count; ++i) {
        TNote* parent = parents[random() % parents.size()];
        auto note = std::make_unique<TNote>(RandomTitle(random));
        RandomizeNote(*note, random);
        TNote* added = note.get();
        data.AddChild(std::move(note), parent);
        if (random() % 3 == 0) {
            added->GetChildren().SetSortOrder(static_cast<TNoteSortOrder>(random() % 5));
            parents.push_back(added);
        }
    }
    RandomizeNote(data.Root(), random);
}

inline std::string DescribeNote(const TNote& note)
{
    return "note " + std::to_string(note.Id()) + " '" + note.Title() + "'";
}

inline std::string PropertiesDifference(const TKPropertyList& a, const TKPropertyList& b)
{
    if (a.Count() != b.Count())
        return "property count " + std::to_string(a.Count()) + " vs " + std::to_string(b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        const TKProperty* pa = a.Items().At(i);
        const TKProperty* pb = b.Items().At(i);
        if (pa->Id != pb->Id || !(pa->Value == pb->Value))
            return "property #" + std::to_string(i) + " (id " + std::to_string(pa->Id) + ")";
    }
    return {};
}

// Empty when the two subtrees hold the same notes in the same order with the same fields;
// otherwise what differs first. Walks without recursion, as trees may be deep.
inline std::string TreeDifference(const TNote& expected, const TNote& actual)
{
    std::vector<std::pair<const TNote*, const TNote*>> pending { { &expected, &actual } };
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const std::string where = DescribeNote(*a) + ": ";
        if (a->Id() != b->Id())
            return where + "id " + std::to_string(b->Id());
        if (a->Title() != b->Title())
            return where + "title '" + b->Title() + "'";
        if (a->Text() != b->Text())
            return where + "text";
        if (a->Flags() != b->Flags())
            return where + "flags " + std::to_string(b->Flags());
        if (a->Created() != b->Created())
            return where + "created " + std::to_string(b->Created());
        if (a->Modified() != b->Modified())
            return where + "modified " + std::to_string(b->Modified());
        if (std::string d = PropertiesDifference(a->Properties(), b->Properties()); !d.empty())
            return where + d;
        if (a->HasChildren() != b->HasChildren())
            return where + "children present or not";
        if (!a->HasChildren())
            continue;
        const TNoteList& la = *a->Children();
        const TNoteList& lb = *b->Children();
        if (la.SortOrder() != lb.SortOrder())
            return where + "sort order " + std::to_string(lb.SortOrder());
        if (la.Count() != lb.Count())
            return where + "child count " + std::to_string(lb.Count());
        for (int i = 0; i < la.Count(); ++i)
            pending.push_back({ la.Items(i), lb.Items(i) });
    }
    return {};
}

} // namespace vesk::native_test
