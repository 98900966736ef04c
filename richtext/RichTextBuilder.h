#pragma once

#include "richtext/RichText.h"

#include <cstddef>
#include <string>
#include <vector>

// Collects the runs and paragraphs of a document as a reader finds them, up to a length in
// positions. A paragraph's number or bullet picture (RTF's \pntext) is held apart until the
// paragraph ends, because only then is it known whether the paragraph is bulleted, in which case
// the picture is dropped: the bullet is the paragraph's format, not its text.
namespace vesk {

class RichTextBuilder {
public:
    explicit RichTextBuilder(std::size_t maxLength)
        : maxLength_(maxLength)
    {
    }

    // Whether the given positions fit after those taken. Once some do not, the builder is full.
    bool room(std::size_t positions);
    // The same question, without filling the builder.
    bool fits(std::size_t positions) const { return !full_ && length_ + positions <= maxLength_; }
    bool full() const { return full_; }

    void addRun(std::u32string text, const CharFormat& format);
    void addNumberRun(std::u32string text, const CharFormat& format);
    // Ends the current paragraph; the last one ends without a break.
    void endParagraph(const ParaFormat& format, const CharFormat& markFormat, bool withBreak);

    RichText finish() { return RichText::fromParagraphs(std::move(paragraphs_)); }

private:
    std::size_t maxLength_;
    std::size_t length_ = 0; // positions taken, the held number runs included
    bool full_ = false;
    std::vector<Paragraph> paragraphs_;
    Paragraph current_;
    std::vector<TextRun> numberRuns_;
    std::size_t numberLength_ = 0;
};

} // namespace vesk
