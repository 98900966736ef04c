#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

// Exclusive sharing of a document's file between Vesk+ processes. Windows refuses a second
// read-write open of a file opened with exclusive sharing; Linux does not, so a document open
// for writing holds an advisory lock (flock) on its file, which every Vesk+ asks for before it
// opens a file for writing and before it writes over one. Other programs do not ask; what they
// do to the file shows in its identity (TFileIdentity), compared before every save.
namespace vesk {

// Which file a name stood for and which version of it: a file replaced by another (a new
// inode) or written to (a new modification time or size) is another identity.
struct TFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified {};
    off_t size = 0;

    bool operator==(const TFileIdentity& other) const noexcept;
    // The same file, in whatever version.
    bool SameFile(const TFileIdentity& other) const noexcept
    {
        return device == other.device && inode == other.inode;
    }
};

// The identity of the file the path names now (following symbolic links); nothing when there
// is none.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path);

class TKFileLock {
public:
    ~TKFileLock();
    TKFileLock(const TKFileLock&) = delete;
    TKFileLock& operator=(const TKFileLock&) = delete;

    enum class TResult { Locked, InUse, Unavailable };

    // Locks the file the path names. InUse when another open of it (another Vesk+) holds the
    // lock; Unavailable when the file cannot be opened; the lock is set only for Locked.
    static TResult Acquire(const std::string& path, std::unique_ptr<TKFileLock>& lock);
    // Whether another Vesk+ holds the lock of the file the path names now.
    static bool InUse(const std::string& path);

    // The identity of the locked file, as it is now.
    TFileIdentity Identity() const;

private:
    explicit TKFileLock(int descriptor) noexcept;

    int descriptor_;
};

} // namespace vesk
