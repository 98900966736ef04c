#pragma once

#include "storage/FilterStream.h"
#include "storage/ZCrypt.h"

#include <array>
#include <string>
#include <string_view>

namespace vesk {

inline constexpr const char* kPasswordOutsideCp1252
    = "The password holds characters that Windows-1252 cannot represent";

// The model keeps a password as the UTF-8 text typed; the compatible ciphers and their check
// value take its Windows-1252 bytes, as files written by Vesk+ 2.0 do. EBadPassword
// kPasswordOutsideCp1252 when a character has no such byte: a changed character would make a
// different key than the one typed.
std::string CompatiblePassword(std::string_view password);

// Enciphers everything written and, when Decrypt is set, deciphers everything read, with a cipher
// of its own under the standard key schedule. The cipher is a running state: any seek other than
// to the current position breaks the key stream, so the formats read and write strictly forward.
class TCryptStream : public TFilterStream {
public:
    explicit TCryptStream(TStream& stream);

    // Returns what the target returned, deciphered in place when Decrypt is set.
    std::size_t Read(void* buffer, std::size_t count) override;
    // Enciphers a private copy, so the caller's bytes stay as they are. A target that refuses
    // bytes raises EWriteError "Stream write error": the key stream has already moved past them,
    // so nothing written after them could be deciphered.
    std::size_t Write(const void* buffer, std::size_t count) override;

    const std::string& Password() const noexcept { return password_; }
    // Restarts the stream's cipher with the password; EInvalidPassword "Null password" when it is
    // empty. Until a password is set the cipher runs from its start keys.
    void SetPassword(const std::string& password);

    bool Decrypt() const noexcept { return decrypt_; }
    void SetDecrypt(bool decrypt) noexcept { decrypt_ = decrypt; }

private:
    std::string password_;
    TZCipher cipher_;
    bool decrypt_ = false;
    // Writing enciphers here, so a write allocates nothing.
    std::array<std::uint8_t, 256> piece_ {};
};

} // namespace vesk
