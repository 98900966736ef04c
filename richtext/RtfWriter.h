#pragma once

#include "richtext/RichText.h"

#include <string>

// Writes the rich-text model as a standard RTF document: a font table, a colour table,
// \ansicpg1252, paragraph formats after \pard on every paragraph, character formats as changes
// from the run before, \'hh for the upper half of Windows-1252 and \uN for every other character.
// The result is plain ASCII, so it is valid Windows-1252 text as it stands. RtfReader reads it
// back into an equal model.
namespace vesk {

class RtfWriter {
public:
    static std::string write(const RichText& text);
};

} // namespace vesk
