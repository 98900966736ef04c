#pragma once

#include "core/KDocTemplate.h"

#include <cstddef>
#include <cstdint>

// The card files of the Windows Cardfile accessory, "MS Cardfiles" (*.crd). Reading takes both the
// plain variant and the one with OLE objects, each card becoming a top-level note titled with its
// index line; pictures and objects on the cards are passed over. Writing makes a plain card file,
// one card per note, from the root down in pre-order.
namespace vesk {

inline constexpr char CardSignature[] = "MGC";
inline constexpr char CardOleSignature[] = "RRG";
inline constexpr char CardUnicodeSignature[] = "DKO";

// An index entry: 6 reserved bytes, the card data's file offset, a flag byte and the index line.
inline constexpr std::int64_t CardIndexEntrySize = 52;
inline constexpr std::size_t CardIndexLineSize = 41;

// What one written file holds: the first notes, their titles and texts cut to these lengths.
inline constexpr std::size_t CardMaxCards = 1260;
inline constexpr std::size_t CardMaxIndexLine = 40;
inline constexpr std::size_t CardMaxText = 440;

class TCardTemplate : public TKDocTemplate {
public:
    TCardTemplate();

    // True for a stream starting with "MGC" or "RRG".
    bool CanRead(TStream& stream) override;
    // Adds the cards as top-level notes of a TVeskDocument, bodies as plain text.
    void Read(TDocIOContext& context) override;
    // Writes a plain card file; bodies held as RTF go out as their plain text.
    void Write(TDocIOContext& context) override;
};

} // namespace vesk
