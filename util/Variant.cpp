/*
 * Implements a tagged value that holds one of a few scalar kinds or a string and converts between
 * them. type_ names the kind and payload_ holds its data. The three integer kinds and currency
 * share an int64 alternative, with currency scaled by 10000, and double and date share a double.
 * Each To method switches on type_, reads the matching alternative and converts directly or
 * through the local parsers and formatters. A failure raises EConvertError naming both types
 * through VarTypeName. varNull, and every type word Unsupported accepts, match no case in any
 * switch, so they always raise.
 */
#include "util/Variant.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vesk {

namespace {

[[noreturn]] void failConversion(std::uint16_t source, std::uint16_t target)
{
    throw EConvertError("Could not convert variant of type (" + VarTypeName(source) + ") into type ("
        + VarTypeName(target) + ")");
}

[[noreturn]] void failOverflow(std::uint16_t source, std::uint16_t target)
{
    throw EConvertError("Overflow while converting variant of type (" + VarTypeName(source) + ") into type ("
        + VarTypeName(target) + ")");
}

std::string_view trimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Decimal or hexadecimal ("$1F", "0x1F") integer text, with an optional sign.
bool parseInteger(std::string_view text, std::int64_t& result)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A negative number may reach 2^63, one past the positive limit. "-9223372036854775808"
    // passes, and 0 - magnitude in unsigned arithmetic then casts to INT64_MIN.
    if (magnitude > limit + (negative ? 1 : 0))
        return false;
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Decimal number text with '.' as separator and an optional exponent; no "INF" or "NAN".
bool parseDouble(std::string_view text, double& result)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Requiring a digit or '.' first keeps out "inf" and "nan", which from_chars would read, and
    // also a second sign.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return false;
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Out-of-range text such as "1e400" makes from_chars report an error, so it is refused rather
    // than read as infinity.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    result = negative ? -magnitude : magnitude;
    return true;
}

bool roundToInt32(double value, std::int32_t& result)
{
    // nearbyint rounds half to even in the default rounding mode, like the platform's Round.
    const double rounded = std::nearbyint(value);
    // The negated test also refuses NaN. 2.5 rounds to 2 and 3.5 to 4.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min()
            && rounded <= std::numeric_limits<std::int32_t>::max()))
        return false;
    result = static_cast<std::int32_t>(rounded);
    return true;
}

// Currency to whole units, half to even.
std::int64_t roundCurrency(std::int64_t scaled)
{
    // Integer division truncates toward zero, so the remainder has the sign of scaled. 35000 gives
    // quotient 3 and remainder 5000, a tie with an odd quotient, so 4. 25000 stays 2, -35000
    // becomes -4, and 15001 is past half and becomes 2.
    std::int64_t quotient = scaled / 10000;
    const std::int64_t remainder = scaled % 10000;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > 10000 || (twice == 10000 && quotient % 2 != 0))
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

// The platform's general float format: 15 significant digits, "E" exponent without '+' or
// leading zeros ("1E20", "1E-5").
std::string formatDouble(double value)
{
    std::array<char, 40> buffer {};
    std::snprintf(buffer.data(), buffer.size(), "%.15G", value);
    std::string text = buffer.data();
    const auto e = text.find('E');
    if (e == std::string::npos)
        return text;
    // %G writes a signed exponent of at least two digits, as in "1E+20" and "1E-05". The '+' is
    // dropped, the '-' kept, and leading zeros removed while one digit always stays.
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        if (exponent.front() == '-')
            sign = "-";
        exponent.erase(0, 1);
    }
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return text.substr(0, e + 1) + sign + exponent;
}

std::string formatCurrency(std::int64_t scaled)
{
    const bool negative = scaled < 0;
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    // Adding 10000 pads the fraction to four digits, then the leading '1' is cut. -12345 gives
    // "-1" and "2345", so "-1.2345". 15000 gives "1.5", and 20000 loses all zeros and gives "2".
    std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

bool formatDate(TDateTime value, std::string& text)
{
    // The platform's own range of dates: 1 January 0001 to 31 December 9999.
    if (!(value > -693594.0 && value < 2958466.0))
        return false;
    using namespace std::chrono;
    // Days count from 30 December 1899 and the fraction is the time of day, taken unsigned for
    // negative values. So -1.25 is 29 December 1899 at 06:00, and 1.5 is "1899-12-31 12:00:00".
    const double wholeDays = std::trunc(value);
    const year_month_day date { sys_days { year { 1899 } / December / 30 }
        + days { static_cast<int>(wholeDays) } };
    auto milliseconds = static_cast<std::int64_t>(std::llround(std::fabs(value - wholeDays) * 86400000.0));
    // Capped so a time that rounds up to a whole day stays at 23:59:59 on the same date.
    milliseconds = std::min<std::int64_t>(milliseconds, 86399999);
    const std::int64_t seconds = milliseconds / 1000;
    std::array<char, 40> buffer {};
    // A time under one second prints the date alone, so 0 gives "1899-12-30".
    if (seconds == 0)
        std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    else
        std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u %02d:%02d:%02d",
            static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    text = buffer.data();
    return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

TVariant::TVariant(std::uint16_t type, Payload payload)
    : type_(type)
    , payload_(std::move(payload))
{
}

TVariant TVariant::Null()
{
    return TVariant(varNull, {});
}
TVariant TVariant::Smallint(std::int16_t value)
{
    // The three integer kinds all store an int64, so each conversion reads one alternative for all
    // of them.
    return TVariant(varSmallint, std::int64_t { value });
}
TVariant TVariant::Integer(std::int32_t value)
{
    return TVariant(varInteger, std::int64_t { value });
}
TVariant TVariant::Double(double value)
{
    return TVariant(varDouble, value);
}
TVariant TVariant::Currency(TCurrency value)
{
    return TVariant(varCurrency, value.Scaled);
}
TVariant TVariant::Date(TDateTime value)
{
    return TVariant(varDate, value);
}
TVariant TVariant::Boolean(bool value)
{
    return TVariant(varBoolean, value);
}
TVariant TVariant::Byte(std::uint8_t value)
{
    return TVariant(varByte, std::int64_t { value });
}
TVariant TVariant::String(std::string value)
{
    return TVariant(varString, std::move(value));
}

TVariant TVariant::Unsupported(std::uint16_t typeWord)
{
    constexpr std::array<std::uint16_t, 10> heldTypes { varEmpty, varNull, varSmallint, varInteger, varDouble,
        varCurrency, varDate, varBoolean, varByte, varString };
    // Only type words the payload cannot hold pass. None of them matches a switch case, so the
    // empty payload is never read.
    VESK_ASSERT("Variant", std::find(heldTypes.begin(), heldTypes.end(), typeWord) == heldTypes.end());
    return TVariant(typeWord, {});
}

std::int32_t TVariant::ToInteger() const
{
    std::int32_t result = 0;
    switch (type_) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varByte:
        return static_cast<std::int32_t>(std::get<std::int64_t>(payload_));
    case varBoolean:
        return std::get<bool>(payload_) ? -1 : 0;
    case varDouble:
    case varDate:
        if (!roundToInt32(std::get<double>(payload_), result))
            failOverflow(type_, varInteger);
        return result;
    case varCurrency: {
        // Rounded half to even first, so a currency of 2.5 gives 2, then checked against 32 bits.
        const std::int64_t whole = roundCurrency(std::get<std::int64_t>(payload_));
        if (whole < std::numeric_limits<std::int32_t>::min()
            || whole > std::numeric_limits<std::int32_t>::max())
            failOverflow(type_, varInteger);
        return static_cast<std::int32_t>(whole);
    }
    case varString: {
        const std::string& text = std::get<std::string>(payload_);
        std::int64_t whole = 0;
        double fraction = 0;
        // Integer text is tried first, so hexadecimal such as "$1F" gives 31. A whole number past
        // 32 bits, like "3000000000", overflows here without trying the double reading. "2.5" and
        // "1e3" fail as integers and round to 2 and 1000.
        if (parseInteger(text, whole)) {
            if (whole < std::numeric_limits<std::int32_t>::min()
                || whole > std::numeric_limits<std::int32_t>::max())
                failOverflow(type_, varInteger);
            return static_cast<std::int32_t>(whole);
        }
        if (!parseDouble(text, fraction))
            failConversion(type_, varInteger);
        if (!roundToInt32(fraction, result))
            failOverflow(type_, varInteger);
        return result;
    }
    default:
        failConversion(type_, varInteger);
    }
}

double TVariant::ToDouble() const
{
    switch (type_) {
    case varEmpty:
        return 0;
    case varSmallint:
    case varInteger:
    case varByte:
        return static_cast<double>(std::get<std::int64_t>(payload_));
    case varBoolean:
        return std::get<bool>(payload_) ? -1 : 0;
    case varDouble:
    case varDate:
        return std::get<double>(payload_);
    case varCurrency:
        // Divides the scaled count by 10000: 12345 gives 1.2345.
        return static_cast<double>(std::get<std::int64_t>(payload_)) / 10000.0;
    case varString: {
        double result = 0;
        // Only decimal text is read here, so "$1F", which ToInteger accepts, raises EConvertError.
        if (!parseDouble(std::get<std::string>(payload_), result))
            failConversion(type_, varDouble);
        return result;
    }
    default:
        failConversion(type_, varDouble);
    }
}

TCurrency TVariant::ToCurrency() const
{
    switch (type_) {
    case varSmallint:
    case varInteger:
    case varByte:
        return TCurrency { std::get<std::int64_t>(payload_) * 10000 };
    case varCurrency:
        return TCurrency { std::get<std::int64_t>(payload_) };
    case varEmpty:
    case varBoolean:
    case varDouble:
    case varDate:
    case varString: {
        const double scaled = std::nearbyint(ToDouble() * 10000.0);
        // 2^63 is exactly representable; anything from there on does not fit.
        if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
            failOverflow(type_, varCurrency);
        return TCurrency { static_cast<std::int64_t>(scaled) };
    }
    default:
        failConversion(type_, varCurrency);
    }
}

bool TVariant::ToBool() const
{
    switch (type_) {
    case varEmpty:
        return false;
    case varSmallint:
    case varInteger:
    case varByte:
    case varCurrency:
        return std::get<std::int64_t>(payload_) != 0;
    case varBoolean:
        return std::get<bool>(payload_);
    case varDouble:
    case varDate:
        return std::get<double>(payload_) != 0;
    case varString: {
        const std::string_view text = trimBlanks(std::get<std::string>(payload_));
        // "true" and "false" in any letter case are checked first. Anything else must be a number,
        // so "yes" raises EConvertError and "0.0" is false.
        if (equalsIgnoringCase(text, "true"))
            return true;
        if (equalsIgnoringCase(text, "false"))
            return false;
        double number = 0;
        if (!parseDouble(text, number))
            failConversion(type_, varBoolean);
        return number != 0;
    }
    default:
        failConversion(type_, varBoolean);
    }
}

std::string TVariant::ToString() const
{
    switch (type_) {
    case varEmpty:
        return {};
    case varSmallint:
    case varInteger:
    case varByte:
        return std::to_string(std::get<std::int64_t>(payload_));
    case varBoolean:
        return std::get<bool>(payload_) ? "True" : "False";
    case varDouble:
        return formatDouble(std::get<double>(payload_));
    case varCurrency:
        return formatCurrency(std::get<std::int64_t>(payload_));
    case varDate: {
        std::string text;
        // Dates outside the range formatDate supports raise EConvertError instead of printing.
        if (!formatDate(std::get<double>(payload_), text))
            failConversion(type_, varString);
        return text;
    }
    case varString:
        return std::get<std::string>(payload_);
    default:
        failConversion(type_, varString);
    }
}

std::string VarTypeName(std::uint16_t typeWord)
{
    static constexpr std::array<const char*, 21> names { "Empty", "Null", "Smallint", "Integer", "Single",
        "Double", "Currency", "Date", "OleStr", "Dispatch", "Error", "Boolean", "Variant", "Unknown",
        "Decimal", nullptr, "ShortInt", "Byte", "Word", "LongWord", "Int64" };
    const std::uint16_t base = typeWord & varTypeMask;
    std::string name;
    // Slot 15 is nullptr, so that code falls through to the hexadecimal form "$000F". Any code
    // past the table except varString does the same.
    if (base < names.size() && names[base] != nullptr) {
        name = names[base];
    } else if (base == varString) {
        name = "String";
    } else {
        std::array<char, 8> buffer {};
        std::snprintf(buffer.data(), buffer.size(), "$%04X", static_cast<unsigned>(base));
        name = buffer.data();
    }
    // The flags are tested separately and added as prefixes with ByRef outermost, giving "ByRef
    // Array " before the base name when both are set.
    if (typeWord & varArray)
        name = "Array " + name;
    if (typeWord & varByRef)
        name = "ByRef " + name;
    return name;
}

} // namespace vesk
