#pragma once

#include <optional>
#include <string>
#include <string_view>

// The model keeps text as Windows-1252 bytes, as the files store it. These convert at the
// boundary to and from UTF-8. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same value and back, so every byte survives a trip.
namespace vesk::cp1252 {

// The Unicode code point of one Windows-1252 byte.
char32_t toUnicode(unsigned char byte) noexcept;

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int fromUnicode(char32_t codePoint) noexcept;
// The same, with '?' for a code point the code page has no byte for.
char fromUnicodeOrQuestionMark(char32_t codePoint) noexcept;

std::string toUtf8(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'; malformed UTF-8 sequences become '?' too.
std::string fromUtf8(std::string_view utf8);
// The same, or nothing when a character has no Windows-1252 byte or a sequence is malformed:
// for text that must not change on the way.
std::optional<std::string> fromUtf8Exactly(std::string_view utf8);

// Each byte as its code point, for the rich-text model's UTF-32 text.
std::u32string toUtf32(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'.
std::string fromUtf32(std::u32string_view text);

// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace vesk::cp1252
