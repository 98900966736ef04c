#pragma once

#include "core/KDocTemplate.h"

#include <cstdint>

// "Vault Files" (*.vlt): a count, then one record per note in pre-order, each with its depth in
// the outline so that reading can rebuild the tree. Titles and bodies travel as the notes hold
// them, bodies normally as RTF. The root note is not written.
namespace vesk {

// The last word of a record.
inline constexpr std::uint16_t VaultHasChildren = 1;
inline constexpr std::uint16_t VaultNoChildren = 2;

// Text lengths from 256 on are preceded by a byte 255; from 65536 on also by a word 65535.
inline constexpr std::uint8_t VaultWordLengthMark = 255;
inline constexpr std::uint16_t VaultLongLengthMark = 65535;

class TVaultTemplate : public TKDocTemplate {
public:
    TVaultTemplate();

    // True when the stream starts with a record count from 1 to 65534.
    bool CanRead(TStream& stream) override;
    // Adds the notes to a TVeskDocument, keeping the file's order at the top level. A record
    // deeper than the one before it becomes that note's child; one deeper than any note before
    // it (a first record above level 0) goes to the top level.
    void Read(TDocIOContext& context) override;
    // Writes every note below the root; a document without notes gives a file of no records.
    void Write(TDocIOContext& context) override;
};

} // namespace vesk
