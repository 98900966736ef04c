/*
 * Appends output bytes into text_, whose size runs ahead of length_, so most writes are stores
 * into room already made. Numbering text goes to number_ instead. endParagraph slides it in front
 * of the paragraph unless the paragraph has a bullet. finish cuts text_ to length_ and hands it
 * over.
 */
#include "richtext/PlainTextBuilder.h"

#include "richtext/RichText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace vesk {

PlainTextBuilder::PlainTextBuilder(std::size_t maxLength, std::size_t expectedLength)
    : maxLength_(maxLength)
    , text_(std::min(maxLength, expectedLength), '\0')
{
}

void PlainTextBuilder::putLiteral(
    std::string_view bytes, const CodePageDecoder::ByteTable& table, bool numberText)
{
    const LiteralBytes& literal = literalBytes(table);
    if (numberText) {
        for (unsigned char byte : bytes)
            if (const char c = literal.bytes[byte])
                number_ += c;
        return;
    }
    // bytes.size() bounds the output, since each input byte writes at most one byte.
    reserve(bytes.size());
    char* const start = text_.data() + length_;
    // The usual case, text in the document's own code page, is a copy.
    if (literal.printablesKept) {
        std::memcpy(start, bytes.data(), bytes.size());
        length_ += bytes.size();
        return;
    }
    char* out = start;
    // Each byte is stored, but the pointer only moves on past a non-NUL one, so a dropped byte is
    // overwritten by the next.
    for (unsigned char byte : bytes) {
        const char c = literal.bytes[byte];
        *out = c;
        out += c != 0;
    }
    length_ += static_cast<std::size_t>(out - start);
}

// Worked out once per code page and thread: a note's body is far shorter than the table.
const PlainTextBuilder::LiteralBytes& PlainTextBuilder::literalBytes(const CodePageDecoder::ByteTable& table)
{
    // Keyed by the table's address, which stays fixed as long as the decoder; the check skips the
    // map when the same table repeats.
    if (&table == lastTable_)
        return *lastBytes_;
    thread_local std::unordered_map<const CodePageDecoder::ByteTable*, std::unique_ptr<LiteralBytes>> made;
    std::unique_ptr<LiteralBytes>& slot = made[&table];
    if (!slot) {
        slot = std::make_unique<LiteralBytes>();
        slot->printablesKept = true;
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char32_t c = literalCharacter(static_cast<unsigned char>(byte), table);
            slot->bytes[byte] = c ? cp1252::fromUnicodeOrQuestionMark(c) : '\0';
            if (byte >= 0x20 && static_cast<unsigned char>(slot->bytes[byte]) != byte)
                slot->printablesKept = false;
        }
    }
    lastTable_ = &table;
    lastBytes_ = slot.get();
    return *slot;
}

void PlainTextBuilder::grow(std::size_t count)
{
    // Doubles, or grows to exactly what is needed if that is more: size 100, length 98 and count 5
    // give 200.
    text_.resize(std::max(2 * text_.size(), length_ + count));
}

void PlainTextBuilder::endParagraph(const ParaFormat& format, const CharFormat&, bool withBreak)
{
    if (!format.bullet && !number_.empty()) {
        // Reserve comes before start is taken, as grow may move the buffer. The paragraph shifts
        // right by the number's length and the number fills the gap, so "1." before "abc" gives
        // "1.abc".
        reserve(number_.size());
        char* const start = text_.data() + paragraphStart_;
        std::memmove(start + number_.size(), start, length_ - paragraphStart_);
        std::memcpy(start, number_.data(), number_.size());
        length_ += number_.size();
    }
    number_.clear();
    if (withBreak) {
        reserve(RichText::kBreakLength);
        text_[length_++] = '\r';
        text_[length_++] = '\n';
    }
    paragraphStart_ = length_;
}

std::string PlainTextBuilder::finish()
{
    text_.resize(length_);
    return std::move(text_);
}

} // namespace vesk
