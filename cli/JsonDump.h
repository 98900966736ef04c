#pragma once

#include <iosfwd>

// The whole notes document as JSON: format, encryption, document properties, fonts, summary
// information and the notes tree from the root "DOCUMENT" down. Texts are converted from
// Windows-1252 to UTF-8; date-times are the days since 30 December 1899 held in memory.
namespace vesk {
class TVeskDocument;
}

namespace vesk::cli {

void DumpDocument(TVeskDocument& document, std::ostream& out);

} // namespace vesk::cli
