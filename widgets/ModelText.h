#pragma once

#include <QString>
#include <string>
#include <string_view>

// The one conversion of the Qt side between the model's Windows-1252 bytes and QString. Every
// widget that shows or takes model text goes through it, so no byte is ever read as UTF-8 or
// Latin-1 by mistake.
namespace vesk {

// Model text as it is, every byte one character.
QString FromModelText(std::string_view text);

// Model text for a label or message: as FromModelText, with CR LF line breaks made plain "\n".
QString DisplayText(std::string_view text);

// Qt text back to Windows-1252; characters the code page lacks become '?'.
std::string ModelText(const QString& text);

} // namespace vesk
