#include "core/KFileSystem.h"

#include "storage/Stream.h"
#include "util/Exceptions.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vesk {

namespace {

constexpr const char* kCannotCreate = "Unable to open/create file";

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FolderPrefix(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and says whether the close reported no error (it may report a failed write).
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// The process that wrote a temporary named "<prefix><pid>-<6 letters>~", or 0 when the rest of
// the name after the prefix has another form.
pid_t WriterOf(std::string_view rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() != dash + 8
        || rest.back() != '~')
        return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        pid = pid * 10 + (c - '0');
    }
    for (char c : rest.substr(dash + 1, 6))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return 0;
    return pid;
}

// A save killed half-way leaves its temporary behind. Before the next save of the same file, the
// temporaries whose writer no longer runs go; those of a running process (another save in
// progress) and anything of another form or owner stay.
void RemoveStaleTemporaries(const std::string& target, const std::string& prefix)
{
    const std::string folder = FolderPrefix(target);
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix)
            continue;
        const pid_t writer = WriterOf(name.substr(prefix.size()));
        if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + std::string(name);
        struct stat info { };
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(entries);
}

} // namespace

std::string TKFileSystem::CreateTemporary(const std::string& target)
{
    static std::mt19937_64 generator { std::random_device {}() };
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Leave room for the suffix within the longest name a folder entry may have.
    const std::string prefix = "." + ExtractFileName(target).substr(0, 200) + ".";
    RemoveStaleTemporaries(target, prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = FolderPrefix(target) + prefix + std::to_string(::getpid()) + "-";
        for (int i = 0; i < 6; ++i)
            path += kLetters[generator() % (sizeof(kLetters) - 1)];
        path += "~";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    throw EDocView(kCannotCreate);
}

std::unique_ptr<TStream> TKFileSystem::WrapOutput(std::unique_ptr<TStream> stream)
{
    return stream;
}

void TKFileSystem::Sync(const std::string& path)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 || ::fsync(file.get()) != 0 || !file.close())
        throw EWriteError("Stream write error");
}

void TKFileSystem::Replace(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw EDocView(kCannotCreate);
    // The new name is in place; a folder that cannot be synced (some file systems refuse) only
    // loses the guarantee that a crash right now keeps it, so that is not reported as a failure.
    Descriptor folder(::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

void TKFileSystem::Remove(const std::string& path) noexcept
{
    ::unlink(path.c_str());
}

TKFileSystem& TKFileSystem::Standard()
{
    static TKFileSystem standard;
    return standard;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

void CheckDocumentFile(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EDocView("File not found");
        if (errno == EACCES)
            throw EDocView("Permission denied");
        throw EDocView(kCannotCreate);
    }
    if (S_ISDIR(info.st_mode))
        throw EDocView("This is a folder, not a file");
    if (S_ISFIFO(info.st_mode))
        throw EDocView("This is a named pipe, not a file");
    if (S_ISSOCK(info.st_mode))
        throw EDocView("This is a socket, not a file");
    if (!S_ISREG(info.st_mode))
        throw EDocView("This is a device, not a file");
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw EDocView(errno == EACCES || errno == EPERM ? "Permission denied" : kCannotCreate);
}

bool IsFileReadOnly(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string ExtractFileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension)
{
    const std::string oldExtension = ExtractFileExt(path);
    return path.substr(0, path.size() - oldExtension.size()) + extension;
}

bool CopyToBackup(TKFileSystem& fileSystem, const std::string& source, const std::string& backup)
{
    Descriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (input.get() < 0 || ::fstat(input.get(), &info) != 0)
        return false;
    std::string temporary;
    try {
        temporary = fileSystem.CreateTemporary(backup);
        Descriptor output(::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        bool copied = output.get() >= 0;
        std::vector<char> buffer(1 << 16);
        while (copied) {
            const ssize_t got = ::read(input.get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                copied = got == 0;
                break;
            }
            copied = WriteAll(output.get(), buffer.data(), static_cast<std::size_t>(got));
        }
        copied = copied && ::fchmod(output.get(), info.st_mode & 07777) == 0 && output.close();
        if (!copied)
            throw EWriteError("Stream write error");
        fileSystem.Sync(temporary);
        fileSystem.Replace(temporary, backup);
        return true;
    } catch (const Exception&) {
        // A backup that cannot be made is skipped, as when there is no old file to back up.
        if (!temporary.empty())
            fileSystem.Remove(temporary);
        return false;
    }
}

} // namespace vesk
