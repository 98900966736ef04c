#pragma once

#include "richtext/RichText.h"

#include <cstddef>
#include <string>
#include <string_view>

// Reads RTF into the rich-text model. Real documents come from WordPad and the rich-edit
// control, Word, LibreOffice and macOS TextEdit; the reader takes what the model can hold
// (text, fonts, sizes, styles, colours, alignment, indents, tab stops, bullets), reads tables
// as text with tabs between cells and a break after each row, and passes over everything else:
// pictures, objects, style sheets, document information, headers, footers and unknown groups.
//
// It never fails. Damaged input (truncated, unbalanced braces, absurd numbers, groups nested
// deeper than kMaxGroupDepth) is read as far as it makes sense; memory stays within a fixed
// multiple of the input and of maxLength.
namespace vesk {

struct RtfReadResult {
    RichText text;
    // The document held more than maxLength positions; text holds the part that fitted.
    bool truncated = false;
};

class RtfReader {
public:
    // Groups deeper than this are passed over whole, content and all.
    static constexpr std::size_t kMaxGroupDepth = 200;

    // What counts as RTF when text comes in: it begins with "{\rtf".
    static bool isRtf(std::string_view text);

    // Reads the document's first group; what comes after it is ignored. defaults is the format
    // of text for which the document says nothing (no font table, no \fs ...).
    static RtfReadResult read(std::string_view rtf, const CharFormat& defaults, std::size_t maxLength);
    // The same document's plain text, exactly read(...).text.ansiText(), without building the
    // rich-text model.
    static std::string readPlainText(std::string_view rtf, std::size_t maxLength);
};

} // namespace vesk
