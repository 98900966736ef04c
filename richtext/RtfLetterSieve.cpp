#include "richtext/RtfLetterSieve.h"

#include "richtext/CodePageDecoder.h"
#include "util/Cp1252.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>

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

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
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
        const auto plain = static_cast<unsigned char>(c < 0x80 ? static_cast<char>(c) : cp1252::fromUnicodeOrQuestionMark(c));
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

} // namespace

RtfLetterSieve::RtfLetterSieve(const std::vector<std::string>& wanted)
{
    if (!trustedCodePages().implicitOnesTrusted)
        return;
    std::size_t entry = 0;
    for (const std::string& bytes : wanted) {
        if (entry == 64)
            break;
        if (bytes.empty()
            || !std::all_of(bytes.begin(), bytes.end(),
                [](char c) { return isAsciiAlphaNumeric(static_cast<unsigned char>(c)); }))
            continue;
        const std::uint64_t bit = std::uint64_t { 1 } << entry++;
        for (char c : bytes)
            entriesOfByte_[static_cast<unsigned char>(c)] |= bit;
        all_ |= bit;
    }
}

bool RtfLetterSieve::mayHoldAll(std::string_view rtf) const
{
    if (all_ == 0)
        return true;
    std::uint64_t seen = 0;
    const char* at = rtf.data();
    const char* const end = at + rtf.size();
    // The reader's own reading of backslashes, so that a backslash is never taken for the start
    // of a control word the reader reads as text, or the other way round. Every other byte is
    // counted, text or not: counting too much can only keep a document in.
    while (at < end) {
        const auto c = static_cast<unsigned char>(*at++);
        if (c != '\\' || at == end) {
            seen |= entriesOfByte_[c];
            if (seen == all_)
                return true;
            continue;
        }
        if (!isLetter(*at)) {
            const char symbol = *at++;
            if (symbol != '\'') {
                seen |= entriesOfByte_[static_cast<unsigned char>(symbol)];
                continue;
            }
            int value = 0;
            for (int digits = 0; digits < 2 && at < end && hexValue(*at) >= 0; ++digits)
                value = value * 16 + hexValue(*at++);
            // A byte from 0x80 on is no ASCII character in any trusted code page.
            seen |= entriesOfByte_[static_cast<unsigned char>(value)];
            continue;
        }
        const char* const name = at;
        while (at < end && isLetter(*at))
            ++at;
        const std::string_view word(name, static_cast<std::size_t>(at - name));
        bool negative = false;
        if (end - at > 1 && *at == '-' && isDigit(at[1])) {
            negative = true;
            ++at;
        }
        bool hasParameter = false;
        std::int64_t value = 0;
        for (; at < end && isDigit(*at); ++at) {
            hasParameter = true;
            value = std::min<std::int64_t>(value * 10 + (*at - '0'), std::int64_t { INT32_MAX } + 1);
        }
        if (at < end && *at == ' ')
            ++at;
        const std::int64_t parameter = std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
        if (word == "u" && hasParameter) {
            if (parameter < -0x8000)
                continue;
            const std::int64_t character = parameter < 0 ? parameter + 0x10000 : parameter;
            if (character < 0x80)
                seen |= entriesOfByte_[static_cast<std::size_t>(character)];
            // The private-use glyphs of symbol fonts are read as their byte in the Symbol face.
            else if (character >= 0xF020 && character <= 0xF0FF)
                seen |= entriesOfByte_[static_cast<std::size_t>(character - 0xF000)];
        } else if (word == "bin") {
            return true;
        } else if ((word == "ansicpg" && parameter > 0) || word == "cpg") {
            if (!trustedCodePages().pages.contains(static_cast<int>(parameter)))
                return true;
        }
        if (seen == all_)
            return true;
    }
    return seen == all_;
}

} // namespace vesk
