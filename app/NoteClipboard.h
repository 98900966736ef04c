#pragma once

#include <memory>

// Whole notes, with their subtrees, through the desktop's clipboard: copying offers a note in
// the program's own format, as RTF and as text; pasting takes the richest of these that the
// clipboard holds, also when another program put it there.
namespace vesk {

class TNote;

// Puts a copy of the note and its subtree on the clipboard. When the clipboard refuses it, the
// error "Clipboard copy failed" is shown; nothing is raised.
void CopyNoteToClipboard(const TNote& note);

// A new note from the clipboard: from the note format, else from RTF, else from plain text;
// nullptr when it offers none of them. A damaged note block raises the reader's error
// (EReadError "Stream read error").
std::unique_ptr<TNote> PasteNoteFromClipboard();

// Whether the clipboard offers the note format, RTF or plain text.
bool ClipboardHasNote();

// Empties the clipboard when it still holds a note copied here, so that a note cannot be pasted
// once the program has ended. Runs by itself when the application quits.
void ReleaseClipboardNote();

} // namespace vesk
