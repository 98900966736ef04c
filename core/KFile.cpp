#include "core/KFile.h"

#include "core/KFileSystem.h"
#include "storage/OlePropSet.h"
#include "storage/OleStreams.h"
#include "storage/Stream.h"
#include "util/DateTime.h"
#include "util/Exceptions.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace vesk {

namespace {

constexpr const char* kCannotOpenFile = "Unable to open/create file";
constexpr const char* kCannotOpenContents = "Unable to open/create CONTENTS";
constexpr const char* kContents = "CONTENTS";

// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::int64_t kUnixEpochInFileTime = 11644473600LL;

TFileTime ToFileTime(const struct statx_timestamp& stamp)
{
    return (static_cast<std::int64_t>(stamp.tv_sec) + kUnixEpochInFileTime) * 10000000LL
        + stamp.tv_nsec / 100;
}

// Saving through a symbolic link replaces the file the link names and keeps the link.
std::string ResolveLink(const std::string& fileName)
{
    struct stat info;
    if (::lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return fileName;
    char resolved[PATH_MAX];
    return ::realpath(fileName.c_str(), resolved) ? std::string(resolved) : fileName;
}

} // namespace

// ---- TKFile

TKFile::TKFile(std::string fileName, std::uint16_t mode, TKFileSystem& fileSystem)
    : fileName_(std::move(fileName))
    , mode_(mode)
    , readOnly_(mode != fmCreateFile && (mode & 3) == 0)
    , fileSystem_(fileSystem)
{
    if (mode != fmCreateFile) {
        if (!readOnly_ && TKFileLock::Acquire(fileName_, lock_) == TKFileLock::TResult::InUse)
            readOnly_ = inUse_ = true;
        identity_ = lock_ ? lock_->Identity() : FileIdentityOf(fileName_);
        return;
    }
    target_ = ResolveLink(fileName_);
    struct stat info;
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    // Only a plain file that may be written can be replaced; writing in place would have been
    // refused for the same files.
    if (exists && (!S_ISREG(info.st_mode) || IsFileReadOnly(target_)))
        throw EDocView(kCannotOpenFile);
    temporary_ = fileSystem_.CreateTemporary(target_);
    creating_ = true;
}

TKFile::~TKFile()
{
    if (creating_ && !committed_)
        fileSystem_.Remove(temporary_);
}

void TKFile::ReadSummary(TSummaryInformation&)
{
}

void TKFile::WriteSummary(TSummaryInformation&)
{
}

void TKFile::Commit()
{
    VESK_ASSERT("KDocView", creating_ && !committed_);
    Finish();
    // The new file takes the permissions of the one it replaces; a new name gets the defaults
    // it was created with.
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0)
        ::chmod(temporary_.c_str(), old.st_mode & 07777);
    fileSystem_.Sync(temporary_);
    // Nobody else knows the temporary yet, so the lock is certain, and it comes with the name.
    TKFileLock::Acquire(temporary_, lock_);
    fileSystem_.Replace(temporary_, target_);
    committed_ = true;
    identity_ = lock_ ? lock_->Identity() : FileIdentityOf(target_);
}

// ---- TKStandardFile

TKStandardFile::TKStandardFile(std::string fileName, std::uint16_t mode, TKFileSystem& fileSystem)
    : TKFile(std::move(fileName), mode, fileSystem)
{
}

std::unique_ptr<TStream> TKStandardFile::OpenStream()
{
    if (Creating()) {
        std::unique_ptr<TStream> stream;
        try {
            stream = std::make_unique<TFileStream>(Path(), TFileMode::Create);
        } catch (const Exception&) {
            throw EDocView(kCannotOpenFile);
        }
        return FileSystem().WrapOutput(std::move(stream));
    }
    // Nothing is ever written through this stream, since a save writes a new file; write access
    // is only asked for so that a file that could not be written opens read-only.
    if (!ReadOnly() && IsFileReadOnly(FileName()))
        SetReadOnly();
    try {
        return std::make_unique<TFileStream>(FileName(), TFileMode::OpenRead);
    } catch (const Exception&) {
        throw EDocView(kCannotOpenFile);
    }
}

void TKStandardFile::ReadSummary(TSummaryInformation& summary)
{
    struct statx info;
    if (::statx(AT_FDCWD, FileName().c_str(), 0, STATX_MTIME | STATX_BTIME, &info) != 0)
        throw EDocView(kCannotOpenFile);
    // File systems that keep no creation time give the last-write time for it.
    const auto& created = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    summary.SetLastSaved(FileTimeToDateTime(ToFileTime(info.stx_mtime)));
    summary.SetCreated(FileTimeToDateTime(ToFileTime(created)));
}

// ---- TKOleFile

TKOleFile::TKOleFile(std::string fileName, std::uint16_t mode, TKFileSystem& fileSystem)
    : TKFile(std::move(fileName), mode, fileSystem)
{
    if (Creating()) {
        try {
            storage_ = std::make_unique<TKOleStorage>(
                nullptr, Path(), stgmCreate | stgmReadWrite | stgmShareExclusive);
        } catch (const Exception&) {
            throw EDocView(kCannotOpenFile);
        }
        return;
    }
    const std::uint32_t storageMode = ReadOnly() ? fmReadDenyWrite : (mode & 3) | (mode & 0xF0);
    const bool wantsWrite = !ReadOnly();
    if (!wantsWrite || !IsFileReadOnly(FileName())) {
        try {
            storage_ = std::make_unique<TKOleStorage>(nullptr, FileName(), storageMode);
        } catch (const Exception&) {
        }
    }
    if (!storage_ && !ReadOnly()) {
        try {
            storage_ = std::make_unique<TKOleStorage>(nullptr, FileName(), fmReadDenyWrite);
            SetReadOnly();
        } catch (const Exception&) {
        }
    }
    if (!storage_)
        throw EDocView(kCannotOpenFile);
}

TKOleFile::~TKOleFile() = default;

std::unique_ptr<TStream> TKOleFile::OpenStream()
{
    const std::uint32_t mode = Creating() ? stgmCreate | stgmReadWrite | stgmShareExclusive
        : ReadOnly()                      ? stgmRead | stgmShareExclusive
                                          : stgmReadWrite | stgmShareExclusive;
    std::unique_ptr<TStream> stream;
    try {
        stream = std::make_unique<TKOleStream>(kContents, *storage_, mode);
    } catch (const Exception&) {
        try {
            stream = std::make_unique<TKOleStream>(kContents, *storage_, stgmRead | stgmShareExclusive);
        } catch (const Exception&) {
            throw EDocView(kCannotOpenContents);
        }
    }
    return Creating() ? FileSystem().WrapOutput(std::move(stream)) : std::move(stream);
}

void TKOleFile::ReadSummary(TSummaryInformation& summary)
{
    summary.LoadFromStorage(*storage_);
}

void TKOleFile::WriteSummary(TSummaryInformation& summary)
{
    summary.SaveToStorage(*storage_);
}

void TKOleFile::Finish()
{
    storage_->Commit();
    storage_.reset();
}

} // namespace vesk
