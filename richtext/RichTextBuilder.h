#pragma once

#include "richtext/RichText.h"
#include "richtext/RtfOutput.h"

#include <cstddef>
#include <string>
#include <vector>

// Collects the runs and paragraphs of a document as a reader finds them, up to a length in
// positions.
namespace vesk {

class RichTextBuilder final : public RtfOutput {
public:
    explicit RichTextBuilder(std::size_t maxLength)
        : maxLength_(maxLength)
    {
    }

    bool room(std::size_t positions) override;
    bool fits(std::size_t positions) const override
    {
        return !full_ && length_ + run_.size() + positions <= maxLength_;
    }
    bool full() const override { return full_; }
    bool keepsFormats() const override { return true; }

    void put(char32_t c, bool) override { run_ += c; }
    void putLiteral(
        std::string_view bytes, const CodePageDecoder::ByteTable& table, bool numberText) override;
    bool runOpen() const override { return !run_.empty(); }
    void endRun(bool numberText, const CharFormat& format) override;
    void endParagraph(const ParaFormat& format, const CharFormat& markFormat, bool withBreak) override;

    RichText finish() { return RichText::fromParagraphs(std::move(paragraphs_)); }

private:
    std::size_t maxLength_;
    std::size_t length_ = 0; // positions taken, the held number runs included, the open run not
    bool full_ = false;
    std::vector<Paragraph> paragraphs_;
    Paragraph current_;
    std::u32string run_;
    std::vector<TextRun> numberRuns_;
    std::size_t numberLength_ = 0;
};

} // namespace vesk
