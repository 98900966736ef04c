#include "storage/OleStreams.h"

#include "util/Cp1252.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

struct ErrorText {
    std::uint32_t code;
    const char* text;
};

// The platform's texts for the codes this engine reports.
constexpr std::array<ErrorText, 17> kErrorTexts = { {
    { STG_E_INVALIDFUNCTION, "Unable to perform requested operation." },
    { STG_E_FILENOTFOUND, "%1 could not be found." },
    { STG_E_PATHNOTFOUND, "The path %1 could not be found." },
    { STG_E_TOOMANYOPENFILES, "There are insufficient resources to open another file." },
    { STG_E_ACCESSDENIED, "Access Denied." },
    { STG_E_INSUFFICIENTMEMORY, "There is insufficient memory available to complete operation." },
    { STG_E_DISKISWRITEPROTECTED, "Disk is write-protected." },
    { STG_E_WRITEFAULT, "A disk error occurred during a write operation." },
    { STG_E_READFAULT, "A disk error occurred during a read operation." },
    { STG_E_FILEALREADYEXISTS, "%1 already exists." },
    { STG_E_MEDIUMFULL, "There is insufficient disk space to complete operation." },
    { STG_E_INVALIDHEADER, "The file %1 is not a valid compound file." },
    { STG_E_INVALIDNAME, "%1 is not a valid name." },
    { STG_E_UNIMPLEMENTEDFUNCTION, "That function is not implemented." },
    { STG_E_INVALIDFLAG, "Invalid flag error." },
    { STG_E_INUSE, "Attempted to use an object that is busy." },
    { STG_E_REVERTED, "Attempted to use an object that has ceased to exist." },
} };

constexpr std::array<unsigned char, 8> kSignature = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };

// The longest element name the directory entries hold, in UTF-16 units without the terminator.
constexpr std::size_t kMaxElementName = 31;

void initGsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

std::uint32_t codeForErrno(int error, bool writing)
{
    switch (error) {
    case ENOENT:
        return writing ? STG_E_PATHNOTFOUND : STG_E_FILENOTFOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return STG_E_ACCESSDENIED;
    case EROFS:
        return STG_E_DISKISWRITEPROTECTED;
    case EMFILE:
    case ENFILE:
        return STG_E_TOOMANYOPENFILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return STG_E_MEDIUMFULL;
    case ENOMEM:
        return STG_E_INSUFFICIENTMEMORY;
    default:
        return writing ? STG_E_WRITEFAULT : STG_E_READFAULT;
    }
}

// Names compare without regard to the case of ASCII letters, as the directory of a compound
// file orders and finds them.
bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

void checkElementName(const std::string& name)
{
    // Each Windows-1252 byte is one UTF-16 unit.
    if (name.empty() || name.size() > kMaxElementName || name.find_first_of("/\\:!") != std::string::npos)
        throw EOleSysError(STG_E_INVALIDNAME, name);
}

// 0 for a regular file, else the reason to refuse it. Folders, devices and pipes are no
// documents, and opening a pipe would wait for a writer, so they are turned away before any open.
int regularFileError(const std::string& path)
{
    struct stat status { };
    if (stat(path.c_str(), &status) != 0)
        return errno;
    return S_ISREG(status.st_mode) ? 0 : EACCES;
}

std::uint32_t accessOf(std::uint32_t mode)
{
    return mode & 3;
}

} // namespace

// ---- EOleSysError

std::string EOleSysError::MessageFor(std::uint32_t errorCode, const std::string& name)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != errorCode)
            continue;
        std::string text = entry.text;
        if (const auto at = text.find("%1"); at != std::string::npos)
            text.replace(at, 2, name);
        return text;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Unexpected storage error %08X", errorCode);
    return buffer;
}

EOleSysError::EOleSysError(std::uint32_t errorCode, const std::string& name)
    : Exception(MessageFor(errorCode, name))
    , errorCode_(errorCode)
{
}

// ---- The file behind a storage

namespace {

// The result code for a failure the engine recorded on an output: its sink stores the system's
// error number.
std::uint32_t codeForOutputError(_GsfOutput* output)
{
    const GError* error = gsf_output_error(output);
    if (error && error->domain == gsf_output_error_id() && error->code > 0)
        return codeForErrno(error->code, true);
    return STG_E_WRITEFAULT;
}

} // namespace

// Shared by the root storage, its sub-storages and their streams. A created file is closed by
// Commit, or quietly when the last of them goes.
struct TKOleStorage::File {
    std::string path;
    bool writing = false;
    bool writable = false; // an opened file that could be written to
    bool committed = false;
    bool writerOpen = false;
    FILE* handle = nullptr; // the created file, closed here
    GsfOutput* sink = nullptr;
    GsfOutfile* outRoot = nullptr;
    GsfInfile* inRoot = nullptr;

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    ~File()
    {
        if (outRoot) {
            if (!committed)
                gsf_output_close(GSF_OUTPUT(outRoot));
            g_object_unref(outRoot);
        }
        if (sink)
            g_object_unref(sink);
        if (inRoot)
            g_object_unref(inRoot);
        if (handle)
            std::fclose(handle);
    }

    static std::shared_ptr<File> create(const std::string& path);
    static std::shared_ptr<File> open(const std::string& path, bool writeAccess);

    void checkNotCommitted(const std::string& name) const
    {
        if (committed)
            throw EOleSysError(STG_E_REVERTED, name);
    }
};

std::shared_ptr<TKOleStorage::File> TKOleStorage::File::create(const std::string& path)
{
    auto file = std::make_shared<File>();
    file->path = path;
    file->writing = true;
    file->handle = std::fopen(path.c_str(), "wb");
    if (!file->handle)
        throw EOleSysError(codeForErrno(errno, true), path);
    // The sink writes to our handle at the given path, not through a temporary file of its own,
    // so that Commit can flush and sync it and see every failure.
    file->sink = gsf_output_stdio_new_FILE(path.c_str(), file->handle, TRUE);
    if (!file->sink)
        throw EOleSysError(STG_E_WRITEFAULT, path);
    file->outRoot = gsf_outfile_msole_new(file->sink);
    if (!file->outRoot)
        throw EOleSysError(STG_E_INSUFFICIENTMEMORY, path);
    return file;
}

std::shared_ptr<TKOleStorage::File> TKOleStorage::File::open(const std::string& path, bool writeAccess)
{
    auto file = std::make_shared<File>();
    file->path = path;
    file->writable = writeAccess;
    if (const int error = regularFileError(path))
        throw EOleSysError(codeForErrno(error, false), path);
    // Asking for write access checks the rights as Windows' compound-file engine does, so that a
    // read-only file fails here and the caller falls back to reading it.
    FILE* handle = std::fopen(path.c_str(), writeAccess ? "r+b" : "rb");
    if (!handle)
        throw EOleSysError(codeForErrno(errno, false), path);
    GsfInput* input = gsf_input_stdio_new_FILE(path.c_str(), handle, FALSE);
    if (!input) {
        std::fclose(handle);
        throw EOleSysError(STG_E_READFAULT, path);
    }
    GError* error = nullptr;
    file->inRoot = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (error)
        g_error_free(error);
    if (!file->inRoot)
        throw EOleSysError(STG_E_INVALIDHEADER, path);
    return file;
}

// One storage: the root or a sub-storage. A sub-storage keeps its parent open, and a stream its
// storage, so that the engine always sees children closed before their parents.
struct TKOleStorage::Node {
    std::shared_ptr<Node> parent;
    std::string name;
    GsfInfile* in = nullptr;
    GsfOutfile* out = nullptr;
    std::vector<std::string> created; // names of the elements created so far

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    ~Node()
    {
        // The root of a created file is closed by the file itself.
        if (out && parent)
            gsf_output_close(GSF_OUTPUT(out));
        if (out)
            g_object_unref(out);
        if (in)
            g_object_unref(in);
    }

    // The child of an opened storage with this name, as a new reference, or nullptr.
    GsfInput* findChild(const std::string& childName, bool wantStorage) const
    {
        const int count = gsf_infile_num_children(in);
        for (int i = 0; i < count; ++i) {
            const char* utf8 = gsf_infile_name_by_index(in, i);
            if (!utf8 || !sameName(cp1252::fromUtf8(utf8), childName))
                continue;
            GsfInput* child = gsf_infile_child_by_index(in, i);
            if (!child)
                return nullptr;
            const bool isStorage = GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
            if (isStorage == wantStorage)
                return child;
            g_object_unref(child);
        }
        return nullptr;
    }

    // A new element of a created storage. The name must not be taken yet: the engine cannot
    // replace an element it has already laid out.
    GsfOutput* createChild(const File& file, const std::string& childName, bool isStorage)
    {
        file.checkNotCommitted(childName);
        checkElementName(childName);
        for (const std::string& existing : created)
            if (sameName(existing, childName))
                throw EOleSysError(STG_E_FILEALREADYEXISTS, childName);
        GsfOutput* child = gsf_outfile_new_child(out, cp1252::toUtf8(childName).c_str(), isStorage);
        if (!child)
            throw EOleSysError(STG_E_INVALIDFUNCTION, childName);
        created.push_back(childName);
        return child;
    }
};

// ---- TKOleStorage

TKOleStorage::TKOleStorage(TKOleStorage* parent, const std::string& name, std::uint32_t mode)
{
    initGsf();
    const bool create = (mode & stgmCreate) != 0;
    if ((mode & stgmConvert) || accessOf(mode) == 3 || (create && accessOf(mode) == stgmRead))
        throw EOleSysError(STG_E_INVALIDFLAG, name);

    node_ = std::make_shared<Node>();
    node_->name = name;
    if (!parent) {
        file_ = create ? File::create(name) : File::open(name, accessOf(mode) != stgmRead);
        if (create)
            node_->out = GSF_OUTFILE(g_object_ref(file_->outRoot));
        else
            node_->in = GSF_INFILE(g_object_ref(file_->inRoot));
        return;
    }

    file_ = parent->file_;
    node_->parent = parent->node_;
    if (create) {
        if (!file_->writing)
            throw EOleSysError(file_->writable ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_ACCESSDENIED, name);
        node_->out = GSF_OUTFILE(parent->node_->createChild(*file_, name, true));
        return;
    }
    if (file_->writing)
        throw EOleSysError(STG_E_UNIMPLEMENTEDFUNCTION, name);
    if (accessOf(mode) != stgmRead && !file_->writable)
        throw EOleSysError(STG_E_ACCESSDENIED, name);
    GsfInput* child = parent->node_->findChild(name, true);
    if (!child)
        throw EOleSysError(STG_E_FILENOTFOUND, name);
    node_->in = GSF_INFILE(child);
}

TKOleStorage::~TKOleStorage() = default;

bool TKOleStorage::IsWriting() const noexcept
{
    return file_->writing;
}

std::vector<std::string> TKOleStorage::ElementNames() const
{
    if (node_->out)
        return node_->created;
    std::vector<std::string> names;
    const int count = gsf_infile_num_children(node_->in);
    for (int i = 0; i < count; ++i)
        if (const char* utf8 = gsf_infile_name_by_index(node_->in, i))
            names.push_back(cp1252::fromUtf8(utf8));
    return names;
}

void TKOleStorage::Commit()
{
    File& file = *file_;
    if (!file.writing || node_->parent || file.committed)
        return;
    if (file.writerOpen)
        throw EOleSysError(STG_E_INUSE, file.path);

    file.committed = true;
    // A failed write of the sink shows in the outputs' errors while their close still answers
    // success, so the errors are checked as well.
    GsfOutput* root = GSF_OUTPUT(file.outRoot);
    const bool closed = gsf_output_close(root);
    std::uint32_t failure = 0;
    if (gsf_output_error(file.sink))
        failure = codeForOutputError(file.sink);
    else if (!closed || gsf_output_error(root))
        failure = codeForOutputError(root);
    // The data must be on the disk before the caller renames the new file over the old one.
    if (std::fflush(file.handle) != 0 && failure == 0)
        failure = codeForErrno(errno, true);
    if (fsync(fileno(file.handle)) != 0 && failure == 0)
        failure = codeForErrno(errno, true);
    const int closeResult = std::fclose(file.handle);
    file.handle = nullptr;
    if (closeResult != 0 && failure == 0)
        failure = codeForErrno(errno, true);
    if (failure != 0)
        throw EOleSysError(failure, file.path);
}

// ---- TKOleStream

TKOleStream::TKOleStream(const std::string& name, TKOleStorage& storage, std::uint32_t mode)
    : file_(storage.file_)
    , parent_(storage.node_)
    , name_(name)
    , writeAccess_(accessOf(mode) != stgmRead)
{
    if (accessOf(mode) == 3)
        throw EOleSysError(STG_E_INVALIDFLAG, name);
    TKOleStorage::File& file = *file_;
    if (mode & stgmCreate) {
        if (!file.writing)
            throw EOleSysError(file.writable ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_ACCESSDENIED, name);
        if (!writeAccess_)
            throw EOleSysError(STG_E_INVALIDFLAG, name);
        // The engine lays a growing stream out at the end of the file, so two cannot grow at once.
        if (file.writerOpen)
            throw EOleSysError(STG_E_INUSE, name);
        out_ = parent_->createChild(file, name, false);
        file.writerOpen = true;
        return;
    }
    if (file.writing)
        throw EOleSysError(STG_E_UNIMPLEMENTEDFUNCTION, name);
    if (writeAccess_ && !file.writable)
        throw EOleSysError(STG_E_ACCESSDENIED, name);
    in_ = parent_->findChild(name, false);
    if (!in_)
        throw EOleSysError(STG_E_FILENOTFOUND, name);
}

TKOleStream::~TKOleStream()
{
    if (out_) {
        // A failure here is recorded in the file's sink and reported by Commit.
        gsf_output_close(out_);
        g_object_unref(out_);
        file_->writerOpen = false;
    }
    if (in_)
        g_object_unref(in_);
}

void TKOleStream::refuseWrite() const
{
    throw EOleSysError(writeAccess_ ? STG_E_UNIMPLEMENTEDFUNCTION : STG_E_ACCESSDENIED, name_);
}

std::int64_t TKOleStream::Size()
{
    return out_ ? gsf_output_size(out_) : gsf_input_size(in_);
}

std::int64_t TKOleStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == TSeekOrigin::Current)
        base = position_;
    else if (origin == TSeekOrigin::End)
        base = Size();
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw EOleSysError(STG_E_INVALIDFUNCTION, name_);
    position_ = target;
    return position_;
}

std::size_t TKOleStream::Read(void* buffer, std::size_t count)
{
    if (out_)
        throw EOleSysError(STG_E_UNIMPLEMENTEDFUNCTION, name_);
    const std::int64_t size = gsf_input_size(in_);
    if (position_ >= size || count == 0)
        return 0;
    const std::size_t available = static_cast<std::size_t>(size - position_);
    const std::size_t wanted = count < available ? count : available;
    // gsf_input_seek answers TRUE on failure.
    if (gsf_input_tell(in_) != position_ && gsf_input_seek(in_, position_, G_SEEK_SET))
        throw EOleSysError(STG_E_READFAULT, name_);
    if (!gsf_input_read(in_, wanted, static_cast<guint8*>(buffer)))
        throw EOleSysError(STG_E_READFAULT, name_);
    position_ += static_cast<std::int64_t>(wanted);
    return wanted;
}

void TKOleStream::writeZeros(std::int64_t count)
{
    static const std::array<guint8, 4096> zeros {};
    if (!gsf_output_seek(out_, 0, G_SEEK_END))
        throw EOleSysError(STG_E_WRITEFAULT, name_);
    while (count > 0) {
        const std::size_t piece = count < std::int64_t(zeros.size()) ? std::size_t(count) : zeros.size();
        if (!gsf_output_write(out_, piece, zeros.data()))
            throw EOleSysError(codeForOutputError(out_), name_);
        count -= std::int64_t(piece);
    }
}

std::size_t TKOleStream::Write(const void* buffer, std::size_t count)
{
    if (!out_)
        refuseWrite();
    file_->checkNotCommitted(name_);
    if (count == 0)
        return 0;
    const std::int64_t size = gsf_output_size(out_);
    if (position_ > size)
        writeZeros(position_ - size);
    if (gsf_output_tell(out_) != position_ && !gsf_output_seek(out_, position_, G_SEEK_SET))
        throw EOleSysError(STG_E_WRITEFAULT, name_);
    if (!gsf_output_write(out_, count, static_cast<const guint8*>(buffer)))
        throw EOleSysError(codeForOutputError(out_), name_);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

void TKOleStream::SetSize(std::int64_t newSize)
{
    if (!out_)
        refuseWrite();
    file_->checkNotCommitted(name_);
    const std::int64_t size = gsf_output_size(out_);
    if (newSize < size)
        throw EOleSysError(STG_E_UNIMPLEMENTEDFUNCTION, name_);
    writeZeros(newSize - size);
}

bool IsStorageFile(const std::string& fileName)
{
    if (regularFileError(fileName) != 0)
        return false;
    FILE* handle = std::fopen(fileName.c_str(), "rb");
    if (!handle)
        return false;
    std::array<unsigned char, kSignature.size()> head {};
    const bool complete = std::fread(head.data(), 1, head.size(), handle) == head.size();
    std::fclose(handle);
    return complete && head == kSignature;
}

} // namespace vesk
