#pragma once

#include "formats/NoteText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Notes on the clipboard: the blocks of the three formats a copied note is offered in, and the
// note that a block of one of them gives back. The block of a format is what a program that
// asks for it receives, whatever carries it between the programs.
namespace vesk {

class TNote;
struct TVFont;

// The note rendered in one clipboard format:
// - cfVeskNote: the note record with the whole subtree, never enciphered, without a header;
// - cfRichText: the note and its subtree as an RTF document, bodies that name no font in the
//   text font;
// - cfText: the note and its subtree as text, wrapped as the text options say, then one 0 byte.
// Writing the record drops the note's empty property values, as saving a document does. Any
// other format raises EConvertError "Unsupported clipboard format".
std::vector<std::byte> NoteToHandle(TNote& note, std::uint16_t format, const TVFont& textFont,
    const TTextOptions& textOptions = TextOptions());

// A new note from a block of one clipboard format. The block may run on past its data: the
// record carries its own lengths, RTF ends with its outer group and text at its first 0 byte.
// Nothing past the end of the block is ever read. A note record cut short raises EReadError
// "Stream read error"; a note from RTF or text takes its title from the first line and its body
// from the rest, and has no children. Any other format raises EConvertError "Unsupported
// clipboard format".
std::unique_ptr<TNote> NoteFromHandle(
    std::span<const std::byte> block, std::uint16_t format, const TVFont& textFont);

} // namespace vesk
