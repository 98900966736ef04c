#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Turns the 8-bit text of RTF documents into Unicode, in the code page that the document or the
// current font declares. Converters come from ICU and are opened once per code page.
namespace vesk {

// The Symbol typeface: its bytes are Greek letters and mathematical signs, mapped to Unicode.
inline constexpr int kSymbolFaceCodePage = 0x10042;
// Other symbol-charset faces (Wingdings ...): bytes go to U+F0xx, where Windows puts the glyphs
// of symbol fonts.
inline constexpr int kPrivateSymbolCodePage = 42;

class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // The code page of an RTF \fcharset value; documentCodePage for the default charset and for
    // values that name none.
    static int codePageOfCharset(int charset, int documentCodePage);

    using ByteTable = std::array<char32_t, 256>;

    // The characters of the bytes of a single-byte code page; nullptr for a code page whose
    // characters may take two bytes, so that bytes must be gathered and decoded together.
    // Valid as long as the decoder.
    const ByteTable* byteTable(int codePage);
    // One byte of a single-byte code page.
    char32_t decodeByte(int codePage, unsigned char byte);
    // Appends the characters of the bytes; bytes that form no character become U+FFFD.
    void decode(int codePage, std::string_view bytes, std::u32string& out);

private:
    struct Table;
    Table& table(int codePage);

    std::unordered_map<int, std::unique_ptr<Table>> tables_;
    int lastCodePage_ = -1;
    Table* last_ = nullptr;
};

} // namespace vesk
