#pragma once

#include "richtext/RichText.h"

#include <string>
#include <vector>

// Notes as RTF: the RTF export writes the whole tree this way, and the "Rich Text Format"
// clipboard format carries one note with its subtree the same way and brings one note back.
namespace vesk {

class TNote;
class TStream;
struct TVFont;

// A note's title in RTF: Arial, 16 points, bold and underlined, on a plain left-aligned line.
CharFormat HeadingFormat();

// Lays notes out as one rich text: each note a heading line holding its title, then its body,
// then a line break; a note's subtree follows it in pre-order, nesting not otherwise marked.
class TNoteRtfWriter {
public:
    // The format of body text that brings none of its own (a plain-text body, RTF that names no
    // font): the document's text font.
    explicit TNoteRtfWriter(const CharFormat& bodyFormat);

    // Appends the note and its subtree. A body longer than the editor holds raises
    // EOutOfResources "Failed to import text to RichEdit".
    void WriteNoteRtf(const TNote& note);

    // The RTF of the content, which the writer gives up to make it: a document's worth of rich
    // text is too much to hold twice.
    std::string Rtf();

private:
    void appendNote(const TNote& note);
    void appendBody(const std::string& body);

    CharFormat bodyFormat_;
    std::vector<Paragraph> paragraphs_;
};

// The note and its subtree as an RTF document, bodies in the given font where they name none.
void NoteToRtf(TStream& stream, const TNote& note, const TVFont& textFont);

// Fills the note from an RTF document (or plain text) on the stream: its first line becomes the
// title and the rest, as RTF, the body. Text longer than the editor holds raises
// EOutOfResources "Failed to import text to RichEdit".
void RtfToNote(TStream& stream, TNote& note, const TVFont& textFont);

} // namespace vesk
