#pragma once

#include "core/KFileLock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One file, open for the length of one read or one write, giving a template the one stream it
// reads or writes: the "CONTENTS" stream of a compound file (TKOleFile) or the file itself
// (TKStandardFile).
//
// A file created for writing is written under a temporary name beside its real name; Commit
// forces it onto the disk and renames it over the real name in one step. A created file that is
// released without Commit is removed, and whatever had the real name stays untouched.
//
// A file opened for reading and writing is locked against other Vesk+ processes (TKFileLock);
// when one of them holds it, it opens read-only instead. A committed file is locked from before
// it takes its name. The document that keeps the file takes the lock over (TakeLock).
namespace vesk {

class TStream;
class TSummaryInformation;
class TKFileSystem;
class TKOleStorage;

// Open modes: the platform's file-open mode words.
inline constexpr std::uint16_t fmReadDenyWrite = 32; // read access, deny others write
inline constexpr std::uint16_t fmReadWriteExclusive = 18; // read-write access, exclusive
inline constexpr std::uint16_t fmCreateFile = 65535; // create or replace

class TKFile {
public:
    virtual ~TKFile();

    TKFile(const TKFile&) = delete;
    TKFile& operator=(const TKFile&) = delete;

    const std::string& FileName() const noexcept { return fileName_; }
    std::uint16_t Mode() const noexcept { return mode_; }
    // Set when the file was opened for reading only, asked so or fallen back to.
    bool ReadOnly() const noexcept { return readOnly_; }
    // Set when read-write was asked for but another Vesk+ has the file open for writing.
    bool InUse() const noexcept { return inUse_; }
    // The file as it was opened, or as it was committed; nothing when there was none.
    const std::optional<TFileIdentity>& Identity() const noexcept { return identity_; }
    // The lock held on the file, if any, for the document that keeps it.
    std::unique_ptr<TKFileLock> TakeLock() noexcept { return std::move(lock_); }

    // The stream is the caller's; it must be released before the file.
    virtual std::unique_ptr<TStream> OpenStream() = 0;
    virtual void ReadSummary(TSummaryInformation& summary);
    virtual void WriteSummary(TSummaryInformation& summary);

    // Puts a created file in place of whatever had its name. Every stream must be released.
    void Commit();

protected:
    // A created file refuses a real name that is marked read-only, and gets its temporary.
    TKFile(std::string fileName, std::uint16_t mode, TKFileSystem& fileSystem);

    bool Creating() const noexcept { return mode_ == fmCreateFile; }
    // Where the bytes are: the temporary file while creating, the file itself otherwise.
    const std::string& Path() const noexcept { return creating_ ? temporary_ : fileName_; }
    void SetReadOnly() noexcept { readOnly_ = true; }
    TKFileSystem& FileSystem() const noexcept { return fileSystem_; }

    // Completes and closes what is open on the temporary file, before it is synced.
    virtual void Finish() { }

private:
    std::string fileName_;
    std::uint16_t mode_;
    bool readOnly_;
    TKFileSystem& fileSystem_;
    bool creating_ = false;
    // The name the new file finally takes: the real name, or the file a symbolic link names.
    std::string target_;
    std::string temporary_;
    bool committed_ = false;
    bool inUse_ = false;
    std::optional<TFileIdentity> identity_;
    std::unique_ptr<TKFileLock> lock_;
};

class TKStandardFile final : public TKFile {
public:
    TKStandardFile(std::string fileName, std::uint16_t mode, TKFileSystem& fileSystem);

    std::unique_ptr<TStream> OpenStream() override;
    // The file's last-write and creation times become LastSaved and Created.
    void ReadSummary(TSummaryInformation& summary) override;
};

class TKOleFile final : public TKFile {
public:
    TKOleFile(std::string fileName, std::uint16_t mode, TKFileSystem& fileSystem);
    ~TKOleFile() override;

    std::unique_ptr<TStream> OpenStream() override;
    void ReadSummary(TSummaryInformation& summary) override;
    void WriteSummary(TSummaryInformation& summary) override;

    TKOleStorage& Storage() const noexcept { return *storage_; }

protected:
    void Finish() override;

private:
    std::unique_ptr<TKOleStorage> storage_;
};

} // namespace vesk
