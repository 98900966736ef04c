#pragma once

#include "richtext/RichFormat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rich-text model of a note body: paragraphs of formatted runs of Unicode text. The RTF
// reader builds it, the RTF writer and the plain-text conversions read it, and the editor and
// printing on the Qt side turn it into their own document and back.
namespace vesk {

struct TextRun {
    std::u32string text; // never empty, never holds CR, LF or NUL
    CharFormat format;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A paragraph's format belongs to the mark that ends it: when a break between two paragraphs
// goes, the joined paragraph keeps the format of the second, as in the word processors whose
// files we read. markFormat is the character format of that mark, which an empty paragraph
// shows and types with.
struct Paragraph {
    ParaFormat format;
    CharFormat markFormat;
    std::vector<TextRun> runs; // adjacent runs differ in format

    std::size_t length() const;

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

// Text positions, the one rule used everywhere (editor selection, text length, search, printing
// ranges): every Unicode code point of the text counts one, and every paragraph break counts
// two, carriage return and line feed, which is how the plain text writes it. A position is
// therefore an index into the plain text, and also into the Windows-1252 plain text, where each
// character is one byte. The position between the CR and the LF of a break is not a place of
// its own: operations move it out of the break. There is no break after the last paragraph.
class RichText {
public:
    static constexpr std::size_t kBreakLength = 2;

    struct Location {
        std::size_t paragraph = 0;
        std::size_t offset = 0; // code points into the paragraph

        friend bool operator==(const Location&, const Location&) = default;
    };

    // One empty paragraph.
    RichText()
        : RichText(CharFormat {})
    {
    }
    explicit RichText(const CharFormat& markFormat, const ParaFormat& format = {});

    // Takes the paragraphs a reader built: drops empty runs, joins neighbours of equal format
    // and keeps at least one paragraph.
    static RichText fromParagraphs(std::vector<Paragraph> paragraphs);

    const std::vector<Paragraph>& paragraphs() const { return paragraphs_; }
    // The paragraphs, moved out of a text that is going away.
    std::vector<Paragraph> takeParagraphs() && { return std::move(paragraphs_); }
    std::size_t length() const;
    bool empty() const { return paragraphs_.size() == 1 && paragraphs_.front().runs.empty(); }

    // Plain text, paragraphs ended by CR LF except the last.
    std::u32string text() const;
    std::u32string text(std::size_t position, std::size_t count) const;
    std::string utf8Text() const;
    // Windows-1252: characters the code page lacks become '?'.
    std::string ansiText() const;

    // A position past the end means the end; one inside a break means the end of its paragraph.
    Location locate(std::size_t position) const;
    std::size_t position(Location location) const;
    // Moves a position out of the middle of a break: back before it, or on past it when up is set.
    std::size_t snap(std::size_t position, bool up) const;

    // Inserts plain text; CR LF, CR and LF each make a paragraph break, NUL is dropped. New
    // paragraphs take the format of the paragraph the text goes into. Returns the position just
    // after the inserted text.
    std::size_t insertText(std::size_t position, std::u32string_view text, const CharFormat& format);
    // Inserts another rich text; returns the position just after it.
    std::size_t insert(std::size_t position, const RichText& other);
    void erase(std::size_t position, std::size_t count);
    RichText copy(std::size_t position, std::size_t count) const;

    // The format that typing at the position would use: that of the character before it, else
    // that of the paragraph's first character, else that of the paragraph's mark.
    CharFormat charFormatAt(std::size_t position) const;
    void setCharFormat(std::size_t position, std::size_t count, const CharFormat& format, unsigned mask);
    // Every paragraph that the range touches.
    void setParaFormat(std::size_t position, std::size_t count, const ParaFormat& format);

    friend bool operator==(const RichText&, const RichText&) = default;

private:
    struct Range {
        Location first;
        Location last;
    };
    Range rangeOf(std::size_t position, std::size_t count) const;

    std::vector<Paragraph> paragraphs_;
};

} // namespace vesk
