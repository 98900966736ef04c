/*
 * Provides character tests, case mapping, 1-based text scanners and a few path and bit helpers for
 * text in Windows-1252. The case tables are built once, on first use, by mapping each byte to
 * Unicode, changing its case with ICU and mapping back; UpCase, LoCase, IsLetter and
 * ContainsLowerCased all read these tables. The scanners share checkPosition, more and at, which
 * treat positions as 1-based, and each scanner moves the caller's position past what it read.
 * HexToInt is both a public call and the last step of ParseHexInteger.
 */
#include "util/BaseUtil.h"

#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unicode/uchar.h>

namespace vesk {

namespace {

// Case mapping of the code page through Unicode; a letter whose other case has no byte in
// Windows-1252 (µ, ß) keeps its byte.
struct CaseTables {
    // Indexed by the byte's unsigned value, 0 to 255.
    std::array<char, 256> upper;
    std::array<char, 256> lower;

    CaseTables()
    {
        // Example: byte 0x61 maps to U+0061, whose upper case U+0041 maps back to byte 0x41; when
        // fromUnicode returns a negative value, the byte maps to itself.
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t code = cp1252::toUnicode(static_cast<unsigned char>(byte));
            const int up = cp1252::fromUnicode(static_cast<char32_t>(u_toupper(static_cast<UChar32>(code))));
            const int low = cp1252::fromUnicode(static_cast<char32_t>(u_tolower(static_cast<UChar32>(code))));
            upper[byte] = static_cast<char>(up < 0 ? byte : up);
            lower[byte] = static_cast<char>(low < 0 ? byte : low);
        }
    }
};

const CaseTables& caseTables()
{
    // Built on the first call; C++ makes the initialisation of a static local thread-safe.
    static const CaseTables tables;
    return tables;
}

void checkPosition(int position)
{
    VESK_ASSERT("BaseUtil", position >= 1);
}

bool more(std::string_view text, int position)
{
    // Positions are 1-based, so a position equal to the size is still the last character.
    return position <= static_cast<int>(text.size());
}

char at(std::string_view text, int position)
{
    // Turns the 1-based position into a 0-based index; callers check more first.
    return text[static_cast<std::size_t>(position - 1)];
}

[[noreturn]] void fullPathFailed()
{
    throw Exception("GetFullPathName failed");
}

} // namespace

bool IsWhite(char c)
{
    // Vertical tab (11) is not counted as white.
    return c == 8 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsLetter(char c)
{
    // A byte counts as a letter only if at least one table changes it, so a letter that maps to
    // itself both ways is not one.
    return UpCase(c) != c || LoCase(c) != c;
}

bool IsAlphaNumeric(char c)
{
    return IsLetter(c) || IsDigit(c);
}

char UpCase(char c)
{
    return caseTables().upper[static_cast<unsigned char>(c)];
}

char LoCase(char c)
{
    return caseTables().lower[static_cast<unsigned char>(c)];
}

bool ContainsLowerCased(std::string_view text, std::string_view lowerPattern)
{
    // This also keeps the unsigned subtraction below from wrapping.
    if (lowerPattern.size() > text.size())
        return false;
    const std::array<char, 256>& lower = caseTables().lower;
    const auto folded = [&](char c) { return lower[static_cast<unsigned char>(c)]; };
    // Example: a text of 5 bytes and a pattern of 2 try starts 0 to 3.
    const std::size_t lastStart = text.size() - lowerPattern.size();
    // An empty pattern matches at start 0 because i already equals its size, even in an empty
    // text.
    for (std::size_t start = 0; start <= lastStart; ++start) {
        std::size_t i = 0;
        while (i < lowerPattern.size() && folded(text[start + i]) == lowerPattern[i])
            ++i;
        if (i == lowerPattern.size())
            return true;
    }
    return false;
}

void SkipWhite(std::string_view text, int& position)
{
    checkPosition(position);
    while (more(text, position) && IsWhite(at(text, position)))
        ++position;
}

std::int32_t ParseInteger(std::string_view text, int& position)
{
    SkipWhite(text, position);
    // start is the first character after the blanks, so the error cases below leave position
    // there.
    const int start = position;
    if (more(text, position) && (at(text, position) == '+' || at(text, position) == '-'))
        ++position;
    while (more(text, position) && IsDigit(at(text, position)))
        ++position;
    if (position == start)
        throw EConvertError("No integer available");

    // Example: " +42" from position 1 skips to 2, takes "+42", returns 42 and leaves position at
    // 5.
    const std::string_view taken = text.substr(start - 1, position - start);
    // from_chars does not accept a leading '+', though it accepts '-'; a lone "+" leaves nothing
    // and fails below.
    const std::string_view digits = taken.front() == '+' ? taken.substr(1) : taken;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An overflow fails as result_out_of_range; position is then already past the digits.
    if (error != std::errc() || end != digits.data() + digits.size())
        throw EConvertError("'" + std::string(taken) + "' is not a valid integer value");
    return value;
}

std::int32_t ParseHexInteger(std::string_view text, int& position)
{
    SkipWhite(text, position);
    const int start = position;
    if (more(text, position) && at(text, position) == '$')
        ++position;
    const int digitsStart = position;
    while (more(text, position) && IsHexDigit(at(text, position)))
        ++position;
    // position goes back to just after the blanks, before any "$", so the blanks stay skipped.
    if (position == digitsStart) {
        position = start;
        throw EConvertError("No integer available");
    }
    // The taken text may start with "$", which HexToInt strips; example: "$1F" gives 31.
    return HexToInt(text.substr(start - 1, position - start));
}

std::int32_t HexToInt(std::string_view text)
{
    if (!text.empty() && text.front() == '$')
        text.remove_prefix(1);
    std::uint32_t result = 0;
    for (char c : text) {
        // Upper-casing lets lower-case digits "a" to "f" pass.
        const char digit = UpCase(c);
        std::uint32_t value = 0;
        if (digit >= '0' && digit <= '9')
            value = static_cast<std::uint32_t>(digit - '0');
        else if (digit >= 'A' && digit <= 'F')
            value = static_cast<std::uint32_t>(digit - 'A' + 10);
        else
            throw EConvertError("Invalid hex character");
        // Unsigned arithmetic wraps modulo 2^32 instead of overflowing; "FFFFFFFF" becomes -1
        // after the cast.
        result = result * 16 + value;
    }
    return static_cast<std::int32_t>(result);
}

void ParseWord(std::string_view text, int& position, int maxLength, std::string& word)
{
    word.clear();
    SkipWhite(text, position);
    if (!more(text, position))
        return;
    // maxLength of 0 or less means no limit.
    auto roomLeft = [&] { return maxLength <= 0 || static_cast<int>(word.size()) < maxLength; };
    // A quoted word drops its opening quote; without a closing quote it runs to the end of the
    // text or the limit.
    if (at(text, position) == '"') {
        ++position;
        while (more(text, position) && at(text, position) != '"' && roomLeft())
            word += at(text, position++);
        // Only a closing quote is stepped over: a word cut short by the limit loses nothing.
        if (more(text, position) && at(text, position) == '"')
            ++position;
        return;
    }
    // An unquoted word stops at white space or at the limit; the rest is left for the next call.
    word += at(text, position++);
    while (more(text, position) && !IsWhite(at(text, position)) && roomLeft())
        word += at(text, position++);
}

std::string ExpandPath(const std::string& fileName)
{
    // An empty name and a name holding a NUL byte are both refused.
    if (fileName.empty() || fileName.find('\0') != std::string::npos)
        fullPathFailed();
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
    if (error)
        fullPathFailed();
    // lexically_normal folds "." and ".." without touching the file system; from /home/x, "a/../b"
    // gives /home/x/b.
    std::string result = absolute.lexically_normal().string();
    // Results of PATH_MAX bytes or more are refused.
    if (result.size() >= PATH_MAX)
        fullPathFailed();
    return result;
}

std::string GetTempDir()
{
    const char* fromEnvironment = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so dir is never empty and back() is valid.
    std::string dir = fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool BitTest(std::int32_t value, int bit)
{
    // Masking with 31 takes the bit number modulo 32: bit 33 tests bit 1, and -1 tests bit 31.
    return (static_cast<std::uint32_t>(value) >> (static_cast<unsigned>(bit) & 31u)) & 1u;
}

void BitSet(std::int32_t& value, int bit)
{
    // The shift is done on unsigned values, so setting bit 31 cannot overflow a signed int.
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(value) | (1u << (static_cast<unsigned>(bit) & 31u)));
}

} // namespace vesk
