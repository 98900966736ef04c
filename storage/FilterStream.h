#pragma once

#include "storage/Stream.h"

#include <concepts>
#include <memory>

namespace vesk {

// A stream that passes data to and from another stream, changing it on the way. Filters stack:
// a data stream on a cipher stream on a file stream.
class TFilterStream : public TStream {
public:
    explicit TFilterStream(TStream& stream);
    // Releases the target when it is owned. A subclass that buffers must flush in its own
    // destructor: by the time this one runs, the subclass part is gone.
    ~TFilterStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // The target's size, asked of the target: a filter that only reads forward cannot seek to
    // its end and back to find it.
    std::int64_t Size() override;

    // Writes out whatever the filter holds back. Nothing to do here.
    virtual void Flush();

    TStream& Stream() const noexcept { return *stream_; }
    bool OwnsStream() const noexcept { return owned_ != nullptr; }
    // Taking ownership deletes the target with this stream, so it must have been made with new.
    void SetOwnsStream(bool owns);

    // Slides a new filter of type T in between this stream and its target and returns it; this
    // stream owns the new filter from then on. A data stream that has read a plain header adds a
    // cipher stream this way and reads everything after it deciphered.
    template <std::derived_from<TFilterStream> T> T& AddFilter()
    {
        auto filter = std::make_unique<T>(*stream_);
        // The new filter takes over what this stream owned, so destroying the top of the stack
        // still releases every stream slid in below it.
        static_cast<TFilterStream&>(*filter).owned_ = std::move(owned_);
        T& added = *filter;
        stream_ = filter.get();
        owned_ = std::move(filter);
        return added;
    }

    // Moves count bytes forward. A negative count, which only damaged data can produce, raises
    // EReadError "Stream read error" rather than stepping back into data already read.
    void Skip(std::int64_t count);

private:
    TStream* stream_;
    std::unique_ptr<TStream> owned_;
};

} // namespace vesk
