/*
 * Converts between UTF-32 and UTF-8. Encoding hands each code point to cp1252::appendUtf8.
 * Decoding checks each sequence and puts U+FFFD in place of any sequence it rejects.
 */
#include "richtext/Utf8.h"

#include "util/Cp1252.h"

namespace vesk::utf8 {

std::string encode(std::u32string_view text)
{
    std::string out;
    // One byte per character is only a lower bound for the output size.
    out.reserve(text.size());
    for (char32_t c : text)
        cp1252::appendUtf8(out, c);
    return out;
}

std::u32string decode(std::string_view text)
{
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out += lead;
            ++at;
            continue;
        }
        // C0, C1, F5 to FF and stray continuation bytes get extra 0, so they always become U+FFFD.
        const std::size_t extra = lead >= 0xF0 && lead <= 0xF4 ? 3
            : lead >= 0xE0 && lead <= 0xEF                     ? 2
            : lead >= 0xC2 && lead <= 0xDF                     ? 1
                                                               : 0;
        char32_t c = lead & (0x3F >> extra);
        std::size_t n = 1;
        while (extra > 0 && n <= extra && at + n < text.size()
            && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[at + n]) & 0x3F);
            ++n;
        }
        static constexpr char32_t kSmallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (extra == 0 || n != extra + 1 || c < kSmallest[extra] || c > 0x10FFFF
            || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacement;
            // Only the lead byte is consumed on failure, so the bytes after it are read again. E0
            // 80 80 is overlong (0 < 0x800) and yields three U+FFFD.
            ++at;
            continue;
        }
        out += c;
        at += n;
    }
    return out;
}

} // namespace vesk::utf8
