#pragma once

// The case mapping of the Windows-1252 code page, as the program's ANSI upper- and lower-case
// conversions apply it. It is fixed here rather than taken from the C library, whose answer for
// bytes above 127 depends on the process locale (and in a UTF-8 locale is no answer at all).
namespace vesk::ansi {

unsigned char toLower(unsigned char c) noexcept;
unsigned char toUpper(unsigned char c) noexcept;

// A letter is a character that the upper- or lower-case conversion changes; so ß, µ and ƒ,
// which have no partner inside the code page, are not letters here.
bool isLetter(unsigned char c) noexcept;

// Letters and the digits 0 to 9: what a whole-word match must not touch.
bool isWordChar(unsigned char c) noexcept;

// 256 entries mapping every byte to its lower-case byte, for scanners that fold while reading.
const unsigned char* lowerTable() noexcept;

// 256 entries mapping every byte to itself.
const unsigned char* identityTable() noexcept;

} // namespace vesk::ansi
