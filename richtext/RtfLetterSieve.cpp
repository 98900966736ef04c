#include "richtext/RtfLetterSieve.h"

#include "richtext/CodePageDecoder.h"
#include "util/BaseUtil.h"
#include "util/Cp1252.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiAlphaNumeric(unsigned char c)
{
    return isLetter(static_cast<char>(c)) || isDigit(static_cast<char>(c));
}

// The double-byte code pages of the \fcharset values: a byte from 0x80 on starts a character
// that is never ASCII, and an ASCII byte stands for itself.
constexpr int kDoubleByteCodePages[] = { 932, 936, 949, 950 };
// The single-byte code pages a document reaches without naming one by number: \ansi, \mac, \pc,
// \pca and the \fcharset values.
constexpr int kSingleByteCodePages[] = { 1252, 10000, 437, 850, 1250, 1251, 1253, 1254, 1255, 1256, 1257,
    1258, 874, kSymbolFaceCodePage, kPrivateSymbolCodePage };

// Whether no byte of the page but the letter or digit itself becomes that letter or digit in
// the plain text.
bool keepsLettersApart(const CodePageDecoder::ByteTable& table)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = table[static_cast<std::size_t>(byte)];
        const auto plain = static_cast<unsigned char>(
            c < 0x80 ? static_cast<char>(c) : cp1252::fromUnicodeOrQuestionMark(c));
        if (isAsciiAlphaNumeric(plain) && plain != byte)
            return false;
    }
    return true;
}

struct TrustedCodePages {
    std::set<int> pages;
    // Whether every page a document reaches without naming it is among them.
    bool implicitOnesTrusted = true;

    TrustedCodePages()
    {
        CodePageDecoder decoder;
        for (int page : kSingleByteCodePages) {
            const CodePageDecoder::ByteTable* table = decoder.byteTable(page);
            if (table && keepsLettersApart(*table))
                pages.insert(page);
            else
                implicitOnesTrusted = false;
        }
        pages.insert(std::begin(kDoubleByteCodePages), std::end(kDoubleByteCodePages));
    }
};

const TrustedCodePages& trustedCodePages()
{
    static const TrustedCodePages trusted;
    return trusted;
}

// Whether an escape (\' or \u) or a code page (\ansicpg, \cpg) may begin at the byte.
bool MayBeginEscapeOrCodePage(std::string_view rtf, std::size_t at)
{
    const auto next = [&](std::size_t ahead) { return at + ahead < rtf.size() ? rtf[at + ahead] : '\0'; };
    return (rtf[at] == '\\' && (next(1) == '\'' || next(1) == 'u'))
        || (rtf[at] == 'c' && next(1) == 'p' && next(2) == 'g');
}

// Calls found with every place MayBeginEscapeOrCodePage holds for, in order. Backslashes are
// everywhere in RTF and these places few, so the bytes are compared many at a step.
template <class Found> void ForEachEscapeOrCodePage(std::string_view rtf, Found found)
{
    std::size_t at = 0;
#if defined(__SSE2__)
    const auto load = [&](std::size_t from) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rtf.data() + from));
    };
    for (; at + 18 <= rtf.size(); at += 16) {
        const __m128i here = load(at);
        const __m128i next = load(at + 1);
        const __m128i escape = _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('\\')),
            _mm_or_si128(
                _mm_cmpeq_epi8(next, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(next, _mm_set1_epi8('u'))));
        const __m128i codePage = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('c')), _mm_cmpeq_epi8(next, _mm_set1_epi8('p'))),
            _mm_cmpeq_epi8(load(at + 2), _mm_set1_epi8('g')));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(escape, codePage))); mask != 0;
             mask &= mask - 1)
            found(at + static_cast<std::size_t>(std::countr_zero(mask)));
    }
#endif
    for (; at < rtf.size(); ++at)
        if (MayBeginEscapeOrCodePage(rtf, at))
            found(at);
}

// The ASCII characters that escapes anywhere in the bytes stand for, as a set of bytes; or
// nullopt when the bytes name a code page that is not trusted.
std::optional<std::bitset<128>> EscapedCharacters(std::string_view rtf)
{
    std::bitset<128> escaped;
    const auto parameterAt = [&](std::size_t at, bool& found) {
        bool negative = false;
        if (at + 1 < rtf.size() && rtf[at] == '-' && isDigit(rtf[at + 1])) {
            negative = true;
            ++at;
        }
        std::int64_t value = 0;
        found = false;
        for (; at < rtf.size() && isDigit(rtf[at]); ++at) {
            found = true;
            value = std::min<std::int64_t>(value * 10 + (rtf[at] - '0'), std::int64_t { INT32_MAX } + 1);
        }
        return std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
    };
    bool trusted = true;
    ForEachEscapeOrCodePage(rtf, [&](std::size_t at) {
        bool found = false;
        if (rtf[at] == 'c') {
            // \ansicpg and \cpg alike.
            const std::int64_t value = parameterAt(at + 3, found);
            if (found && value > 0 && !trustedCodePages().pages.contains(static_cast<int>(value)))
                trusted = false;
        } else if (rtf[at + 1] == '\'') {
            int value = 0;
            for (std::size_t digit = at + 2;
                 digit < std::min(at + 4, rtf.size()) && HexDigitValue(rtf[digit]) >= 0; ++digit)
                value = value * 16 + HexDigitValue(rtf[digit]);
            // A byte from 0x80 on is no ASCII character in any trusted code page.
            if (value < 0x80)
                escaped.set(static_cast<std::size_t>(value));
        } else {
            const std::int64_t value = parameterAt(at + 2, found);
            if (!found || value < -0x8000)
                return;
            const std::int64_t character = value < 0 ? value + 0x10000 : value;
            if (character < 0x80)
                escaped.set(static_cast<std::size_t>(character));
            // The private-use glyphs of symbol fonts are read as their byte in the Symbol face.
            else if (character >= 0xF020 && character < 0xF080)
                escaped.set(static_cast<std::size_t>(character - 0xF000));
        }
    });
    if (!trusted)
        return std::nullopt;
    return escaped;
}

} // namespace

RtfLetterSieve::RtfLetterSieve(std::vector<std::string> wanted)
{
    if (!trustedCodePages().implicitOnesTrusted)
        return;
    for (std::string& bytes : wanted)
        if (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](char c) {
                return isAsciiAlphaNumeric(static_cast<unsigned char>(c));
            }))
            entries_.push_back(std::move(bytes));
}

bool RtfLetterSieve::mayHoldAll(std::string_view rtf) const
{
    std::optional<std::optional<std::bitset<128>>> escaped;
    for (const std::string& entry : entries_) {
        // The library's search for one byte reads many at a step; most entries are a letter in
        // its two cases.
        const bool literal = std::any_of(entry.begin(), entry.end(),
            [&](char c) { return std::memchr(rtf.data(), c, rtf.size()) != nullptr; });
        if (literal)
            continue;
        if (!escaped)
            escaped = EscapedCharacters(rtf);
        if (!*escaped)
            return true;
        const bool fromEscape = std::any_of(entry.begin(), entry.end(),
            [&](char c) { return (**escaped).test(static_cast<unsigned char>(c)); });
        if (!fromEscape)
            return false;
    }
    return true;
}

} // namespace vesk
