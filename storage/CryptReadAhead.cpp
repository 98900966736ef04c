/*
 * Runs a thread that takes blocks from empty_, fills and deciphers them outside the lock, and
 * queues them in ready_; the reader hands each finished block back to empty_. The mutex guards
 * both queues, failure_ and stopping_, and changed_ wakes either side. An empty block marks the
 * end, and a read failure is raised only after the ready blocks before it. Without a thread, the
 * reader deciphers each block itself.
 */
#include "storage/CryptReadAhead.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace vesk {

namespace {

// Two blocks deciphered ahead keep the thread busy while the reader takes one.
constexpr std::size_t kBlocks = 3;

} // namespace

TCryptReadAhead::TCryptReadAhead(TStream& stream)
    : TFilterStream(stream)
{
}

TCryptReadAhead::~TCryptReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the thread cannot miss it between testing its predicate and
        // waiting.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TCryptReadAhead::Start(const std::string& password)
{
    cipher_.InitKeys(password);
    position_ = Stream().Position();
    size_ = Stream().Size();
    for (std::size_t i = 0; i < kBlocks; ++i)
        empty_.push_back({ std::make_unique<std::uint8_t[]>(BlockSize), 0 });
    try {
        // Started last, once empty_ holds all its blocks and the cipher and position are set.
        thread_ = std::thread(&TCryptReadAhead::decipherAhead, this);
    } catch (const std::system_error&) {
        // No thread to be had: the reader deciphers each block as it needs it.
    }
}

void TCryptReadAhead::decipher(Block& block)
{
    block.size = Stream().ReadUpTo(block.bytes.get(), BlockSize);
    cipher_.DecodeBuffer(block.bytes.get(), static_cast<std::int64_t>(block.size));
}

void TCryptReadAhead::decipherAhead()
{
    for (;;) {
        Block block;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !empty_.empty(); });
            if (stopping_)
                return;
            block = std::move(empty_.back());
            empty_.pop_back();
        }
        std::exception_ptr failure;
        try {
            // The lock is free while deciphering, so the reader can take ready blocks in the
            // meantime.
            decipher(block);
        } catch (...) {
            failure = std::current_exception();
        }
        const bool ended = failure || block.size == 0;
        {
            const std::lock_guard lock(mutex_);
            if (failure)
                failure_ = failure;
            else
                ready_.push_back(std::move(block));
        }
        changed_.notify_all();
        // After queueing the empty end block or recording a failure, the thread reads nothing
        // more.
        if (ended)
            return;
    }
}

void TCryptReadAhead::nextBlock()
{
    if (!thread_.joinable()) {
        if (!current_.bytes)
            current_ = std::move(empty_.back());
        decipher(current_);
    } else {
        std::unique_lock lock(mutex_);
        if (current_.bytes)
            empty_.push_back(std::move(current_));
        changed_.notify_all();
        changed_.wait(lock, [this] { return !ready_.empty() || failure_; });
        // Ready blocks are taken before a failure is raised, so every byte read before the failure
        // is delivered.
        if (ready_.empty())
            std::rethrow_exception(failure_);
        current_ = std::move(ready_.front());
        ready_.pop_front();
    }
    delivered_ = 0;
    ended_ = current_.size == 0;
}

std::size_t TCryptReadAhead::Read(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t copied = 0;
    while (copied < count && !ended_) {
        // The first Read also lands here, since current_ starts with size 0 and nothing delivered.
        if (delivered_ == current_.size) {
            nextBlock();
            continue;
        }
        const std::size_t piece = std::min(count - copied, current_.size - delivered_);
        std::memcpy(bytes + copied, current_.bytes.get() + delivered_, piece);
        delivered_ += piece;
        copied += piece;
    }
    position_ += static_cast<std::int64_t>(copied);
    return copied;
}

std::size_t TCryptReadAhead::Write(const void*, std::size_t)
{
    throw EWriteError("Stream write error");
}

std::int64_t TCryptReadAhead::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t target = ResolveSeek(offset, origin, position_, size_);
    if (target < position_)
        throw EReadError("Stream read error");
    // Skipping still deciphers the bytes, because the key stream has to run on through them.
    std::uint8_t skipped[4096];
    while (position_ < target) {
        const auto piece
            = static_cast<std::size_t>(std::min<std::int64_t>(target - position_, sizeof skipped));
        // At the end of the target the move stops short, and the position reached is returned.
        if (Read(skipped, piece) != piece)
            break;
    }
    return position_;
}

} // namespace vesk
