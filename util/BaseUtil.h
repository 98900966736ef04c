#pragma once

// The common routines every layer uses. The larger pieces have their own files, included here so
// that one include brings the whole unit.
#include "util/AppInfo.h"
#include "util/DateFormat.h"
#include "util/DatePicture.h"
#include "util/DateTime.h"
#include "util/KProgress.h"
#include "util/LocaleInfo.h"
#include "util/MeasureUnit.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Characters are Windows-1252 bytes; letters and case follow that code page whatever the
// process's locale is.
bool IsWhite(char c); // backspace, tab, line feed, form feed, carriage return, blank
bool IsDigit(char c);
bool IsHexDigit(char c);
// The value of a hexadecimal digit; -1 for any other character. Inline: readers of RTF ask it
// for every escaped byte.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
bool IsLetter(char c); // changes under upper or lower casing
bool IsAlphaNumeric(char c);
char UpCase(char c);
char LoCase(char c);
// Whether the text, with every character lower-cased by LoCase, holds the pattern; the pattern
// comes lower-cased already, so that a walk over many texts folds it once and copies no text.
// An empty pattern is found in every text.
bool ContainsLowerCased(std::string_view text, std::string_view lowerPattern);

// Scanners: positions are 1-based, at least 1, and move past what was read.
void SkipWhite(std::string_view text, int& position);

// Optional blanks, one optional sign, digits. No sign and no digit raises EConvertError
// "No integer available"; a lone sign or a value outside 32 bits raises EConvertError
// "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text, int& position);

// Optional blanks, one optional "$", hexadecimal digits (none: "No integer available").
std::int32_t ParseHexInteger(std::string_view text, int& position);

// Hexadecimal digits, optionally after one leading "$"; 32 bits, wrapping. Anything else raises
// EConvertError "Invalid hex character". The empty text gives 0.
std::int32_t HexToInt(std::string_view text);

// A blank-separated word, or the text between double quotes, at most maxLength characters
// (0: no limit). Empty at the end of the text.
void ParseWord(std::string_view text, int& position, int maxLength, std::string& word);

// An absolute, normalised path; the file need not exist. Raises Exception
// "GetFullPathName failed" when there is none (empty name, no working folder, too long).
std::string ExpandPath(const std::string& fileName);

// TMPDIR, or /tmp; always ending in "/".
std::string GetTempDir();

bool StartsWith(std::string_view text, std::string_view prefix);

// The bit number is taken modulo 32.
bool BitTest(std::int32_t value, int bit);
void BitSet(std::int32_t& value, int bit);

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Inclusive bounds.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

constexpr std::int32_t RectWidth(const TRect& r)
{
    return r.Right - r.Left + 1;
}
constexpr std::int32_t RectHeight(const TRect& r)
{
    return r.Bottom - r.Top + 1;
}
constexpr TPoint MakePoint(std::int32_t x, std::int32_t y)
{
    return { x, y };
}
constexpr std::int32_t Max(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}

} // namespace vesk
