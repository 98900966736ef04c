/*
 * Reads the settings file into a hive with plain POSIX calls and writes it back through a
 * temporary file and a rename. Read reports through its out-parameters instead of throwing. It
 * sets the state to Damaged first, so every early return except a missing file or a successful
 * parse leaves it so. Write throws ERegistryException and, on each failure after the temporary
 * exists, removes it. DamagedPath and KeepDamaged let a caller move an unreadable file aside
 * before Write replaces it.
 */
#include "registry/KRegistryFile.h"

#include "registry/RegFileFormat.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

// Gives messages such as "cannot open /x/a.reg: Permission denied", with the reason taken from
// strerror.
std::string SystemError(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept
        : fd_(fd)
    {
    }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const noexcept { return fd_; }
    // Closes now, reporting the error a delayed write may only show here.
    int Close() noexcept
    {
        // Marking the descriptor as -1 keeps the destructor from closing it a second time.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than asked; the loop resumes after them, and it repeats a
        // call that a signal cut short.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void CreateFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw ERegistryException("cannot create " + folder.string() + ": " + error.message());
}

} // namespace

TKRegistryFile::TKRegistryFile(std::filesystem::path path)
    : path_(std::move(path))
{
}

std::filesystem::path TKRegistryFile::DefaultPath()
{
    std::filesystem::path folder;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset.
    if (configHome && configHome[0] == '/') {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            // With HOME unset or empty, the home folder comes from the user's password entry; with
            // no entry the folder becomes "/.config".
            const passwd* user = ::getpwuid(::getuid());
            home = user && user->pw_dir ? user->pw_dir : "/";
        }
        folder = std::filesystem::path(home) / ".config";
    }
    return folder / "Kestrix" / "Vesk.reg";
}

TRegHive TKRegistryFile::Read(State& state, std::string& problem) const
{
    state = State::Damaged;
    problem.clear();
    FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            state = State::Missing;
            return {};
        }
        problem = SystemError("cannot open", path_, errno);
        return {};
    }
    struct stat info;
    if (::fstat(file.Get(), &info) != 0) {
        problem = SystemError("cannot read", path_, errno);
        return {};
    }
    // A directory, pipe or device is refused before any read, so the size check below applies only
    // to a regular file.
    if (!S_ISREG(info.st_mode)) {
        problem = path_.string() + " is not a file";
        return {};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxSize) {
        problem = path_.string() + " is larger than a settings file can be";
        return {};
    }
    std::string text;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            problem = SystemError("cannot read", path_, errno);
            return {};
        }
        if (got == 0)
            break;
        // The file may grow while it is read; the limit holds for what is read.
        if (text.size() + static_cast<std::size_t>(got) > kMaxSize) {
            problem = path_.string() + " is larger than a settings file can be";
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    try {
        TRegHive hive = ParseRegFile(text);
        state = State::Read;
        return hive;
    } catch (const ERegFileError& error) {
        problem = path_.string() + ", " + error.what();
        return {};
    }
}

void TKRegistryFile::Write(const TRegHive& hive) const
{
    const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
    CreateFolders(folder);
    // The temporary lies in the target's own folder so the rename stays within one file system.
    // mkostemp replaces the X's in place, which is why the string's own buffer is passed.
    std::string temporary = (folder / ("." + path_.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0)
        throw ERegistryException(SystemError("cannot create a file in", folder, errno));

    const std::string text = RegFileText(hive);
    const auto fail = [&](const char* what) {
        // errno is saved first, since unlink may overwrite it before the message is built.
        const int error = errno;
        ::unlink(temporary.c_str());
        throw ERegistryException(SystemError(what, temporary, error));
    };
    // Limits the file to reading and writing by its owner.
    if (::fchmod(file.Get(), S_IRUSR | S_IWUSR) != 0)
        fail("cannot set the mode of");
    if (!WriteAll(file.Get(), text))
        fail("cannot write");
    // The data must be on disk before the name points at it, or a crash after the rename could
    // leave the name on an incomplete file.
    if (::fsync(file.Get()) != 0)
        fail("cannot sync");
    if (file.Close() != 0)
        fail("cannot write");
    if (::rename(temporary.c_str(), path_.c_str()) != 0)
        fail("cannot rename");
    // The rename itself lasts only once the folder is on disk; a folder that cannot be synced
    // still holds the new file, so that is no failure of the save.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0)
        ::fsync(directory.Get());
}

std::filesystem::path TKRegistryFile::DamagedPath() const
{
    std::filesystem::path damaged = path_;
    // The suffix is added to the whole file name: "a.reg" becomes "a.reg.damaged".
    damaged += ".damaged";
    return damaged;
}

bool TKRegistryFile::KeepDamaged() const
{
    // rename replaces an earlier damaged copy of the same name.
    return ::rename(path_.c_str(), DamagedPath().c_str()) == 0;
}

} // namespace vesk
