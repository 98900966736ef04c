/*
 * Helpers that move test bytes into and out of memory streams. BytesOf copies a stream's whole
 * contents or a string's characters into a byte vector. Fill replaces a stream's contents and
 * rewinds it, so the next read starts at the first byte.
 */
#pragma once

#include "storage/Stream.h"
#include "tests/support/FullDiskStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(const TMemoryStream& stream)
{
    // Each element is cast to uint8_t, so bytes above 127 compare equal to the unsigned literals
    // the tests write.
    const auto span = stream.Bytes();
    Bytes bytes(span.size());
    for (std::size_t i = 0; i < span.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(span[i]);
    return bytes;
}

// A memory stream holding the bytes, positioned at its start.
inline void Fill(TMemoryStream& stream, const Bytes& bytes)
{
    stream.Clear();
    stream.WriteBuffer(bytes.data(), bytes.size());
    stream.SetPosition(0);
}

inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace vesk::test
