/*
 * Keeps one block buffer that holds either read-ahead bytes or bytes waiting to be written, or is
 * idle; current_ marks the next byte and limit_ the end of what is usable. Read and Write switch
 * the mode as they need, Seek and Flush pass pending bytes on before the target moves, and
 * LogicalPosition combines the target's position with the buffer state to give the position a
 * caller sees.
 */
#include "storage/BufferStream.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {
[[noreturn]] void failFlush()
{
    throw EStreamError("Flush error");
}
} // namespace

TBufferStream::TBufferStream(TStream& stream)
    : TFilterStream(stream)
    , buffer_(std::make_unique<std::uint8_t[]>(BufferSize))
{
}

TBufferStream::~TBufferStream()
{
    // Swallowed on purpose: an exception leaving a destructor ends the program, and the writers
    // that care have flushed already and seen the error.
    try {
        if (mode_ == Mode::Writing)
            FlushBuffer();
    } catch (const std::exception&) {
    }
}

std::size_t TBufferStream::Read(void* buffer, std::size_t count)
{
    // Only a reading buffer holds bytes to deliver.
    if (mode_ != Mode::Reading) {
        Flush();
        // An empty window (current_ equal to limit_) makes the loop below fill the buffer on its
        // first pass.
        current_ = limit_ = 0;
        hasCurrent_ = true;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t copied = 0;
    while (copied < count) {
        if (current_ == limit_ && !FillBuffer())
            break;
        const std::size_t piece = std::min(count - copied, limit_ - current_);
        std::memcpy(bytes + copied, buffer_.get() + current_, piece);
        current_ += piece;
        copied += piece;
    }
    return copied;
}

std::size_t TBufferStream::Write(const void* buffer, std::size_t count)
{
    // Moves the target back to where the reader stands, which drops the read-ahead bytes.
    if (mode_ == Mode::Reading)
        Stream().SetPosition(LogicalPosition());
    if (mode_ != Mode::Writing) {
        current_ = 0;
        limit_ = BufferSize;
        hasCurrent_ = true;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::size_t taken = 0;
    while (taken < count) {
        const std::size_t piece = std::min(count - taken, limit_ - current_);
        std::memcpy(buffer_.get() + current_, bytes + taken, piece);
        current_ += piece;
        taken += piece;
        if (current_ == limit_ && !FlushBuffer())
            failFlush();
    }
    // A write that ends exactly on a full buffer leaves nothing pending: 8192 bytes written from
    // empty fill the buffer, flush it and leave current_ at 0, so the mode is Idle.
    mode_ = current_ > 0 ? Mode::Writing : Mode::Idle;
    return taken;
}

std::int64_t TBufferStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t target = 0;
    switch (origin) {
    case TSeekOrigin::Beginning:
        target = offset;
        break;
    case TSeekOrigin::Current:
        target = LogicalPosition() + offset;
        break;
    case TSeekOrigin::End:
        // The pending bytes may lie beyond the target's end; without writing them out first the
        // end (and so Size) would come out short.
        Flush();
        target = Stream().Size() - offset;
        break;
    }
    // Seeking to where the caller already stands keeps the buffer and its mode.
    if (target == LogicalPosition())
        return target;
    Flush();
    const std::int64_t result = Stream().Seek(target, TSeekOrigin::Beginning);
    // After a real move the buffer no longer matches the target, so Eof reports false until the
    // next read.
    hasCurrent_ = false;
    mode_ = Mode::Idle;
    return result;
}

void TBufferStream::Flush()
{
    if (mode_ == Mode::Writing && !FlushBuffer())
        failFlush();
}

bool TBufferStream::FillBuffer()
{
    const std::size_t got = Stream().Read(buffer_.get(), BufferSize);
    current_ = 0;
    limit_ = got;
    hasCurrent_ = true;
    mode_ = got > 0 ? Mode::Reading : Mode::Idle;
    return got > 0;
}

bool TBufferStream::FlushBuffer()
{
    const std::size_t pending = current_;
    const std::size_t accepted = pending > 0 ? Stream().Write(buffer_.get(), pending) : 0;
    // The buffer is emptied even when the target took fewer bytes, so the refused bytes are
    // dropped.
    current_ = 0;
    mode_ = Mode::Idle;
    return accepted == pending;
}

void TBufferStream::PutBack(std::uint8_t byte)
{
    if (mode_ != Mode::Reading || current_ == 0)
        throw EStreamError("putback overflow");
    buffer_[--current_] = byte;
}

bool TBufferStream::Eof()
{
    if (!hasCurrent_ || mode_ == Mode::Writing || (mode_ == Mode::Reading && current_ != limit_))
        return false;
    return Stream().Position() == Stream().Size();
}

std::int64_t TBufferStream::LogicalPosition()
{
    const std::int64_t position = Stream().Position();
    switch (mode_) {
    case Mode::Reading:
        // While reading, the target is ahead by the undelivered bytes: after a fill of 8192 with
        // 100 bytes delivered, 8192 less 8092 gives 100.
        return position - static_cast<std::int64_t>(limit_ - current_);
    case Mode::Writing:
        return position + static_cast<std::int64_t>(current_);
    case Mode::Idle:
        break;
    }
    return position;
}

} // namespace vesk
