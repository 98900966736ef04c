#pragma once

#include "storage/Stream.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vesk::test {

// Takes a budget of bytes, then writes short, as a disk that filled up does. Reads, seeks and the
// size are the target's: an empty memory stream unless one is given.
class TFullDiskStream final : public TStream {
public:
    explicit TFullDiskStream(
        std::int64_t budget, std::unique_ptr<TStream> target = std::make_unique<TMemoryStream>())
        : target_(std::move(target))
        , budget_(budget)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override { return target_->Read(buffer, count); }
    std::size_t Write(const void* buffer, std::size_t count) override
    {
        const auto allowed = static_cast<std::size_t>(std::clamp<std::int64_t>(budget_, 0, count));
        const std::size_t written = allowed ? target_->Write(buffer, allowed) : 0;
        budget_ -= static_cast<std::int64_t>(written);
        return written;
    }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        return target_->Seek(offset, origin);
    }
    std::int64_t Size() override { return target_->Size(); }

private:
    std::unique_ptr<TStream> target_;
    std::int64_t budget_;
};

} // namespace vesk::test
