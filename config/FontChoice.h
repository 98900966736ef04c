#pragma once

#include "core/VFont.h"

#include <QFont>
#include <string>

class QWidget;

// Document fonts (TVFont, model text) and the Qt fonts and font dialog that show and choose them.
namespace vesk {

// "%s, %dpt" with face and size, then " Bold", " Italic", " Underline", " Strikeout" for each
// style the font has, in that order.
std::string FontDescription(const TVFont& font);

QFont ToQFont(const TVFont& font);

// Documents name the interface fonts of Windows ("MS Sans Serif" 8 pt is the outline's default),
// which a Linux desktop does not have: from now on they are shown in the desktop's interface
// font. Only what is shown changes; the documents keep the names they store.
void ShowWindowsInterfaceFontsAsDesktopFont();
// Face, size and styles from the Qt font; the colour stays, since the font dialog has none.
void AssignQFont(TVFont& font, const QFont& chosen);

// The font dialog on a copy of the font, sizes 6 to 72 points; on OK the choice goes into the
// font and the result is true.
bool ChooseFont(QWidget* parent, TVFont& font);

} // namespace vesk
