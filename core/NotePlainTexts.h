#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vesk {

class TNote;

// The plain text of many notes' bodies (TVHelper::RtfToText), read in a fixed order by a walk
// on one thread, and worked out a batch ahead on every core: the bodies of different notes are
// independent work, and turning RTF into text is nearly all the cost of searching or exporting
// a document. Nothing is kept beyond the current batch, so memory stays that of a few megabytes
// of text whatever the document's size.
class TNotePlainTexts {
public:
    explicit TNotePlainTexts(std::vector<const TNote*> notes);

    std::size_t Count() const { return notes_.size(); }
    const TNote& Note(std::size_t index) const { return *notes_[index]; }
    // The text of the index-th note's body. Indexes are asked in increasing order; valid until
    // the next call.
    const std::string& Text(std::size_t index);

private:
    void convertBatchFrom(std::size_t first);

    std::vector<const TNote*> notes_;
    std::size_t batchStart_ = 0;
    std::vector<std::string> batch_;
};

} // namespace vesk
