#pragma once

#include "richtext/RtfOutput.h"
#include "util/Cp1252.h"

#include <array>
#include <cstddef>
#include <string>

// Collects only the characters of a document, as Windows-1252 plain text with paragraphs ended
// by CR LF: exactly RichText::ansiText of what the rich-text builder would have built from the
// same calls, without building it.
namespace vesk {

class PlainTextBuilder final : public RtfOutput {
public:
    // expectedLength: room made at once, so that a document that stays within it never waits
    // for the text to grow.
    PlainTextBuilder(std::size_t maxLength, std::size_t expectedLength);

    bool room(std::size_t positions) override
    {
        if (fits(positions))
            return true;
        full_ = true;
        return false;
    }
    // Each character is one byte of the text and each break two, so the bytes held are the
    // positions taken.
    bool fits(std::size_t positions) const override
    {
        return !full_ && length_ + number_.size() + positions <= maxLength_;
    }
    bool full() const override { return full_; }
    bool keepsFormats() const override { return false; }

    void put(char32_t c, bool numberText) override
    {
        const char byte = c < 0x80 ? static_cast<char>(c) : cp1252::fromUnicodeOrQuestionMark(c);
        if (numberText) {
            number_ += byte;
            return;
        }
        reserve(1);
        text_[length_++] = byte;
    }
    void putLiteral(
        std::string_view bytes, const CodePageDecoder::ByteTable& table, bool numberText) override;
    // Characters go straight into the text, so no run is ever open.
    bool runOpen() const override { return false; }
    void endRun(bool, const CharFormat&) override { }
    void endParagraph(const ParaFormat& format, const CharFormat& markFormat, bool withBreak) override;

    std::string finish();

private:
    struct LiteralBytes {
        // The Windows-1252 byte of each literal byte, NUL for none.
        std::array<char, 256> bytes;
        // Every byte from 0x20 on stands for itself, as in Windows-1252.
        bool printablesKept;
    };
    const LiteralBytes& literalBytes(const CodePageDecoder::ByteTable& table);

    // Makes text_ hold at least count bytes past length_.
    void reserve(std::size_t count)
    {
        if (length_ + count > text_.size())
            grow(count);
    }
    void grow(std::size_t count);

    std::size_t maxLength_;
    bool full_ = false;
    // The paragraphs ended so far and the current one, which begins at paragraphStart_: the
    // first length_ bytes of text_, the rest being room made ahead.
    std::string text_;
    std::size_t length_ = 0;
    std::size_t paragraphStart_ = 0;
    std::string number_;
    const CodePageDecoder::ByteTable* lastTable_ = nullptr;
    const LiteralBytes* lastBytes_ = nullptr;
};

} // namespace vesk
