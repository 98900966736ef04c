#pragma once

#include <cstdint>

// What the Print dialog hands to the print run.
namespace vesk {

class TNote;

enum TPrintScope : std::uint8_t {
    psAll = 0,
    psPages = 1,
    psCurrentNote = 2,
    psSelection = 3,
    psMarkedNotes = 4,
};

struct TPrintOptions {
    TPrintScope Scope = psAll;
    bool Titles = true;
    bool Texts = true;
    // The page range of psPages.
    std::int32_t FromPage = 1;
    std::int32_t ToPage = 1;
    std::int32_t Copies = 1;
    // The current note of psCurrentNote and psSelection.
    const TNote* Note = nullptr;
    // The editor's selection for psSelection, as start and start + length.
    std::int32_t SelStart = 0;
    std::int32_t SelEnd = -1;
};

} // namespace vesk
