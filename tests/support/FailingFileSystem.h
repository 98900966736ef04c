#pragma once

#include "core/KFileSystem.h"
#include "tests/support/FullDiskStream.h"
#include "util/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vesk::test {

// The process's real file system with the failures a test switches on, each at one step of a
// save.
class TFailingFileSystem final : public TKFileSystem {
public:
    std::string CreateTemporary(const std::string& target) override
    {
        if (failTemporary)
            throw EDocView("Unable to open/create file");
        return TKFileSystem::CreateTemporary(target);
    }
    std::unique_ptr<TStream> WrapOutput(std::unique_ptr<TStream> stream) override
    {
        if (writeBudget < 0)
            return stream;
        return std::make_unique<TFullDiskStream>(writeBudget, std::move(stream));
    }
    void Sync(const std::string& path) override
    {
        if (failSync)
            throw EWriteError("Stream write error");
        TKFileSystem::Sync(path);
    }
    void Replace(const std::string& from, const std::string& to) override
    {
        if (failReplace)
            throw EDocView("Unable to open/create file");
        TKFileSystem::Replace(from, to);
    }

    std::int64_t writeBudget = -1; // bytes a new file may take; -1 for no limit
    bool failTemporary = false;
    bool failSync = false;
    bool failReplace = false;
};

} // namespace vesk::test
