#pragma once

#include "core/KDocTemplate.h"

#include <cstdint>

// The format of the program's first version, "Vesk 1.x Files" (*.vesk), offered for import and
// export: a plain file of typed records, one per note, each note enciphered on its own when the
// document has a password. Reading makes every stored note a top-level note; writing flattens
// the tree, each note titled with its full path and holding its body as plain text.
namespace vesk {

inline constexpr std::uint16_t Vesk1Signature = 0xD58C;
inline constexpr std::uint16_t Vesk1Kind = 1;
inline constexpr std::uint16_t Vesk1Version = 5;
inline constexpr std::uint16_t Vesk1RecordMark = 0x0501;

// Record types.
inline constexpr std::uint16_t v1End = 0;
inline constexpr std::uint16_t v1Options = 1001;
inline constexpr std::uint16_t v1Note = 1002;
inline constexpr std::uint16_t v1Summary = 1003;

// Cipher kinds of the options record.
inline constexpr std::uint8_t v1NoCipher = 0;
inline constexpr std::uint8_t v1LegacyCipher = 1;
inline constexpr std::uint8_t v1StandardCipher = 2;

// What one file can hold: the first notes in pre-order, titles and bodies cut to these lengths.
inline constexpr std::size_t Vesk1MaxNotes = 8000;
inline constexpr std::size_t Vesk1MaxTitle = 255;
inline constexpr std::size_t Vesk1MaxText = 65000;

// Per note with a password: ten random bytes and two bytes of the check value, enciphered ahead
// of the title, as the traditional PKWARE encryption header.
inline constexpr int Vesk1CipherHeaderSize = 12;

class TVesk1Template : public TKDocTemplate {
public:
    TVesk1Template();

    // True when the stream starts with the signature.
    bool CanRead(TStream& stream) override;
    // Adds the stored notes as top-level notes of a TVeskDocument and takes the summary's
    // title, dates and revision.
    void Read(TDocIOContext& context) override;
    void Write(TDocIOContext& context) override;
};

} // namespace vesk
