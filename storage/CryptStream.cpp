/*
 * Converts a typed password to Windows-1252 bytes and wraps a target stream with one running
 * cipher, which enciphers every write and, when decrypt_ is set, deciphers every read.
 */
#include "storage/CryptStream.h"

#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vesk {

std::string CompatiblePassword(std::string_view password)
{
    std::optional<std::string> bytes = cp1252::fromUtf8Exactly(password);
    if (!bytes)
        throw EBadPassword(kPasswordOutsideCp1252);
    return std::move(*bytes);
}

TCryptStream::TCryptStream(TStream& stream)
    : TFilterStream(stream)
{
}

std::size_t TCryptStream::Read(void* buffer, std::size_t count)
{
    const std::size_t moved = TFilterStream::Read(buffer, count);
    // Only the bytes actually read are deciphered, so the key stream stays in step with the
    // target.
    if (decrypt_)
        cipher_.DecodeBuffer(buffer, static_cast<std::int64_t>(moved));
    return moved;
}

std::size_t TCryptStream::Write(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    for (std::size_t done = 0; done < count;) {
        // A 600-byte write goes out as pieces of 256, 256 and 88 bytes.
        const std::size_t size = std::min(count - done, piece_.size());
        std::memcpy(piece_.data(), bytes + done, size);
        cipher_.EncodeBuffer(piece_.data(), static_cast<std::int64_t>(size));
        Stream().WriteBuffer(piece_.data(), size);
        done += size;
    }
    return count;
}

void TCryptStream::SetPassword(const std::string& password)
{
    cipher_.InitKeys(password);
    // Stored after InitKeys, so a rejected password leaves Password() as it was.
    password_ = password;
}

} // namespace vesk
