#pragma once

#include "storage/FilterStream.h"
#include "util/Variant.h"

#include <cstdint>
#include <string>

namespace vesk {

// Typed values in a fixed little-endian encoding without alignment or padding: the encoding of
// every record of the binary formats. Every reader fails with EReadError "Stream read error"
// when the stream ends inside its value; the string readers empty their result first, so a
// failed read never leaves the previous value behind.
class TDataStream : public TFilterStream {
public:
    explicit TDataStream(TStream& stream);

    virtual void WriteByte(std::uint8_t value);
    virtual void WriteWord(std::uint16_t value);
    virtual void WriteInteger(std::int32_t value);
    // 1-byte length; ERangeError "String length >255" before anything is written.
    virtual void WriteString(const std::string& value);
    // 2-byte length; ERangeError "String length >65535" before anything is written.
    virtual void WriteWordString(const std::string& value);
    // 4-byte length, then the characters.
    virtual void WriteLongString(const std::string& value);
    // 4-byte count of the characters plus a terminating 0 byte, then both.
    virtual void WritePChar(const std::string& value);
    virtual void WriteDateTime(TDateTime value);
    virtual void WriteBoolean(bool value);
    // A 64-bit Windows file time as two 32-bit halves, low half first.
    virtual void WriteFileTime(std::int64_t value);
    virtual void WriteSingle(float value);
    virtual void WriteDouble(double value);
    // 2-byte type word, then the payload. The type word is written before the type is checked.
    virtual void WriteVariant(const TVariant& value);
    virtual void WriteCurrency(TCurrency value);

    virtual std::uint8_t ReadByte();
    virtual std::uint16_t ReadWord();
    virtual std::int32_t ReadInteger();
    virtual void ReadString(std::string& value);
    virtual void ReadWordString(std::string& value);
    // A length of 0 or less gives the empty string and reads nothing more.
    virtual void ReadLongString(std::string& value);
    // The count includes the terminator, which is dropped; a count of 0 or less gives "".
    virtual void ReadPChar(std::string& value);
    // Up to the first 0 byte, which is consumed.
    virtual void ReadCString(std::string& value);
    virtual TDateTime ReadDateTime();
    // Any nonzero byte is true.
    virtual bool ReadBoolean();
    virtual void ReadFileTime(std::int64_t& value);
    virtual float ReadSingle();
    virtual double ReadDouble();
    // The type word read becomes the type of the result.
    virtual void ReadVariant(TVariant& value);
    virtual TCurrency ReadCurrency();

private:
    // Appends count bytes to value in pieces, so that a damaged length claiming gigabytes
    // fails at the end of the stream instead of reserving the memory up front.
    void ReadChars(std::string& value, std::uint64_t count);
};

} // namespace vesk
