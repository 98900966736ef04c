#pragma once

#include "core/VFont.h"
#include "richtext/RichEditModel.h"

#include <cstdint>
#include <string>

// Text helpers shared by the commands, the formats, search and printing. Texts are
// Windows-1252 bytes with lines ended by CR LF, unless a name says UTF-8.
namespace vesk {

// The one hidden rich-text control of the process, used to turn note bodies into plain text
// and, for printing, to hold a note's formatted text.
class TVHelper {
public:
    // Created on first use.
    static TVHelper& Helper();

    RichEditModel Editor;

    // A body that begins exactly with "{\rtf1" comes back as the plain text Editor would give
    // for it; anything else (a note imported as plain text, say) comes back unchanged. Editor
    // itself is left as it is, so any thread may ask.
    std::string RtfToText(const std::string& text);
    // Whether RtfToText reads the body as RTF.
    static bool IsRtfBody(std::string_view text);
    // The same in UTF-8, with every character the body holds, for output that is not bound to
    // Windows-1252 (vesk-cli cat). A body that is not RTF is Windows-1252 text, converted.
    std::string RtfToUtf8Text(const std::string& text);
};

// The character format of a document font: its face, size, styles and colour. A system colour
// stands for whatever the desktop uses, which is the automatic colour of rich text.
CharFormat FontToCharFormat(const TVFont& font);

struct TTextCounts {
    int Lines = 0;
    int Words = 0;
    int Characters = 0;
};

// Characters: the length of the text, line breaks included. Words: maximal runs of characters
// that are not white space (codes 8, 9, 10, 12, 13 and 32). Lines: every carriage return that
// ends a line holding something other than white space, and such a last line without one.
TTextCounts CountText(const std::string& text);

// n with the locale's thousands separators and no decimals; FormatThousands(n, separator) with
// the separator given.
std::string FormatThousands(std::int64_t n);
std::string FormatThousands(std::int64_t n, const std::string& separator);

// Joins wrapped lines: a line break followed by text becomes one blank; of a line break
// followed by an empty line only one line break stays; a break before an indented line and a
// break that ends the text stay as they are.
void FillText(std::string& text);

// The whole file as it stands. Errors of the file system raise EReadError with the system's text.
std::string LoadTextFile(const std::string& fileName);

// The information box shown by commands that do nothing yet.
void NotYetImplemented();

// Every "&" doubled, so that user text shows as it is in menus and captions.
std::string DoubleAmpersands(const std::string& text);

} // namespace vesk
