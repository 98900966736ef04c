/*
 * Converts between Windows-1252 bytes and Unicode. toUnicode reads the fixed table for 0x80..0x9F
 * and passes every other byte through as its own code point. fromUnicode passes the same ranges
 * straight back and binary-searches a sorted inverse of that table, built at compile time, for
 * everything else. The UTF-8 and UTF-32 conversions are loops over these two, with appendUtf8
 * doing the encoding and fromUtf8 its own decoding; fromUtf8Exactly checks a conversion by running
 * it back.
 */
#include "util/Cp1252.h"

#include <algorithm>
#include <array>

namespace vesk::cp1252 {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
// clang-format off
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

struct HighByte {
    char32_t codePoint;
    int byte;
};

// kHighControls the other way round, ordered by code point.
constexpr auto kHighBytes = [] {
    std::array<HighByte, kHighControls.size()> table {};
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        table[i] = { kHighControls[i], static_cast<int>(0x80 + i) };
    std::sort(table.begin(), table.end(),
        [](const HighByte& a, const HighByte& b) { return a.codePoint < b.codePoint; });
    return table;
}();

} // namespace

char32_t toUnicode(unsigned char byte) noexcept
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

int fromUnicode(char32_t codePoint) noexcept
{
    // Below 0x80 and from 0xA0 to 0xFF a code point is its own byte, so only other values reach
    // the search; a value in 0x80..0x9F is found only where the table holds it.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    // Plain text of a note body in another script asks this for every character.
    const auto found = std::lower_bound(kHighBytes.begin(), kHighBytes.end(), codePoint,
        [](const HighByte& entry, char32_t wanted) { return entry.codePoint < wanted; });
    return found != kHighBytes.end() && found->codePoint == codePoint ? found->byte : -1;
}

char fromUnicodeOrQuestionMark(char32_t codePoint) noexcept
{
    const int byte = fromUnicode(codePoint);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

void appendUtf8(std::string& out, char32_t cp)
{
    // One to four bytes are picked by range; 0xE9, for example, is below 0x800 and gives 0xC0 | 3
    // = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    // Only a lower bound: each byte becomes one to three UTF-8 bytes.
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        appendUtf8(out, toUnicode(b));
    return out;
}

std::string fromUtf8(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        // The length comes from the lead byte, and is 0 for a continuation byte or a byte from
        // 0xF8 up.
        std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6         ? 2
            : (lead >> 4) == 0xE         ? 3
            : (lead >> 3) == 0x1E        ? 4
                                         : 0;
        // A bad lead, or a sequence cut off by the end of the text, costs one '?' and one byte, so
        // the bytes after it are read again as leads.
        if (length == 0 || i + length > in.size()) {
            out += '?';
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three and
        // 0x07 for four; each continuation byte then adds six bits.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(in[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        const int byte = fromUnicode(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += length;
    }
    return out;
}

std::optional<std::string> fromUtf8Exactly(std::string_view utf8)
{
    std::string bytes = fromUtf8(utf8);
    // Both a character without a byte and a malformed sequence come back as '?', so the trip back
    // differs from the text given exactly when one of them was there.
    if (toUtf8(bytes) != utf8)
        return std::nullopt;
    return bytes;
}

std::u32string toUtf32(std::string_view bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes)
        out += toUnicode(byte);
    return out;
}

std::string fromUtf32(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += fromUnicodeOrQuestionMark(c);
    return out;
}

} // namespace vesk::cp1252
