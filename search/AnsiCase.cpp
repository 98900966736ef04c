/*
 * Builds Windows-1252 case tables once, on first use: each byte is taken to Unicode, ICU's case
 * conversion is applied, and the result is mapped back. Every query is then a single table lookup.
 * The word table marks bytes that either conversion changes, plus the ASCII digits.
 */
#include "search/AnsiCase.h"

#include "util/Cp1252.h"

#include <array>
#include <unicode/uchar.h>

namespace vesk::ansi {

namespace {

struct CaseTables {
    std::array<unsigned char, 256> lower {};
    std::array<unsigned char, 256> upper {};
    std::array<unsigned char, 256> identity {};
    std::array<bool, 256> word {};

    CaseTables()
    {
        for (int i = 0; i < 256; ++i) {
            const auto byte = static_cast<unsigned char>(i);
            identity[i] = byte;
            lower[i] = mapped(byte, u_tolower);
            upper[i] = mapped(byte, u_toupper);
            // This is the same test as isLetter, with digits added, so the two always agree on
            // letters.
            word[i] = lower[i] != byte || upper[i] != byte || (byte >= '0' && byte <= '9');
        }
    }

    // A partner outside the code page (µ to Greek capital mu, ƒ to capital hooked F) does not
    // count: the conversion leaves such a character alone.
    static unsigned char mapped(unsigned char byte, UChar32 (*convert)(UChar32))
    {
        // For example, É (0xC9) lowers to é (0xE9) inside the code page. When the partner has no
        // byte in the code page, the byte maps to itself.
        const int partner = cp1252::fromUnicode(static_cast<char32_t>(convert(cp1252::toUnicode(byte))));
        return partner < 0 ? byte : static_cast<unsigned char>(partner);
    }
};

const CaseTables& tables()
{
    // A function-local static is built on the first call, with initialisation that C++11 makes
    // thread-safe, and is shared by every function below.
    static const CaseTables instance;
    return instance;
}

} // namespace

unsigned char toLower(unsigned char c) noexcept
{
    return tables().lower[c];
}

unsigned char toUpper(unsigned char c) noexcept
{
    return tables().upper[c];
}

bool isLetter(unsigned char c) noexcept
{
    return tables().lower[c] != c || tables().upper[c] != c;
}

bool isWordChar(unsigned char c) noexcept
{
    return tables().word[c];
}

const unsigned char* lowerTable() noexcept
{
    return tables().lower.data();
}

const unsigned char* identityTable() noexcept
{
    return tables().identity.data();
}

} // namespace vesk::ansi
