/*
 * Gives a document's file an exclusive advisory flock, held through a read-only descriptor, and
 * records a file's device, inode, modification time and size as its identity. Acquire opens the
 * path, tries a non-blocking exclusive lock, then checks that the name still resolves to the
 * locked inode. If a save has renamed a new file in, it tries again. The lock lasts as long as the
 * owning TKFileLock, whose destructor closes the descriptor. Identity re-reads that descriptor, so
 * comparing it with FileIdentityOf shows a file replaced or rewritten.
 */
#include "core/KFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

TFileIdentity IdentityOf(const struct stat& info)
{
    return TFileIdentity { info.st_dev, info.st_ino, info.st_mtim, info.st_size };
}

} // namespace

bool TFileIdentity::operator==(const TFileIdentity& other) const noexcept
{
    // timespec has no operator==, so seconds and nanoseconds are compared one by one.
    return SameFile(other) && modified.tv_sec == other.modified.tv_sec
        && modified.tv_nsec == other.modified.tv_nsec && size == other.size;
}

std::optional<TFileIdentity> FileIdentityOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

TKFileLock::TKFileLock(int descriptor) noexcept
    : descriptor_(descriptor)
{
}

TKFileLock::~TKFileLock()
{
    ::close(descriptor_);
}

TKFileLock::TResult TKFileLock::Acquire(const std::string& path, std::unique_ptr<TKFileLock>& lock)
{
    // Dropping the caller's old lock first means any result but Locked leaves lock empty.
    lock.reset();
    // A save of the holder replaces the file by a new one under the same name (already locked by
    // then), so a lock won on a file that has just lost its name is worthless: try the new one.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // O_NONBLOCK keeps the open from waiting on a pipe; flock needs no write access.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return TResult::Unavailable;
        int locked;
        do
            locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            // EWOULDBLOCK comes from LOCK_NB when another open holds the lock; any other error
            // counts as Unavailable.
            const bool inUse = errno == EWOULDBLOCK;
            ::close(descriptor);
            return inUse ? TResult::InUse : TResult::Unavailable;
        }
        struct stat held;
        struct stat named;
        // After ten opens that each lose their name, Unavailable is returned.
        if (::fstat(descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lock.reset(new TKFileLock(descriptor));
            return TResult::Locked;
        }
        ::close(descriptor);
    }
    return TResult::Unavailable;
}

bool TKFileLock::InUse(const std::string& path)
{
    std::unique_ptr<TKFileLock> probe;
    // The probe holds the lock for a moment when it wins, and releases it as probe goes out of
    // scope.
    return Acquire(path, probe) == TResult::InUse;
}

TFileIdentity TKFileLock::Identity() const
{
    // Zeroed first, so a failing fstat yields zero fields, not garbage.
    struct stat info { };
    ::fstat(descriptor_, &info);
    return IdentityOf(info);
}

} // namespace vesk
