#pragma once

#include <string>
#include <string_view>

// Text on its way out of vesk-cli: UTF-8 with the line ends of this system.
namespace vesk::cli {

// UTF-8 text with every CR LF and every lone CR turned into LF.
std::string UnixLineEnds(std::string_view utf8);

// A message of the model (Windows-1252), as UTF-8 lines.
std::string MessageLines(std::string_view cp1252);

// An exception's message as one UTF-8 line: its line breaks become blanks. The model's messages
// are Windows-1252, but those that quote the system's error text carry it in the locale's
// encoding, UTF-8; text that already is valid UTF-8 is therefore taken as it stands.
std::string ErrorLine(std::string_view message);

} // namespace vesk::cli
