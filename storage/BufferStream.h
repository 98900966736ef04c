#pragma once

#include "storage/FilterStream.h"

#include <cstdint>
#include <memory>

namespace vesk {

// Buffers byte traffic in blocks of BufferSize, so that parsing an import file byte by byte costs
// one read of the target per block, and lets a reader put a byte back.
//
// The position is logical: the target's position, minus the bytes read ahead but not delivered,
// plus the bytes written but not yet passed on. Switching from reading to writing repositions the
// target and drops the read-ahead; switching from writing to reading writes out first.
//
// The stream sends no fill or flush notifications: nothing in Vesk+ listens to them.
class TBufferStream : public TFilterStream {
public:
    static constexpr std::size_t BufferSize = 8192;

    explicit TBufferStream(TStream& stream);
    // Writes out pending bytes as best it can. A destructor cannot report a failure, so a writer
    // that must know calls Flush first.
    ~TBufferStream() override;

    // Returns fewer bytes than asked for only at the end of the target.
    std::size_t Read(void* buffer, std::size_t count) override;
    // A target refusing bytes raises EStreamError "Flush error": the refused bytes are lost, so a
    // short count would let WriteBuffer carry on as if they had been written.
    std::size_t Write(const void* buffer, std::size_t count) override;
    // From the end, a positive offset counts backwards: Seek(10, End) is ten bytes before the end.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // Counts the bytes written but not yet passed on.
    std::int64_t Size() override { return TStream::Size(); }
    // While writing, passes the pending bytes on; EStreamError "Flush error" when the target
    // refuses any of them.
    void Flush() override;

    // Reads up to BufferSize bytes of the target into the buffer; false when none came.
    virtual bool FillBuffer();
    // Passes the pending bytes to the target; false when it refused any of them.
    virtual bool FlushBuffer();
    // The next Read delivers byte first. EStreamError "putback overflow" when there is no room
    // before the next byte to deliver, which cannot happen right after a byte was read.
    virtual void PutBack(std::uint8_t byte);

    // No byte left in the buffer and the target at its end. False before the first read.
    bool Eof();

private:
    enum class Mode { Idle, Reading, Writing };

    std::int64_t LogicalPosition();

    std::unique_ptr<std::uint8_t[]> buffer_;
    bool hasCurrent_ = false;
    std::size_t current_ = 0;
    std::size_t limit_ = BufferSize;
    Mode mode_ = Mode::Idle;
};

} // namespace vesk
