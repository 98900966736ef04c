#pragma once

#include "core/KDocTemplate.h"

// RTF files: the whole tree is exported as one RTF document, each note a heading line and its
// formatted body. RTF files are recognised but cannot be read as documents.
namespace vesk {

class TRTFTemplate : public TKDocTemplate {
public:
    TRTFTemplate();

    // The stream starts with exactly "{\rtf1".
    bool CanRead(TStream& stream) override;
    // Raises EInvalidOperation "RTF Load not supported".
    void Read(TDocIOContext& context) override;
    // The root and every note in pre-order, bodies where they name no font in the document's
    // text font.
    void Write(TDocIOContext& context) override;
};

} // namespace vesk
