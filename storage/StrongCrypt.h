#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The strong protection of a document: a key derived from the password by Argon2id and the
// contents sealed by XChaCha20-Poly1305 in authenticated chunks, so that a changed, cut or
// reordered byte is found before any of the contents is used.
namespace vesk {

// The work the key derivation takes, as stored in a file's header.
struct TKeyLimits {
    std::uint32_t OpsLimit = 0;
    std::uint32_t MemLimitKiB = 0;
};

// Argon2id's moderate setting: about half a second and 256 MB on a current desktop.
inline constexpr TKeyLimits DefaultKeyLimits { 3, 256 * 1024 };
// What a reader accepts: a file cannot ask for more memory or work than a save with generous
// settings would have used.
inline constexpr TKeyLimits MinKeyLimits { 1, 8 };
inline constexpr TKeyLimits MaxKeyLimits { 16, 1024 * 1024 };

inline constexpr std::size_t StrongSaltSize = 16;
inline constexpr std::size_t StrongCheckSize = 32;
// Plain bytes a chunk holds; every chunk but the last is full.
inline constexpr std::size_t StrongChunkSize = 64 * 1024;

inline constexpr const char* kIncorrectPassword = "Access Denied: Incorrect password";
inline constexpr const char* kDamagedEncryptedFile
    = "The file is damaged: its encrypted contents fail their check";
inline constexpr const char* kKeyLimitsRefused
    = "The file asks for more password-check memory or work than Vesk+ allows";

using TStrongSalt = std::array<std::uint8_t, StrongSaltSize>;
using TStrongCheck = std::array<std::uint8_t, StrongCheckSize>;

TStrongSalt RandomStrongSalt();

// The key for a password's bytes; wiped when destroyed. Throws EFileFormat (kKeyLimitsRefused)
// for limits out of range before any memory is reserved.
class TStrongKey {
public:
    TStrongKey(std::string_view password, const TStrongSalt& salt, TKeyLimits limits);
    ~TStrongKey();
    TStrongKey(const TStrongKey&) = delete;
    TStrongKey& operator=(const TStrongKey&) = delete;

    // A value stored beside the salt that tells a wrong password from damaged contents; it
    // reveals nothing the slow derivation does not already guard.
    TStrongCheck Check() const;

    // The sealed form of the plain bytes: a stream header, then the chunks, the first of which
    // also authenticates the additional bytes (the file's clear header).
    std::string Seal(std::string_view additional, std::string_view plain) const;
    // The plain bytes back; EBadPassword-free: any failure is ECorruptFile (kDamagedEncryptedFile).
    // The caller wipes the result when done.
    std::string Open(std::string_view additional, std::string_view sealed) const;

    static bool LimitsAccepted(TKeyLimits limits);

private:
    std::array<unsigned char, 32> key_ {};
};

// Wipes a string's bytes (plain contents, passwords) before it is released.
void WipeString(std::string& text);

} // namespace vesk
