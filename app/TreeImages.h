#pragma once

#include <QIcon>

// The pictures of the outline: a note, the mark laid over a note, and a locked note. Each comes
// from the desktop's icon theme when the theme has a fitting one, else it is drawn by code, so it
// is sharp at any size and device pixel ratio. Every call makes a new icon with its own pixmap
// cache: keep the icons where they are used, so the pixmaps go before the application does.
namespace vesk {

class TreeImages {
public:
    // The image numbers of the outline's image list.
    enum Image {
        Note = 0,
        Mark = 1, // drawn over a note's picture, never alone
        LockedNote = 2,
    };

    static QIcon Icon(Image image);

    // The picture of one outline item: the note or the locked note, with the mark over it.
    static QIcon NoteIcon(bool locked, bool marked);
};

} // namespace vesk
