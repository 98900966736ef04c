#pragma once

#include <cstdint>
#include <string>
#include <variant>

// The tagged value of property lists and of the variant encoding of data streams. It carries the
// platform's variant type word, so that values of types this program never creates (a wide
// string, a reference, an array ...) can still be represented and refused by whoever stores them.
namespace vesk {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// A fixed-point amount: the stored integer is the value times 10000.
struct TCurrency {
    std::int64_t Scaled = 0;
    friend bool operator==(const TCurrency&, const TCurrency&) = default;
};

// Type words, as the platform numbers them.
inline constexpr std::uint16_t varEmpty = 0x0000;
inline constexpr std::uint16_t varNull = 0x0001;
inline constexpr std::uint16_t varSmallint = 0x0002;
inline constexpr std::uint16_t varInteger = 0x0003;
inline constexpr std::uint16_t varSingle = 0x0004;
inline constexpr std::uint16_t varDouble = 0x0005;
inline constexpr std::uint16_t varCurrency = 0x0006;
inline constexpr std::uint16_t varDate = 0x0007;
inline constexpr std::uint16_t varOleStr = 0x0008;
inline constexpr std::uint16_t varDispatch = 0x0009;
inline constexpr std::uint16_t varError = 0x000A;
inline constexpr std::uint16_t varBoolean = 0x000B;
inline constexpr std::uint16_t varVariant = 0x000C;
inline constexpr std::uint16_t varUnknown = 0x000D;
inline constexpr std::uint16_t varByte = 0x0011;
inline constexpr std::uint16_t varString = 0x0100;
inline constexpr std::uint16_t varTypeMask = 0x0FFF;
inline constexpr std::uint16_t varArray = 0x2000;
inline constexpr std::uint16_t varByRef = 0x4000;

// Conversions follow the platform's variant rules:
// - empty converts to 0, "" and false; null refuses every conversion (EConvertError), as the
//   platform does with strict null conversion;
// - text converts to a number when it holds one (surrounding blanks allowed, '.' as the decimal
//   separator, "$1F" or "0x1F" hexadecimal for integers); text that is not a number raises
//   EConvertError; text converts to a Boolean as "True"/"False" in any letter case or as a number;
// - true converts to the number -1, as the platform's Boolean variants do;
// - numbers convert to text the way the platform formats them ("1.5", "1E20", "True");
//   dates become "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" rather than the locale's format, so the
//   result never depends on the machine;
// - a fraction converts to an integer by rounding half to even; out of range raises
//   EConvertError.
// A value of an unsupported type refuses every conversion.
class TVariant {
public:
    TVariant() = default;

    static TVariant Null();
    static TVariant Smallint(std::int16_t value);
    static TVariant Integer(std::int32_t value);
    static TVariant Double(double value);
    static TVariant Currency(TCurrency value);
    static TVariant Date(TDateTime value);
    static TVariant Boolean(bool value);
    static TVariant Byte(std::uint8_t value);
    static TVariant String(std::string value);
    // A value of a type that this program cannot hold: only its type word is kept. The type word
    // must not be one of the plain types above.
    static TVariant Unsupported(std::uint16_t typeWord);

    std::uint16_t VarType() const noexcept { return type_; }
    bool IsEmpty() const noexcept { return type_ == varEmpty; }
    bool IsNull() const noexcept { return type_ == varNull; }

    std::int32_t ToInteger() const;
    double ToDouble() const;
    TCurrency ToCurrency() const;
    bool ToBool() const;
    std::string ToString() const;

    // Same type word and same value; unlike the platform's comparison, 1 and "1" differ.
    friend bool operator==(const TVariant&, const TVariant&) = default;

private:
    using Payload = std::variant<std::monostate, std::int64_t, double, bool, std::string>;

    TVariant(std::uint16_t type, Payload payload);

    std::uint16_t type_ = varEmpty;
    // Integers of every width and currency keep an int64, doubles and dates a double.
    Payload payload_;
};

// The platform's name of a type word, as in "Could not convert variant of type (String) ...".
std::string VarTypeName(std::uint16_t typeWord);

} // namespace vesk
