/*
 * Builds paragraphs from the RTF reader's RtfOutput calls and hands them to finish. Characters
 * gather in run_ until endRun files them in the current paragraph or, as number text, in
 * numberRuns_. endParagraph drops a bulleted paragraph's number runs and takes back their length,
 * and puts any other paragraph's number runs in front. length_ counts positions so room and fits
 * can stop the reader at maxLength_.
 */
#include "richtext/RichTextBuilder.h"

#include <iterator>

namespace vesk {

bool RichTextBuilder::room(std::size_t positions)
{
    if (fits(positions))
        return true;
    // Once set, full_ makes fits fail for every later call.
    full_ = true;
    return false;
}

void RichTextBuilder::putLiteral(std::string_view bytes, const CodePageDecoder::ByteTable& table, bool)
{
    for (unsigned char byte : bytes)
        if (const char32_t c = literalCharacter(byte, table))
            run_ += c;
}

void RichTextBuilder::endRun(bool numberText, const CharFormat& format)
{
    length_ += run_.size();
    if (numberText) {
        numberLength_ += run_.size();
        numberRuns_.push_back(TextRun { std::move(run_), format });
    } else {
        current_.runs.push_back(TextRun { std::move(run_), format });
    }
    run_.clear();
}

void RichTextBuilder::endParagraph(const ParaFormat& format, const CharFormat& markFormat, bool withBreak)
{
    current_.format = format;
    current_.markFormat = markFormat;
    if (format.bullet) {
        length_ -= numberLength_;
    } else {
        current_.runs.insert(current_.runs.begin(), std::make_move_iterator(numberRuns_.begin()),
            std::make_move_iterator(numberRuns_.end()));
    }
    numberRuns_.clear();
    numberLength_ = 0;
    paragraphs_.push_back(std::move(current_));
    current_ = Paragraph {};
    if (withBreak)
        length_ += RichText::kBreakLength;
}

} // namespace vesk
