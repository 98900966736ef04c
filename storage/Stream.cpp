/*
 * Implements the byte streams: TStream's shared helpers, a stream in memory and a stream over a
 * POSIX file descriptor. ReadBuffer, WriteBuffer, CopyFrom and the default Size work only through
 * the virtual Read, Write and Seek, so every subclass gets them. TMemoryStream can borrow a block
 * read-only and copies it into its own vector before the first change. Bad positions raise
 * EStreamError through failPosition, and file failures carry the system's reason text.
 */
#include "storage/Stream.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

[[noreturn]] void failPosition()
{
    // Shared by ResolveSeek, TMemoryStream::SetSize and TFileStream's Seek and SetSize, so all of
    // them report a bad position the same way.
    throw EStreamError("Invalid stream position");
}

std::string systemReason()
{
    return std::strerror(errno);
}

// read() and write() may move fewer bytes than asked, or be interrupted: go on until all have
// moved, the file ends or a real error stops it.
template <typename Byte, typename Call>
std::size_t MoveAll(Byte* bytes, std::size_t count, Call call)
{
    std::size_t moved = 0;
    while (moved < count) {
        const ssize_t result = call(bytes + moved, count - moved);
        // Only an interrupted call is retried. A result of 0 (end of file, or nothing written) or
        // any other error stops the loop, and the caller sees a count short of what it asked for.
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            break;
        moved += static_cast<std::size_t>(result);
    }
    return moved;
}

} // namespace

// A position past size is allowed; only a negative or overflowing one is refused. For example,
// offset -10 from End with size 4 gives -6, which fails.
std::int64_t ResolveSeek(std::int64_t offset, TSeekOrigin origin, std::int64_t position, std::int64_t size)
{
    std::int64_t base = 0;
    switch (origin) {
    case TSeekOrigin::Beginning:
        break;
    case TSeekOrigin::Current:
        base = position;
        break;
    case TSeekOrigin::End:
        base = size;
        break;
    }
    std::int64_t result = 0;
    if (__builtin_add_overflow(base, offset, &result) || result < 0)
        failPosition();
    return result;
}

// ---- TStream

void TStream::SetSize(std::int64_t)
{
    throw EStreamError("This stream cannot change its size");
}

std::int64_t TStream::Size()
{
    // Restores the caller's position, so asking the size has no visible effect on the stream.
    const std::int64_t position = Seek(0, TSeekOrigin::Current);
    const std::int64_t size = Seek(0, TSeekOrigin::End);
    Seek(position, TSeekOrigin::Beginning);
    return size;
}

std::size_t TStream::ReadUpTo(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<std::byte*>(buffer);
    std::size_t got = 0;
    // A Read that returns 0 means the end of the data, so a short total is returned rather than a
    // loop that never ends.
    for (std::size_t moved; got < count && (moved = Read(bytes + got, count - got)) != 0;)
        got += moved;
    return got;
}

void TStream::ReadBuffer(void* buffer, std::size_t count)
{
    if (ReadUpTo(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const std::byte*>(buffer);
    while (count > 0) {
        const std::size_t moved = Write(bytes, count);
        // Write returning 0 would otherwise loop forever, so it counts as a failure.
        if (moved == 0)
            throw EWriteError("Stream write error");
        bytes += moved;
        count -= moved;
    }
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    // Zero means the whole source from its start. For example, a 100-byte source copies 100 bytes
    // and returns 100. Any other count copies from the source's current position, and ReadBuffer
    // throws if the source ends first.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    std::array<std::byte, 65536> buffer;
    std::int64_t remaining = count;
    while (remaining > 0) {
        const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(remaining, buffer.size()));
        source.ReadBuffer(buffer.data(), piece);
        WriteBuffer(buffer.data(), piece);
        remaining -= static_cast<std::int64_t>(piece);
    }
    return count;
}

// ---- TMemoryStream

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    if (position_ >= size_)
        return 0;
    // For example, with size 10, position 7 and count 5, this moves 3 bytes.
    const auto moved = static_cast<std::size_t>(std::min<std::int64_t>(size_ - position_, count));
    std::memcpy(buffer, data_ + position_, moved);
    position_ += static_cast<std::int64_t>(moved);
    return moved;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    // A borrowed block is const and not ours, so it is copied before any byte changes.
    MakeOwnMemory();
    const std::int64_t end = position_ + static_cast<std::int64_t>(count);
    // Growing goes through SetSize, whose resize fills any gap with zeros. For example, position
    // 12 and size 10 with 3 bytes written gives size 15, with bytes 10 and 11 zero.
    if (end > size_)
        SetSize(end);
    std::memcpy(own_.data() + position_, buffer, count);
    position_ = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    position_ = ResolveSeek(offset, origin, position_, size_);
    return position_;
}

void TMemoryStream::SetSize(std::int64_t newSize)
{
    if (newSize < 0)
        failPosition();
    MakeOwnMemory();
    // resize grows the capacity geometrically, so writing byte by byte stays linear.
    own_.resize(static_cast<std::size_t>(newSize));
    // resize may move the buffer, so data_ must follow it.
    data_ = own_.data();
    size_ = newSize;
    // Shrinking pulls the position back to the new end.
    position_ = std::min(position_, size_);
}

std::span<const std::byte> TMemoryStream::Bytes() const noexcept
{
    return { data_, static_cast<std::size_t>(size_) };
}

void TMemoryStream::Clear()
{
    own_ = {};
    data_ = nullptr;
    size_ = 0;
    position_ = 0;
    attached_ = false;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    // The size is taken after rewinding the source, and ReadBuffer throws if the source then
    // delivers fewer bytes.
    const std::int64_t count = source.Size();
    Clear();
    SetSize(count);
    if (count > 0)
        source.ReadBuffer(own_.data(), static_cast<std::size_t>(count));
}

void TMemoryStream::SaveToStream(TStream& target)
{
    if (size_ > 0)
        target.WriteBuffer(data_, static_cast<std::size_t>(size_));
}

void TMemoryStream::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::OpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::Create);
    SaveToStream(file);
}

void TMemoryStream::AttachBlock(std::span<const std::byte> block)
{
    Clear();
    // Only the span is kept: the caller must keep the block alive while it is attached, until a
    // write or SetSize copies it.
    data_ = block.data();
    size_ = static_cast<std::int64_t>(block.size());
    attached_ = true;
}

std::vector<std::byte> TMemoryStream::DetachBlock()
{
    // An attached block is copied first, so the returned vector always owns its bytes. The stream
    // is left empty.
    MakeOwnMemory();
    std::vector<std::byte> block = std::move(own_);
    Clear();
    return block;
}

void TMemoryStream::MakeOwnMemory()
{
    if (!attached_)
        return;
    own_.assign(data_, data_ + size_);
    data_ = own_.data();
    attached_ = false;
}

// ---- TFileStream

TFileStream::TFileStream(const std::string& fileName, TFileMode mode)
    : fileName_(fileName)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case TFileMode::OpenRead:
        flags |= O_RDONLY;
        break;
    case TFileMode::OpenReadWrite:
        flags |= O_RDWR;
        break;
    case TFileMode::Create:
        // Create truncates an existing file; the mode 0666 is further reduced by the process
        // umask.
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    // open can be interrupted by a signal before it does anything, so it is simply tried again.
    do
        descriptor_ = ::open(fileName.c_str(), flags, 0666);
    while (descriptor_ < 0 && errno == EINTR);
    if (descriptor_ < 0) {
        const char* action = mode == TFileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
        throw EStreamError(action + fileName + "\". " + systemReason());
    }
}

TFileStream::~TFileStream()
{
    ::close(descriptor_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count)
{
    return MoveAll(static_cast<char*>(buffer), count,
        [this](char* at, std::size_t left) { return ::read(descriptor_, at, left); });
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count)
{
    return MoveAll(static_cast<const char*>(buffer), count,
        [this](const char* at, std::size_t left) { return ::write(descriptor_, at, left); });
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET
        : origin == TSeekOrigin::Current                ? SEEK_CUR
                                                        : SEEK_END;
    // Beginning with a negative offset makes lseek fail, which ends up as failPosition.
    const off_t result = ::lseek(descriptor_, static_cast<off_t>(offset), whence);
    if (result < 0)
        failPosition();
    return result;
}

void TFileStream::SetSize(std::int64_t newSize)
{
    if (newSize < 0)
        failPosition();
    if (::ftruncate(descriptor_, static_cast<off_t>(newSize)) != 0)
        throw EWriteError("Cannot resize file \"" + fileName_ + "\". " + systemReason());
    // Keeps the position within the new size, as TMemoryStream::SetSize does.
    if (Position() > newSize)
        Seek(newSize, TSeekOrigin::Beginning);
}

std::int64_t TFileStream::Size()
{
    struct stat status { };
    if (::fstat(descriptor_, &status) != 0)
        throw EStreamError("Cannot read the size of file \"" + fileName_ + "\". " + systemReason());
    return status.st_size;
}

void TFileStream::Sync()
{
    // Flushes the descriptor's data to the disk; until then a write that returned may still be
    // lost.
    if (::fsync(descriptor_) != 0)
        throw EWriteError("Cannot write file \"" + fileName_ + "\" to disk. " + systemReason());
}

} // namespace vesk
