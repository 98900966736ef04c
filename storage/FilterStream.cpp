/*
 * Forwards reads, writes, seeks and size queries to the target stream held in stream_. When owned_
 * is set, it also owns that target, so the target is deleted together with the filter.
 */
#include "storage/FilterStream.h"

#include "util/Exceptions.h"

namespace vesk {

TFilterStream::TFilterStream(TStream& stream)
    : stream_(&stream)
{
}

TFilterStream::~TFilterStream() = default;

std::size_t TFilterStream::Read(void* buffer, std::size_t count)
{
    return stream_->Read(buffer, count);
}

std::size_t TFilterStream::Write(const void* buffer, std::size_t count)
{
    return stream_->Write(buffer, count);
}

std::int64_t TFilterStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    return stream_->Seek(offset, origin);
}

void TFilterStream::Flush()
{
}

void TFilterStream::SetOwnsStream(bool owns)
{
    // Asking for ownership while already owning changes nothing. Giving it up releases the pointer
    // without deleting the target, and stream_ still points at it.
    if (owns && !owned_)
        owned_.reset(stream_);
    else if (!owns)
        static_cast<void>(owned_.release());
}

std::int64_t TFilterStream::Size()
{
    return stream_->Size();
}

void TFilterStream::Skip(std::int64_t count)
{
    if (count < 0)
        throw EReadError("Stream read error");
    Seek(count, TSeekOrigin::Current);
}

} // namespace vesk
