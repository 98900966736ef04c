/*
 * Holds a text as paragraphs of formatted runs and maps flat positions, where each paragraph break
 * counts kBreakLength, onto paragraph-and-offset Locations. Edits first snap a position out of a
 * break, locate it, cut the runs there with splitAt, then splice runs or paragraphs and call
 * normalise so no empty run and no two neighbours of equal format remain. takeTail, cutAt and
 * slice build on splitAt's run indices. insertText, insert and erase all work on the paragraph
 * holding the start, and move its cut-off tail onto the last new or joined paragraph. rangeOf
 * turns a position and count into the Locations that erase, copy and the format setters use.
 */
#include "richtext/RichText.h"

#include "richtext/Utf8.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <iterator>

namespace vesk {

namespace {

// Rebuilds the run list with no empty run and no two adjacent runs of equal format, moving each
// run once. For example "ab" (bold), "" (plain), "c" (bold) become one bold run "abc", because the
// empty run is dropped before the format comparison.
void normalise(Paragraph& paragraph)
{
    std::vector<TextRun> joined;
    joined.reserve(paragraph.runs.size());
    for (TextRun& run : paragraph.runs) {
        if (run.text.empty())
            continue;
        if (!joined.empty() && joined.back().format == run.format)
            joined.back().text += run.text;
        else
            joined.push_back(std::move(run));
    }
    paragraph.runs = std::move(joined);
}

// Splits the run that spans offset so that a run begins there; returns the index of that run
// (the number of runs when offset is the paragraph's end).
std::size_t splitAt(Paragraph& paragraph, std::size_t offset)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        // An offset on a run boundary returns that run's index without splitting; only an offset
        // strictly inside a run cuts it. With runs "abc" and "de", offset 4 splits "de" into "d"
        // and "e" and returns 2. The two halves share a format, so callers normalise afterwards.
        if (offset == at)
            return i;
        TextRun& run = paragraph.runs[i];
        if (offset < at + run.text.size()) {
            TextRun tail { run.text.substr(offset - at), run.format };
            run.text.resize(offset - at);
            paragraph.runs.insert(
                paragraph.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        at += run.text.size();
    }
    // Offsets at or past the paragraph's end land here and cause no split.
    return paragraph.runs.size();
}

// Cuts the paragraph at offset; the part after it comes back with the same formats.
Paragraph takeTail(Paragraph& paragraph, std::size_t offset)
{
    const std::size_t split = splitAt(paragraph, offset);
    const auto first = paragraph.runs.begin() + static_cast<std::ptrdiff_t>(split);
    // The tail copies the paragraph's format and mark format, and the first half keeps them as
    // well; callers overwrite whichever one they need.
    Paragraph tail { paragraph.format, paragraph.markFormat, {} };
    tail.runs.assign(std::make_move_iterator(first), std::make_move_iterator(paragraph.runs.end()));
    paragraph.runs.erase(first, paragraph.runs.end());
    return tail;
}

// Copies the runs clipped to the offsets from to to, taking each run's overlap a..b and nothing
// from runs outside it: a run "hello" at 0 with from 1 and to 3 gives "el".
std::vector<TextRun> slice(const Paragraph& paragraph, std::size_t from, std::size_t to)
{
    std::vector<TextRun> runs;
    std::size_t at = 0;
    for (const TextRun& run : paragraph.runs) {
        const std::size_t end = at + run.text.size();
        const std::size_t a = std::max(from, at);
        const std::size_t b = std::min(to, end);
        if (a < b)
            runs.push_back(TextRun { run.text.substr(a - at, b - a), run.format });
        at = end;
    }
    return runs;
}

// Drops everything from offset on.
void cutAt(Paragraph& paragraph, std::size_t offset)
{
    const std::size_t split = splitAt(paragraph, offset);
    paragraph.runs.erase(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(split), paragraph.runs.end());
}

// Runs are added without being joined to their neighbours, so callers normalise afterwards.
void appendRuns(Paragraph& paragraph, std::vector<TextRun> runs)
{
    paragraph.runs.insert(
        paragraph.runs.end(), std::make_move_iterator(runs.begin()), std::make_move_iterator(runs.end()));
}

} // namespace

std::size_t Paragraph::length() const
{
    std::size_t total = 0;
    for (const TextRun& run : runs)
        total += run.text.size();
    return total;
}

RichText::RichText(const CharFormat& markFormat, const ParaFormat& format)
    : paragraphs_ { Paragraph { format, markFormat, {} } }
{
}

RichText RichText::fromParagraphs(std::vector<Paragraph> paragraphs)
{
    RichText result;
    // An empty list keeps the default single empty paragraph, so the text never has zero
    // paragraphs, which length, locate, position and snap all rely on.
    if (paragraphs.empty())
        return result;
    for (Paragraph& paragraph : paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            // A run must hold no CR, LF or NUL; the explicit length 3 keeps the NUL in the
            // searched set instead of ending the literal there.
            VESK_ASSERT("RichText",
                run.text.find_first_of(std::u32string_view(U"\r\n\0", 3)) == std::u32string::npos);
        }
        normalise(paragraph);
    }
    result.paragraphs_ = std::move(paragraphs);
    return result;
}

std::size_t RichText::length() const
{
    // Breaks sit only between paragraphs: paragraphs of lengths 2, 0 and 3 give 2 * 2 + 5 = 9.
    std::size_t total = (paragraphs_.size() - 1) * kBreakLength;
    for (const Paragraph& paragraph : paragraphs_)
        total += paragraph.length();
    return total;
}

std::u32string RichText::text() const
{
    std::u32string out;
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        if (p > 0)
            out += U"\r\n";
        for (const TextRun& run : paragraphs_[p].runs)
            out += run.text;
    }
    return out;
}

std::u32string RichText::text(std::size_t position, std::size_t count) const
{
    const std::u32string all = text();
    // The position is clamped because substr throws past the size; a count running past the end is
    // cut short by substr.
    position = std::min(position, all.size());
    return all.substr(position, count);
}

std::string RichText::utf8Text() const
{
    return utf8::encode(text());
}

std::string RichText::ansiText() const
{
    std::string out;
    // Each character, CR and LF included, becomes one byte, so length() is the exact size.
    out.reserve(length());
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        if (p > 0)
            out += "\r\n";
        for (const TextRun& run : paragraphs_[p].runs) {
            for (char32_t c : run.text)
                out += cp1252::fromUnicodeOrQuestionMark(c);
        }
    }
    return out;
}

// start holds each paragraph's first position. With paragraph lengths 3 and 2, position 3 gives
// {0, 3}, position 4 (between CR and LF) also gives {0, 3}, 5 gives {1, 0}, and 9, past the end,
// gives {1, 2}.
RichText::Location RichText::locate(std::size_t position) const
{
    std::size_t start = 0;
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        const std::size_t length = paragraphs_[p].length();
        if (position <= start + length)
            return Location { p, position - start };
        if (position < start + length + kBreakLength || p + 1 == paragraphs_.size())
            return Location { p, length };
        start += length + kBreakLength;
    }
    return Location { paragraphs_.size() - 1, paragraphs_.back().length() };
}

std::size_t RichText::position(Location location) const
{
    std::size_t start = 0;
    // A paragraph index past the end is clamped to the last paragraph, and an offset past a
    // paragraph's end to that end, so any Location yields a position inside the text.
    const std::size_t last = std::min(location.paragraph, paragraphs_.size() - 1);
    for (std::size_t p = 0; p < last; ++p)
        start += paragraphs_[p].length() + kBreakLength;
    return start + std::min(location.offset, paragraphs_[last].length());
}

// Only positions strictly inside a break move. With paragraph lengths 3 and 2, position 4 snaps to
// 3, or to 5 when up is set, while 3 and 5 stay. Positions past the end are clamped to length().
std::size_t RichText::snap(std::size_t position, bool up) const
{
    std::size_t start = 0;
    for (std::size_t p = 0; p + 1 < paragraphs_.size(); ++p) {
        const std::size_t end = start + paragraphs_[p].length();
        if (position <= end)
            return position;
        if (position < end + kBreakLength)
            return up ? end + kBreakLength : end;
        start = end + kBreakLength;
    }
    return std::min(position, start + paragraphs_.back().length());
}

RichText::Range RichText::rangeOf(std::size_t position, std::size_t count) const
{
    // The start snaps back and the end snaps forward, so a range that begins or ends inside a
    // break takes the whole break.
    const std::size_t first = snap(position, false);
    // The comparison checks whether first + count would pass length() without computing that sum,
    // so a huge count cannot overflow; such a range ends at length().
    const std::size_t last
        = snap(count > length() - std::min(first, length()) ? length() : first + count, true);
    return Range { locate(first), locate(last) };
}

std::size_t RichText::insertText(std::size_t position, std::u32string_view text, const CharFormat& format)
{
    // Snapping back keeps the insertion from landing between the CR and the LF of a break.
    position = snap(position, false);
    const Location at = locate(position);

    // n breaks give n + 1 lines: CR LF counts as one break, and so does a lone CR or LF. "a", CR,
    // LF, "b", CR, "c" gives "a", "b", "c".
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            if (i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
        } else if (c == U'\n') {
            lines.emplace_back();
        } else if (c != 0) {
            lines.back() += c;
        }
    }
    // Counts the positions the text takes once stored, not its input length: "a", CR, "b" is three
    // characters but 1 + 2 + 1 = 4 positions, and dropped NULs count nothing.
    std::size_t inserted = (lines.size() - 1) * kBreakLength;
    for (const std::u32string& line : lines)
        inserted += line.size();

    Paragraph& target = paragraphs_[at.paragraph];
    // Without a break the line goes in at the offset; an empty line adds an empty run, which
    // normalise removes.
    if (lines.size() == 1) {
        const std::size_t run = splitAt(target, at.offset);
        target.runs.insert(
            target.runs.begin() + static_cast<std::ptrdiff_t>(run), TextRun { lines[0], format });
        normalise(target);
        return position + inserted;
    }

    // The target keeps the text before the offset plus the first line; the middle lines become new
    // paragraphs with the target's paragraph format; the last line goes in front of the cut-off
    // tail. The tail keeps the target's old paragraph format and mark format.
    Paragraph tail = takeTail(target, at.offset);
    target.runs.push_back(TextRun { lines.front(), format });
    // The break that now ends the target belongs to the inserted text, so its mark takes the
    // inserted format.
    target.markFormat = format;
    normalise(target);
    std::vector<Paragraph> added;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        added.push_back(Paragraph { target.format, format, { TextRun { lines[i], format } } });
        normalise(added.back());
    }
    tail.runs.insert(tail.runs.begin(), TextRun { lines.back(), format });
    normalise(tail);
    added.push_back(std::move(tail));
    paragraphs_.insert(paragraphs_.begin() + static_cast<std::ptrdiff_t>(at.paragraph) + 1,
        std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    return position + inserted;
}

std::size_t RichText::insert(std::size_t position, const RichText& other)
{
    position = snap(position, false);
    const Location at = locate(position);
    const std::vector<Paragraph>& incoming = other.paragraphs_;
    Paragraph& target = paragraphs_[at.paragraph];

    // A single incoming paragraph only adds runs, and the target keeps its own formats.
    if (incoming.size() == 1) {
        const std::size_t run = splitAt(target, at.offset);
        target.runs.insert(target.runs.begin() + static_cast<std::ptrdiff_t>(run),
            incoming.front().runs.begin(), incoming.front().runs.end());
        normalise(target);
        return position + other.length();
    }

    // The target takes the first incoming paragraph's formats, and the middle incoming paragraphs
    // are copied whole. The last incoming runs go in front of the tail, which keeps the target's
    // original formats because its mark is the one that still ends it.
    Paragraph tail = takeTail(target, at.offset);
    appendRuns(target, incoming.front().runs);
    target.format = incoming.front().format;
    target.markFormat = incoming.front().markFormat;
    normalise(target);
    std::vector<Paragraph> added(incoming.begin() + 1, incoming.end() - 1);
    Paragraph last { tail.format, tail.markFormat, incoming.back().runs };
    appendRuns(last, std::move(tail.runs));
    normalise(last);
    added.push_back(std::move(last));
    paragraphs_.insert(paragraphs_.begin() + static_cast<std::ptrdiff_t>(at.paragraph) + 1,
        std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    return position + other.length();
}

void RichText::erase(std::size_t position, std::size_t count)
{
    if (count == 0)
        return;
    const Range range = rangeOf(position, count);
    Paragraph& first = paragraphs_[range.first.paragraph];
    if (range.first.paragraph == range.last.paragraph) {
        // The tail after the range is taken before cutAt, because cutAt drops everything from the
        // first offset on, and the tail with it.
        Paragraph tail = takeTail(first, range.last.offset);
        cutAt(first, range.first.offset);
        appendRuns(first, std::move(tail.runs));
        normalise(first);
        return;
    }
    // The joined paragraph starts from the last paragraph's tail, so it keeps that paragraph's
    // format and mark, following the header's rule that a paragraph's format belongs to its ending
    // mark. The first paragraph's remaining runs are then put in front.
    Paragraph joined = takeTail(paragraphs_[range.last.paragraph], range.last.offset);
    cutAt(first, range.first.offset);
    std::vector<TextRun> runs = std::move(first.runs);
    runs.insert(
        runs.end(), std::make_move_iterator(joined.runs.begin()), std::make_move_iterator(joined.runs.end()));
    joined.runs = std::move(runs);
    normalise(joined);
    paragraphs_[range.first.paragraph] = std::move(joined);
    // Removes the paragraphs after the first one through the last, whose content now lives in the
    // joined paragraph.
    paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(range.first.paragraph) + 1,
        paragraphs_.begin() + static_cast<std::ptrdiff_t>(range.last.paragraph) + 1);
}

RichText RichText::copy(std::size_t position, std::size_t count) const
{
    // A zero count still yields one empty paragraph. Every copied paragraph keeps its source
    // formats, including the last, whose mark lies outside the range.
    const Range range = rangeOf(position, count);
    std::vector<Paragraph> paragraphs;
    for (std::size_t p = range.first.paragraph; p <= range.last.paragraph; ++p) {
        const Paragraph& source = paragraphs_[p];
        const std::size_t from = p == range.first.paragraph ? range.first.offset : 0;
        const std::size_t to = p == range.last.paragraph ? range.last.offset : source.length();
        paragraphs.push_back(Paragraph { source.format, source.markFormat, slice(source, from, to) });
    }
    return fromParagraphs(std::move(paragraphs));
}

CharFormat RichText::charFormatAt(std::size_t position) const
{
    // Snapping back keeps a position inside a break on the paragraph before it.
    const Location at = locate(snap(position, false));
    const Paragraph& paragraph = paragraphs_[at.paragraph];
    if (paragraph.runs.empty())
        return paragraph.markFormat;
    if (at.offset == 0)
        return paragraph.runs.front().format;
    std::size_t end = 0;
    // The offset <= end test picks the run holding the character before the offset. With runs "ab"
    // (bold) and "cd" (plain), offset 2 gives bold and offset 3 gives plain.
    for (const TextRun& run : paragraph.runs) {
        end += run.text.size();
        if (at.offset <= end)
            return run.format;
    }
    return paragraph.runs.back().format;
}

void RichText::setCharFormat(std::size_t position, std::size_t count, const CharFormat& format, unsigned mask)
{
    if (count == 0)
        return;
    const Range range = rangeOf(position, count);
    for (std::size_t p = range.first.paragraph; p <= range.last.paragraph; ++p) {
        Paragraph& paragraph = paragraphs_[p];
        const std::size_t from = p == range.first.paragraph ? range.first.offset : 0;
        const std::size_t to = p == range.last.paragraph ? range.last.offset : paragraph.length();
        // Splitting at both ends leaves the range as whole runs begin..end. Splitting at from
        // first does not move the offset of to, so the second split still finds its place.
        const std::size_t begin = splitAt(paragraph, from);
        const std::size_t end = splitAt(paragraph, to);
        for (std::size_t r = begin; r < end; ++r)
            applyCharFormat(paragraph.runs[r].format, format, mask);
        // The mark of each paragraph but the last in the range is covered by the break after it;
        // the last paragraph's mark lies beyond the range.
        if (p < range.last.paragraph)
            applyCharFormat(paragraph.markFormat, format, mask);
        normalise(paragraph);
    }
}

void RichText::setParaFormat(std::size_t position, std::size_t count, const ParaFormat& format)
{
    const Range range = rangeOf(position, count);
    std::size_t last = range.last.paragraph;
    // A range ending right after a break, at offset 0 of a paragraph, does not reach into that
    // paragraph, so that paragraph is left out. A zero count still formats the paragraph holding
    // the position.
    if (count > 0 && range.last.offset == 0 && last > range.first.paragraph)
        --last;
    for (std::size_t p = range.first.paragraph; p <= last; ++p)
        paragraphs_[p].format = format;
}

} // namespace vesk
