#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

class TNote;
class TVeskDocument;

// What the search commands need of the main window and its editor. Positions are 0-based in
// the editor's plain text, where a line break counts two (carriage return and line feed), as
// the plain text writes it; every other character counts one.
class ISearchEditor {
public:
    virtual ~ISearchEditor() = default;

    // The document the window shows.
    virtual TVeskDocument& Document() = 0;
    // The note in the editor, or nullptr when it shows none.
    virtual TNote* CurrentNote() = 0;
    // Shows the note as selecting it in the outline does: the editor is committed into the note
    // it leaves, then loads this one. Nothing happens for the note already shown.
    virtual void ShowNote(TNote& note) = 0;

    // Windows-1252, lines ended by CR LF.
    virtual std::string PlainText() = 0;
    // The caret is the start of the selection.
    virtual int SelStart() = 0;
    virtual int SelLength() = 0;
    virtual void SetSelection(int start, int length) = 0;
    // Replaces the selection with plain text in the typing format and leaves the caret right
    // after the inserted text, as typing would.
    virtual void ReplaceSelection(std::string_view text) = 0;
    // The length, in positions, past which ReplaceSelection refuses or cuts a replacement.
    virtual std::size_t TextLimit() = 0;

    // The hourglass while a search runs through the notes.
    virtual void ShowBusy(bool busy) = 0;
    // Called as a walk through the other notes comes to each note, before searching it, with
    // the number of notes the present action has come to so far (a Replace All counts those of
    // all its searches), so that a long action can show its progress. False stops the walk: the
    // action ends as if nothing more were found, without saying "Text not found".
    virtual bool WalkGoesOn(int notesSearched) = 0;
};

} // namespace vesk
