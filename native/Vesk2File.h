#pragma once

#include "core/KDocTemplate.h"
#include "storage/StrongCrypt.h"

#include <cstdint>

// The program's own format, "Vesk+ Files" (*.vesk): a compound file whose "CONTENTS" stream holds
// a 66-byte plain header, then the document's property list and the root note's record with the
// whole tree, enciphered from byte 66 on when the document has a password (or, with the strong
// protection, sealed as a whole behind a header of the same size).
namespace vesk {

class TDataStream;

inline constexpr std::uint32_t Vesk2Magic = 0xD610FB91;
inline constexpr std::uint16_t Vesk2Version = 257;
inline constexpr std::uint16_t Vesk2FirstVersion = 256;
inline constexpr std::uint16_t Vesk2LastVersion = 511;
// The strongly encrypted variant: above the range readers of the compatible format accept, so
// that Vesk+ 2.0 refuses it instead of misreading it. Its header: magic, version, options, the
// key derivation's operations and memory (KiB) limits, the 16-byte salt and the 32-byte password
// check; then the sealed contents (summary information, property list, notes).
inline constexpr std::uint16_t Vesk2StrongVersion = 512;
inline constexpr int Vesk2HeaderSize = 66;

// Ids of the document property list that this format fills in before writing.
inline constexpr std::uint16_t pidNextId = 1;
inline constexpr std::uint16_t pidNoteCount = 2;
inline constexpr std::uint16_t pidTextFont = 3;
inline constexpr std::uint16_t pidTreeFont = 4;
inline constexpr std::uint16_t pidPrintTitleFont = 23;
inline constexpr std::uint16_t pidHeaderFooterFont = 24;

class TVesk2Template : public TKDocTemplate {
public:
    // noteClipFormat: the number under which the program registered its note clipboard format
    // "Vesk+ Note 1", whose content is this format's note record.
    // writeLimits: the key derivation's work for strongly encrypted saves.
    explicit TVesk2Template(std::uint16_t noteClipFormat, TKeyLimits writeLimits = DefaultKeyLimits);

    // True when the stream starts with the magic number.
    bool CanRead(TStream& stream) override;
    // Reads into a TVeskDocument; asks for the password through the prompts when the file has one.
    void Read(TDocIOContext& context) override;
    void Write(TDocIOContext& context) override;
    bool SummaryInClear(const TKDocument& document) const override;

private:
    void readStrong(TDataStream& data, TDocIOContext& context);
    void writeStrong(TDocIOContext& context);

    TKeyLimits writeLimits_;
};

} // namespace vesk
