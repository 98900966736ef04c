#pragma once

#include "core/KDocTemplate.h"

#include <string>
#include <string_view>

// Plain text files: imported as a series of notes split at separator lines, exported as the
// whole tree, each note a title line, a blank line and its body, separated by separator lines.
namespace vesk {

struct TTextOptions;
class TVeskDocument;

class TTextTemplate : public TKDocTemplate {
public:
    TTextTemplate();

    // Any file can be read as text.
    bool CanRead(TStream& stream) override;
    // Asks for the options with the "Text Import" dialog, then imports the file in the encoding
    // chosen. A cancelled dialog raises ECancelled before anything is read.
    void Read(TDocIOContext& context) override;
    // Asks for the options with the "Text Export" dialog, then exports from the root in the
    // encoding and line ends chosen. A cancelled dialog raises ECancelled before anything is
    // written.
    void Write(TDocIOContext& context) override;
};

// Adds each note of the text as the last top-level note, in the order of the text: skipping
// empty and separator lines, a title line, then after any empty lines the body up to the next
// separator line. The top-level list is put in the user's order so the notes keep that order.
void ImportText(TVeskDocument& document, std::string_view text, const TTextOptions& options);

// The body lines joined into paragraphs: a blank line or a line that starts with a blank or a
// tab begins a new paragraph; each paragraph ends with CR LF and starts with a tab when indent
// is set. Blank lines at either end are dropped.
std::string ReflowText(std::string_view lines, bool indent);

} // namespace vesk
