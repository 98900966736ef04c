#pragma once

#include "storage/Stream.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(const TMemoryStream& stream)
{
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

// A memory stream that takes only the first `capacity` bytes written to it, like a full disk.
class TFullDiskStream : public TMemoryStream {
public:
    explicit TFullDiskStream(std::size_t capacity)
        : capacity_(capacity)
    {
    }
    std::size_t Write(const void* buffer, std::size_t count) override
    {
        const std::size_t accepted = std::min(count, capacity_ - written_);
        written_ += accepted;
        return TMemoryStream::Write(buffer, accepted);
    }

private:
    std::size_t capacity_;
    std::size_t written_ = 0;
};

} // namespace vesk::test
