#pragma once

#include "util/TextEncoding.h"

#include <cstddef>
#include <string>
#include <string_view>

// Notes as plain text: the text export writes them this way, and the plain-text clipboard
// format carries one note with its subtree the same way. Texts are Windows-1252 bytes; lines are
// written with CR LF.
namespace vesk {

class TNote;
class TStream;

// The options of the text import and export, one set for the process. The option dialogs start
// from them and store the user's choice back, so the last choice is offered again; they are not
// kept between runs.
struct TTextOptions {
    std::string NoteSeparator = "=====";
    bool FillParagraphs = true;
    bool IndentParagraphs = true; // only while FillParagraphs
    bool WrapText = true;
    int WrapColumn = 72; // only while WrapText
    // The files' encodings and line ends; the clipboard's plain text does not use them.
    TTextEncoding ImportEncoding = TTextEncoding::Automatic;
    TTextEncoding ExportEncoding = TTextEncoding::Utf8;
    TLineEnds ExportLineEnds = TLineEnds::Lf;
};

TTextOptions& TextOptions();

// The rest of the stream up to its end, or up to a 0 byte, which ends a text.
std::string ReadTextBlock(TStream& stream);

// The rest of the stream up to its end, 0 bytes and all.
std::string ReadWholeStream(TStream& stream);

// Walks the lines of a text in place: a line ends at CR LF, CR or LF, and a line end at the very
// end starts no further line. Positions are byte offsets at line starts, so a reader can look
// one line ahead and go back.
class TLineReader {
public:
    explicit TLineReader(std::string_view text)
        : text_(text)
    {
    }

    // The next line without its end; false at the end of the text.
    bool Next(std::string_view& line);
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// No byte above a blank: empty, or only blanks and control characters.
bool IsBlankLine(std::string_view line);

// The note as text, then each of its children after a separator line, in pre-order: title,
// blank line, plain text of the body, each wrapped at the wrap column when wrapping is on.
void WriteNoteText(TStream& stream, const TNote& note, const TTextOptions& options = TextOptions());

// The same text in a file's encoding and line ends, as the text export writes it, a piece at a
// time.
void WriteNoteText(TStream& stream, const TNote& note, const TTextOptions& options, TTextEncoding encoding,
    TLineEnds lineEnds);

// Fills the note from a block of text: the first line that holds more than blanks and tabs is
// the title, the lines after it the body. An empty block leaves title and body empty.
void ReadNoteText(TStream& stream, TNote& note);

} // namespace vesk
