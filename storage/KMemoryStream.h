#pragma once

#include "storage/Stream.h"

#include <cstddef>
#include <span>
#include <vector>

namespace vesk {

// A memory stream whose block travels through the clipboard: a writer hands its block over
// without copying it, and a reader reads a block that belongs to somebody else in place.
class TKMemoryStream : public TMemoryStream {
public:
    // Hands over the stream's block, exactly Size() bytes, and leaves the stream empty. The
    // receiver owns the block from then on.
    std::vector<std::byte> DetachHandle() { return DetachBlock(); }

    // Reads the block in place. The block stays its owner's: the stream never writes into it
    // and never frees it, so the block must outlive the reading. A write first copies it.
    void AttachHandle(std::span<const std::byte> block) { AttachBlock(block); }
};

} // namespace vesk
