/*
 * Reads and writes typed values in little-endian byte order over the stream that TFilterStream
 * wraps, with no alignment or padding between them. Each fixed-width value passes through
 * writeLittleEndian or readLittleEndian. Strings carry a 1-, 2- or 4-byte length ahead of their
 * characters, and a variant carries a 2-byte type word ahead of its payload. Every string reader
 * clears its result and then gets its characters through ReadChars, which grows the string in
 * bounded pieces. Writers check a string's length before writing any of it.
 */
#include "storage/DataStream.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace vesk {

namespace {

// Stores the low Width bytes of value, least significant first: for Width 2, 0x1234 becomes the
// bytes 34 12, and any higher bits are dropped.
template <std::size_t Width> void writeLittleEndian(TStream& stream, std::uint64_t value)
{
    std::array<std::uint8_t, Width> bytes;
    for (std::size_t i = 0; i < Width; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    stream.WriteBuffer(bytes.data(), Width);
}

// The inverse of writeLittleEndian: byte i lands at bit 8*i, so 34 12 gives 0x1234. Bytes beyond
// Width stay 0 in the result.
template <std::size_t Width> std::uint64_t readLittleEndian(TStream& stream)
{
    std::array<std::uint8_t, Width> bytes;
    stream.ReadBuffer(bytes.data(), Width);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < Width; ++i)
        value |= std::uint64_t { bytes[i] } << (8 * i);
    return value;
}

void writeLength(TStream& stream, std::size_t length)
{
    // The longest string a signed 4-byte length can announce.
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw ERangeError("String length >2147483647");
    // The length has just been checked against INT32_MAX, so the four low bytes hold all of it.
    writeLittleEndian<4>(stream, length);
}

// Pointers and arrays are refused before the type itself is looked at.
void checkVariantFlags(std::uint16_t type)
{
    if (type & varByRef)
        throw EStreamError("Pointer variants unsupported");
    if (type & varArray)
        throw EStreamError("Variant arrays unsupported");
}

// Being [[noreturn]] lets the default branches of both variant switches end without a break or a
// return value.
[[noreturn]] void failVariantType()
{
    throw EStreamError("Unsupported variant value");
}

} // namespace

TDataStream::TDataStream(TStream& stream)
    : TFilterStream(stream)
{
}

void TDataStream::WriteByte(std::uint8_t value)
{
    // A single byte has no byte order, so it goes straight to the buffer.
    WriteBuffer(&value, 1);
}

void TDataStream::WriteWord(std::uint16_t value)
{
    writeLittleEndian<2>(*this, value);
}

void TDataStream::WriteInteger(std::int32_t value)
{
    // Goes through uint32 so a negative value is written in two's complement: -1 becomes FF FF FF
    // FF.
    writeLittleEndian<4>(*this, static_cast<std::uint32_t>(value));
}

void TDataStream::WriteString(const std::string& value)
{
    if (value.size() > 255)
        throw ERangeError("String length >255");
    WriteByte(static_cast<std::uint8_t>(value.size()));
    WriteBuffer(value.data(), value.size());
}

void TDataStream::WriteWordString(const std::string& value)
{
    if (value.size() > 65535)
        throw ERangeError("String length >65535");
    WriteWord(static_cast<std::uint16_t>(value.size()));
    WriteBuffer(value.data(), value.size());
}

void TDataStream::WriteLongString(const std::string& value)
{
    writeLength(*this, value.size());
    WriteBuffer(value.data(), value.size());
}

void TDataStream::WritePChar(const std::string& value)
{
    // The stored count is size + 1 to include the terminator, so a size of INT32_MAX would already
    // overflow the signed count. That is why this check uses >= where writeLength uses >.
    if (value.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw ERangeError("String length >2147483646");
    writeLittleEndian<4>(*this, value.size() + 1);
    // c_str() supplies the terminating 0 byte, which is why size + 1 bytes can be written.
    WriteBuffer(value.c_str(), value.size() + 1);
}

void TDataStream::WriteDateTime(TDateTime value)
{
    WriteDouble(value);
}

void TDataStream::WriteBoolean(bool value)
{
    WriteByte(value ? 1 : 0);
}

void TDataStream::WriteFileTime(std::int64_t value)
{
    // For example, 0x0000000100000002 is written as 02 00 00 00 and then 01 00 00 00.
    const auto bits = static_cast<std::uint64_t>(value);
    WriteInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    WriteInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

void TDataStream::WriteSingle(float value)
{
    // bit_cast keeps the exact bit pattern of the float instead of converting its value to an
    // integer.
    writeLittleEndian<4>(*this, std::bit_cast<std::uint32_t>(value));
}

void TDataStream::WriteDouble(double value)
{
    writeLittleEndian<8>(*this, std::bit_cast<std::uint64_t>(value));
}

void TDataStream::WriteVariant(const TVariant& value)
{
    const std::uint16_t type = value.VarType();
    WriteWord(type);
    checkVariantFlags(type);
    // Only the exact type words of the encoding are accepted: one with the unused bits 0x1000 or
    // 0x8000 set would come back as a variant of a type that nothing can use.
    switch (type) {
    case varEmpty:
    case varNull:
        break;
    case varSmallint:
        // Only the low 16 bits of the integer are kept; ReadVariant restores the sign through
        // int16.
        WriteWord(static_cast<std::uint16_t>(value.ToInteger()));
        break;
    case varInteger:
        WriteInteger(value.ToInteger());
        break;
    case varDouble:
        WriteDouble(value.ToDouble());
        break;
    case varCurrency:
        WriteCurrency(value.ToCurrency());
        break;
    case varDate:
        WriteDateTime(value.ToDouble());
        break;
    case varBoolean:
        WriteBoolean(value.ToBool());
        break;
    case varByte:
        WriteByte(static_cast<std::uint8_t>(value.ToInteger()));
        break;
    case varString:
        WriteLongString(value.ToString());
        break;
    default:
        failVariantType();
    }
}

void TDataStream::WriteCurrency(TCurrency value)
{
    // Stores the scaled 64-bit integer unchanged, so no rounding happens on the way.
    writeLittleEndian<8>(*this, static_cast<std::uint64_t>(value.Scaled));
}

std::uint8_t TDataStream::ReadByte()
{
    std::uint8_t value = 0;
    ReadBuffer(&value, 1);
    return value;
}

std::uint16_t TDataStream::ReadWord()
{
    return static_cast<std::uint16_t>(readLittleEndian<2>(*this));
}

std::int32_t TDataStream::ReadInteger()
{
    // The reverse of WriteInteger: FF FF FF FF gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readLittleEndian<4>(*this)));
}

void TDataStream::ReadString(std::string& value)
{
    value.clear();
    ReadChars(value, ReadByte());
}

void TDataStream::ReadWordString(std::string& value)
{
    value.clear();
    ReadChars(value, ReadWord());
}

void TDataStream::ReadLongString(std::string& value)
{
    value.clear();
    const std::int32_t length = ReadInteger();
    // The signed length is checked first, because converting a negative one to uint64 would ask
    // for nearly 2^64 bytes.
    if (length > 0)
        ReadChars(value, static_cast<std::uint64_t>(length));
}

void TDataStream::ReadPChar(std::string& value)
{
    value.clear();
    const std::int32_t count = ReadInteger();
    if (count <= 0)
        return;
    ReadChars(value, static_cast<std::uint64_t>(count));
    // Removes the terminator that count includes. Because count > 0 and ReadChars either appends
    // count bytes or throws, value is never empty here.
    value.pop_back();
}

void TDataStream::ReadCString(std::string& value)
{
    value.clear();
    for (std::uint8_t byte = ReadByte(); byte != 0; byte = ReadByte())
        value.push_back(static_cast<char>(byte));
}

TDateTime TDataStream::ReadDateTime()
{
    return ReadDouble();
}

bool TDataStream::ReadBoolean()
{
    return ReadByte() != 0;
}

void TDataStream::ReadFileTime(std::int64_t& value)
{
    const auto low = static_cast<std::uint32_t>(ReadInteger());
    const auto high = static_cast<std::uint32_t>(ReadInteger());
    // The halves arrive low first, mirroring WriteFileTime.
    value = static_cast<std::int64_t>(std::uint64_t { high } << 32 | low);
}

float TDataStream::ReadSingle()
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(readLittleEndian<4>(*this)));
}

double TDataStream::ReadDouble()
{
    return std::bit_cast<double>(readLittleEndian<8>(*this));
}

void TDataStream::ReadVariant(TVariant& value)
{
    // Reset first, so that a failed read or an unsupported type word leaves an empty variant
    // instead of the previous value.
    value = TVariant();
    const std::uint16_t type = ReadWord();
    checkVariantFlags(type);
    switch (type) {
    case varEmpty:
        break;
    case varNull:
        value = TVariant::Null();
        break;
    case varSmallint:
        // The sign is restored through int16, so a stored FFFF becomes -1.
        value = TVariant::Smallint(static_cast<std::int16_t>(ReadWord()));
        break;
    case varInteger:
        value = TVariant::Integer(ReadInteger());
        break;
    case varDouble:
        value = TVariant::Double(ReadDouble());
        break;
    case varCurrency:
        value = TVariant::Currency(ReadCurrency());
        break;
    case varDate:
        value = TVariant::Date(ReadDateTime());
        break;
    case varBoolean:
        value = TVariant::Boolean(ReadBoolean());
        break;
    case varByte:
        value = TVariant::Byte(ReadByte());
        break;
    case varString: {
        std::string text;
        ReadLongString(text);
        value = TVariant::String(std::move(text));
        break;
    }
    default:
        failVariantType();
    }
}

TCurrency TDataStream::ReadCurrency()
{
    return TCurrency { static_cast<std::int64_t>(readLittleEndian<8>(*this)) };
}

void TDataStream::ReadChars(std::string& value, std::uint64_t count)
{
    constexpr std::uint64_t pieceSize = 65536;
    while (count > 0) {
        // Example: a count of 100000 reads a piece of 65536 bytes and then one of 34464. The
        // string therefore grows only as data actually arrives.
        const auto piece = static_cast<std::size_t>(std::min(count, pieceSize));
        const std::size_t start = value.size();
        value.resize(start + piece);
        std::size_t moved = 0;
        while (moved < piece) {
            // Read may return fewer bytes than asked for, so the inner loop keeps asking until the
            // piece is full.
            const std::size_t got = Read(value.data() + start + moved, piece - moved);
            if (got == 0) {
                // The unfilled tail is cut off before throwing, so value holds only the bytes that
                // were actually read.
                value.resize(start + moved);
                throw EReadError("Stream read error");
            }
            moved += got;
        }
        count -= piece;
    }
}

} // namespace vesk
