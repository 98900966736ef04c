/*
 * Converts whole files between the model's Windows-1252 bytes and UTF-8, and between CR LF and LF
 * line ends. Reading goes through DetectEncoding, which validates UTF-8 with sequenceLength, and
 * then DecodeText. Writing goes through TTextEncoder, which copies runs of plain bytes at once and
 * rewrites only CRs and high bytes, using a UTF-8 table built on first use. One flag kept between
 * Append calls makes a CR LF split across two pieces give a single LF.
 */
#include "util/TextEncoding.h"

#include "util/ByteWords.h"
#include "util/Cp1252.h"

#include <array>
#include <cstdint>

namespace vesk {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at the start of the bytes, 0 when there is none:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequenceLength(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto inRange = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < bytes.size() && at(i) >= low && at(i) <= high;
    };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return inRange(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second-byte bounds refuse disallowed forms. After E0 it must be A0 or more, after ED
        // at most 9F (surrogates), after F0 at least 90, and after F4 at most 8F (past U+10FFFF).
        // C0, C1 and F5 upward are never leads.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return inRange(1, low, high) && inRange(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return inRange(1, low, high) && inRange(2, 0x80, 0xBF) && inRange(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The end of the run of bytes from `at` that are copied as they are: up to the first byte at
// 0x80 or above when `high`, or the first CR when `crs`.
const char* copiedRunEnd(const char* at, const char* end, bool high, bool crs)
{
    // Tests eight bytes at a time while at least eight remain; the remaining tail is tested one
    // byte at a time.
    for (; end - at >= 8; at += 8) {
        const std::uint64_t word = bytewords::Load(at);
        const std::uint64_t special
            = (high ? bytewords::High(word) : 0) | (crs ? bytewords::Equal(word, '\r') : 0);
        if (special)
            return at + bytewords::FirstMarked(special);
    }
    for (; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if ((high && byte >= 0x80) || (crs && byte == '\r'))
            break;
    }
    return at;
}

struct Utf8Sequence {
    char bytes[3];
    std::uint8_t length;
};

// The UTF-8 of the bytes 0x80 to 0xFF.
const std::array<Utf8Sequence, 128>& utf8Sequences()
{
    static const std::array<Utf8Sequence, 128> sequences = [] {
        std::array<Utf8Sequence, 128> made {};
        for (std::size_t i = 0; i < made.size(); ++i) {
            std::string utf8;
            cp1252::appendUtf8(utf8, cp1252::toUnicode(static_cast<unsigned char>(0x80 + i)));
            utf8.copy(made[i].bytes, sizeof made[i].bytes);
            made[i].length = static_cast<std::uint8_t>(utf8.size());
        }
        return made;
    }();
    return sequences;
}

} // namespace

TTextEncoding DetectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return TTextEncoding::Utf8;
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        // The first malformed sequence settles on Windows1252 at once. For example, a lone 0xE9
        // followed by a space fails as a lead missing its continuation bytes.
        const std::size_t length = sequenceLength(bytes.substr(i));
        if (length == 0)
            return TTextEncoding::Windows1252;
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte ? TTextEncoding::Utf8 : TTextEncoding::Windows1252;
}

std::string DecodeText(std::string_view bytes, TTextEncoding encoding)
{
    if (encoding == TTextEncoding::Automatic)
        encoding = DetectEncoding(bytes);
    if (encoding == TTextEncoding::Windows1252)
        return std::string(bytes);
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return cp1252::fromUtf8(bytes);
}

std::string EncodeText(std::string_view text, TTextEncoding encoding, TLineEnds lineEnds)
{
    std::string out;
    out.reserve(text.size());
    TTextEncoder(encoding, lineEnds).Append(out, text);
    return out;
}

TTextEncoder::TTextEncoder(TTextEncoding encoding, TLineEnds lineEnds)
    : utf8_(encoding != TTextEncoding::Windows1252)
    , lf_(lineEnds == TLineEnds::Lf)
{
}

void TTextEncoder::AppendLineEnd(std::string& out)
{
    out.append(lf_ ? "\n" : "\r\n");
    // Cleared so that an LF starting the next piece is not swallowed as the second half of a CR.
    afterCr_ = false;
}

void TTextEncoder::Append(std::string& out, std::string_view text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    // This piece starts with LF and the last piece ended with CR, which already wrote the LF, so
    // this LF is skipped.
    if (afterCr_ && at != end && *at == '\n')
        ++at;
    afterCr_ = false;
    // Exported text is nearly all ASCII between line ends: runs of it are copied whole.
    while (at != end) {
        const char* const run = at;
        // In UTF-8 mode bytes from 0x80 end the run, and in LF mode CRs do. With Windows-1252 and
        // CR LF the whole piece is one run.
        at = copiedRunEnd(at, end, utf8_, lf_);
        out.append(run, static_cast<std::size_t>(at - run));
        if (at == end)
            break;
        const auto byte = static_cast<unsigned char>(*at++);
        if (lf_ && byte == '\r') {
            out += '\n';
            // A CR at the very end may be the first half of a CR LF split across pieces, so the
            // next Append decides.
            if (at == end)
                afterCr_ = true;
            else if (*at == '\n')
                ++at;
        } else if (utf8_ && byte >= 0x80) {
            // The table starts at byte 0x80, so byte 0xE9 uses entry 0x69.
            const Utf8Sequence& sequence = utf8Sequences()[byte - 0x80];
            out.append(sequence.bytes, sequence.length);
        } else {
            out += static_cast<char>(byte);
        }
    }
}

} // namespace vesk
