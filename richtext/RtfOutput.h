#pragma once

#include "richtext/CodePageDecoder.h"
#include "richtext/RichFormat.h"

#include <cstddef>
#include <string_view>

// What the RTF reader hands its text to, up to a length in positions (RichText's rule: a
// character counts one, a paragraph break two). The rich-text builder keeps runs and formats;
// the plain-text builder keeps only the characters, which is all that search, text export and
// the flat formats ask for, and skips the cost of the model.
namespace vesk {

// The character that a literal byte of RTF text stands for in a single-byte code page, or 0 for
// none: control characters other than the tab are no text, and breaks are paragraphs, never
// characters.
inline char32_t literalCharacter(unsigned char byte, const CodePageDecoder::ByteTable& table)
{
    if (byte < 0x20)
        return byte == '\t' ? U'\t' : 0;
    const char32_t c = table[byte];
    return c == U'\r' || c == U'\n' ? 0 : c;
}

class RtfOutput {
public:
    virtual ~RtfOutput() = default;

    // Whether the given positions fit after those taken, the open run included. Once some do
    // not, the output is full.
    virtual bool room(std::size_t positions) = 0;
    // The same question, without filling the output.
    virtual bool fits(std::size_t positions) const = 0;
    virtual bool full() const = 0;
    // Whether runs and paragraphs need their formats; when not, the reader does not work them out.
    virtual bool keepsFormats() const = 0;

    // Characters go into the open run. numberText: they belong to the paragraph's number or
    // bullet picture (RTF's \pntext), which is held apart until the paragraph ends, because only
    // then is it known whether the paragraph is bulleted, in which case the picture is dropped:
    // the bullet is the paragraph's format, not its text. Never CR, LF or NUL.
    virtual void put(char32_t c, bool numberText) = 0;
    // The literalCharacter of each byte, where there is one. No byte is below 0x20.
    virtual void putLiteral(std::string_view bytes, const CodePageDecoder::ByteTable& table, bool numberText)
        = 0;
    virtual bool runOpen() const = 0;
    // Closes the open run; it was written in the format given.
    virtual void endRun(bool numberText, const CharFormat& format) = 0;
    // Ends the current paragraph; the last one ends without a break.
    virtual void endParagraph(const ParaFormat& format, const CharFormat& markFormat, bool withBreak) = 0;
};

} // namespace vesk
