/*
 * Maps 8-bit bytes to Unicode per code page, building one Table per code page on first use and
 * caching it in tables_. Windows-1252, the two symbol pages and single-byte pages become a
 * 256-entry array. For single-byte pages the array is filled by asking an ICU converter about each
 * byte alone. Only multi-byte pages keep their converter, and decode runs whole byte strings
 * through it. Every converter opened gets a to-Unicode callback that turns unassigned or malformed
 * input into U+FFFD. byteTable, decodeByte and decode all go through table(), which also remembers
 * the last page asked for.
 */
#include "richtext/CodePageDecoder.h"

#include "util/Cp1252.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <vector>

namespace vesk {

namespace {

// Written for single-byte results that are not one BMP unit and for every byte of a failed
// multi-byte conversion.
constexpr char32_t kReplacement = 0xFFFD;

// The Symbol typeface from byte 0x20 on (Adobe's Symbol encoding); 0 marks bytes the face leaves
// empty.
// clang-format off
constexpr std::array<char16_t, 224> kSymbolFace = {
    /* 20 */ 0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    /* 28 */ 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    /* 30 */ 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    /* 38 */ 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    /* 40 */ 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    /* 48 */ 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    /* 50 */ 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    /* 58 */ 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    /* 60 */ 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    /* 68 */ 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    /* 70 */ 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    /* 78 */ 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    /* 80 */ 0, 0, 0, 0, 0, 0, 0, 0,
    /* 88 */ 0, 0, 0, 0, 0, 0, 0, 0,
    /* 90 */ 0, 0, 0, 0, 0, 0, 0, 0,
    /* 98 */ 0, 0, 0, 0, 0, 0, 0, 0,
    /* A0 */ 0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    /* A8 */ 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    /* B0 */ 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    /* B8 */ 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    /* C0 */ 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    /* C8 */ 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    /* D0 */ 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    /* D8 */ 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    /* E0 */ 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    /* E8 */ 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    /* F0 */ 0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    /* F8 */ 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};
// clang-format on

char32_t privateSymbol(unsigned char byte)
{
    // Puts the byte in the U+F000 block: byte 0x41 gives U+F041.
    return 0xF000 + byte;
}

// Bytes below 0x20 stand for themselves; from 0x20 on kSymbolFace is indexed by byte - 0x20, and
// an entry of 0 falls back to the U+F000 block, so byte 0x80 gives U+F080.
char32_t symbolFace(unsigned char byte)
{
    if (byte < 0x20)
        return byte;
    const char16_t mapped = kSymbolFace[byte - 0x20];
    return mapped ? mapped : privateSymbol(byte);
}

// ICU substitutes SUB (U+001A) for bytes of some code pages; the model wants U+FFFD throughout.
void replaceBadBytes(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
    UConverterCallbackReason reason, UErrorCode* error)
{
    // Calls for any other reason write nothing and leave the error code as ICU set it.
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    // Clearing the error lets conversion go on past the bad bytes, writing one U+FFFD for each
    // sequence ICU reports.
    static constexpr UChar replacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Tries the three names in order, so 1253 tries windows-1253 first. A name that fails to open, or
// whose callback cannot be set, is skipped, and the unique_ptr closes any converter it opened.
// Returns nullptr when no name works.
std::unique_ptr<UConverter, ConverterClose> openConverter(int codePage)
{
    const std::string number = std::to_string(codePage);
    for (const std::string& name : { "windows-" + number, "cp" + number, "ibm-" + number }) {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<UConverter, ConverterClose> converter(ucnv_open(name.c_str(), &error));
        if (U_FAILURE(error))
            continue;
        ucnv_setToUCallBack(converter.get(), replaceBadBytes, nullptr, nullptr, nullptr, &error);
        if (U_SUCCESS(error))
            return converter;
    }
    return nullptr;
}

} // namespace

// single starts zero-filled; buffer is scratch space for decode, kept between calls so it need not
// be reallocated.
struct CodePageDecoder::Table {
    ByteTable single {};
    // Set for multi-byte code pages only.
    std::unique_ptr<UConverter, ConverterClose> converter;
    std::vector<UChar> buffer;
};

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

// Has no state; charset 1, like any number not listed, returns documentCodePage, and charset 2
// gives the U+F000 page rather than kSymbolFaceCodePage.
int CodePageDecoder::codePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return kPrivateSymbolCodePage;
    case 77:
        return 10000;
    case 78:
        return 932; // Mac Japanese: Shift-JIS is the closest ICU has
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return documentCodePage;
    }
}

CodePageDecoder::Table& CodePageDecoder::table(int codePage)
{
    // Fast path for repeated calls with the same page; last_ stays valid because each Table sits
    // behind a unique_ptr, so rehashing tables_ does not move it.
    if (codePage == lastCodePage_)
        return *last_;
    std::unique_ptr<Table>& slot = tables_[codePage];
    if (!slot) {
        slot = std::make_unique<Table>();
        Table& made = *slot;
        // No converter is opened for 1252 or the two symbol pages; for any other page a null
        // result means ICU opened none of the three names.
        auto converter
            = codePage == 1252 || codePage == kSymbolFaceCodePage || codePage == kPrivateSymbolCodePage
            ? nullptr
            : openConverter(codePage);
        // Fills only the tables with no converter, so the Windows-1252 mapping also stands in for
        // any page ICU cannot open.
        for (unsigned byte = 0; byte < 256; ++byte) {
            const auto b = static_cast<unsigned char>(byte);
            if (codePage == kSymbolFaceCodePage)
                made.single[byte] = symbolFace(b);
            else if (codePage == kPrivateSymbolCodePage)
                made.single[byte] = byte < 0x20 ? b : privateSymbol(b);
            else if (!converter)
                made.single[byte] = cp1252::toUnicode(b);
        }
        // A multi-byte page keeps its converter and leaves single all zero, so decodeByte answers
        // 0 for it and byteTable returns nullptr.
        if (converter && ucnv_getMaxCharSize(converter.get()) > 1) {
            made.converter = std::move(converter);
        } else if (converter) {
            // A single-byte converter is closed when converter leaves scope after this loop; an
            // error, or a result other than one non-surrogate UTF-16 unit, becomes U+FFFD.
            for (unsigned byte = 0; byte < 256; ++byte) {
                const char source = static_cast<char>(byte);
                UChar unit[2];
                UErrorCode error = U_ZERO_ERROR;
                const int32_t length = ucnv_toUChars(converter.get(), unit, 2, &source, 1, &error);
                made.single[byte]
                    = U_SUCCESS(error) && length == 1 && !U16_IS_SURROGATE(unit[0]) ? unit[0] : kReplacement;
            }
        }
    }
    lastCodePage_ = codePage;
    last_ = slot.get();
    return *slot;
}

const CodePageDecoder::ByteTable* CodePageDecoder::byteTable(int codePage)
{
    Table& t = table(codePage);
    return t.converter ? nullptr : &t.single;
}

char32_t CodePageDecoder::decodeByte(int codePage, unsigned char byte)
{
    return table(codePage).single[byte];
}

void CodePageDecoder::decode(int codePage, std::string_view bytes, std::u32string& out)
{
    Table& t = table(codePage);
    if (!t.converter) {
        for (unsigned char byte : bytes)
            out += t.single[byte];
        return;
    }
    // Room for two UTF-16 units per input byte plus two; 3 bytes give 8 units.
    t.buffer.resize(bytes.size() * 2 + 2);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(t.converter.get(), t.buffer.data(),
        static_cast<int32_t>(t.buffer.size()), bytes.data(), static_cast<int32_t>(bytes.size()), &error);
    // On any failure the result is one U+FFFD per input byte, so 5 bytes give 5 replacements.
    if (U_FAILURE(error)) {
        out.append(bytes.size(), kReplacement);
        return;
    }
    // U16_NEXT joins surrogate pairs into one code point; a lone surrogate it returns becomes
    // U+FFFD.
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(t.buffer.data(), i, length, c);
        out += U_IS_SURROGATE(c) ? kReplacement : static_cast<char32_t>(c);
    }
}

} // namespace vesk
