#pragma once

#include "storage/Stream.h"
#include "util/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The engine's stream objects, declared as its own headers do, so that users of this header
// need none of them.
struct _GsfInput;
struct _GsfOutput;

// Compound files (structured storage) on top of libgsf. The document framework creates a new
// compound file for every save and opens existing ones only to read them, so the engine's
// limits fit: a storage is either created (and then only written) or opened (and only read).
//
// Names of streams and sub-storages are Windows-1252 text like every other text of the model;
// the file stores them as UTF-16. The name of a root storage is a path of the file system.
namespace vesk {

// Bits of the structured-storage access modes, with the platform's values. Sharing modes are
// accepted and not enforced: nothing on this platform locks a file on their behalf.
inline constexpr std::uint32_t stgmRead = 0x0;
inline constexpr std::uint32_t stgmWrite = 0x1;
inline constexpr std::uint32_t stgmReadWrite = 0x2;
inline constexpr std::uint32_t stgmShareExclusive = 0x10;
inline constexpr std::uint32_t stgmShareDenyWrite = 0x20;
inline constexpr std::uint32_t stgmShareDenyRead = 0x30;
inline constexpr std::uint32_t stgmShareDenyNone = 0x40;
inline constexpr std::uint32_t stgmCreate = 0x1000;
inline constexpr std::uint32_t stgmConvert = 0x20000;

// Result codes of structured storage that this engine reports.
inline constexpr std::uint32_t STG_E_INVALIDFUNCTION = 0x80030001;
inline constexpr std::uint32_t STG_E_FILENOTFOUND = 0x80030002;
inline constexpr std::uint32_t STG_E_PATHNOTFOUND = 0x80030003;
inline constexpr std::uint32_t STG_E_TOOMANYOPENFILES = 0x80030004;
inline constexpr std::uint32_t STG_E_ACCESSDENIED = 0x80030005;
inline constexpr std::uint32_t STG_E_INSUFFICIENTMEMORY = 0x80030008;
inline constexpr std::uint32_t STG_E_DISKISWRITEPROTECTED = 0x80030013;
inline constexpr std::uint32_t STG_E_WRITEFAULT = 0x8003001D;
inline constexpr std::uint32_t STG_E_READFAULT = 0x8003001E;
inline constexpr std::uint32_t STG_E_FILEALREADYEXISTS = 0x80030050;
inline constexpr std::uint32_t STG_E_MEDIUMFULL = 0x80030070;
inline constexpr std::uint32_t STG_E_INVALIDHEADER = 0x800300FB;
inline constexpr std::uint32_t STG_E_INVALIDNAME = 0x800300FC;
inline constexpr std::uint32_t STG_E_UNIMPLEMENTEDFUNCTION = 0x800300FE;
inline constexpr std::uint32_t STG_E_INVALIDFLAG = 0x800300FF;
inline constexpr std::uint32_t STG_E_INUSE = 0x80030100;
inline constexpr std::uint32_t STG_E_REVERTED = 0x80030102;

// A failing structured-storage call: the message is the system's text for the result code,
// with the name of the file or element in place of its placeholder.
class EOleSysError : public Exception {
public:
    EOleSysError(std::uint32_t errorCode, const std::string& name);
    std::uint32_t ErrorCode() const noexcept { return errorCode_; }

    // The system's text for a result code, "%1" replaced by name.
    static std::string MessageFor(std::uint32_t errorCode, const std::string& name);

private:
    std::uint32_t errorCode_;
};

class TKOleStream;

// A compound file, or a storage inside one.
//
// A storage created with stgmCreate is written: streams and sub-storages are created in it,
// never opened. Only one stream of a new file can be open for writing at a time, because the
// engine lays a growing stream out at the end of the file. The new file is complete once
// Commit has returned; destroying the root storage without Commit still closes the file but
// reports nothing, so a caller that got an exception should discard the file.
//
// A storage opened without stgmCreate is read: asking for write access only checks that the
// file could be written (so that callers can fall back to read-only as they do with Windows'
// compound-file engine); streams of it never accept writes.
//
// Every stream and sub-storage keeps what it needs of its file alive, so the order in which
// they are destroyed does not matter.
class TKOleStorage {
public:
    // With no parent, name is the path of the compound file to create or open; with a parent,
    // the name of the sub-storage to create or open in it. stgmConvert is refused
    // (STG_E_INVALIDFLAG): it would turn an existing plain file into a stream of the new one,
    // which no caller wants.
    TKOleStorage(TKOleStorage* parent, const std::string& name, std::uint32_t mode);
    ~TKOleStorage();

    TKOleStorage(const TKOleStorage&) = delete;
    TKOleStorage& operator=(const TKOleStorage&) = delete;

    bool IsWriting() const noexcept;

    // The names of the streams and storages directly in this storage.
    std::vector<std::string> ElementNames() const;

    // Finishes a created compound file: writes its directory, flushes it to the disk and closes
    // it. Any failure on the way (a full disk, an I/O error) raises EOleSysError, never a
    // silent success. On a sub-storage or an opened file it does nothing. An open writing
    // stream must be released first (STG_E_INUSE).
    void Commit();

private:
    friend class TKOleStream;
    struct File;
    struct Node;

    std::shared_ptr<File> file_;
    std::shared_ptr<Node> node_;
};

// A stream of a compound file.
//
// A stream of an opened file is read, with free seeking; it never accepts writes. A stream of a
// created file is written and cannot be read back; it may seek anywhere (a gap left by a seek
// past the end reads as zero bytes) but cannot shrink. Failures raise EOleSysError.
class TKOleStream : public TStream {
public:
    // With stgmCreate in mode the stream is created in a created storage, otherwise opened in an
    // opened one.
    TKOleStream(const std::string& name, TKOleStorage& storage, std::uint32_t mode);
    ~TKOleStream() override;

    void SetSize(std::int64_t newSize) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;

private:
    void refuseWrite() const;
    void writeZeros(std::int64_t count);

    std::shared_ptr<TKOleStorage::File> file_;
    // Keeps the storage the stream lives in open for as long as the stream.
    std::shared_ptr<TKOleStorage::Node> parent_;
    std::string name_;
    bool writeAccess_ = false;
    _GsfInput* in_ = nullptr;
    _GsfOutput* out_ = nullptr;
    std::int64_t position_ = 0;
};

// True when the file starts with the compound-file signature; false as well when it cannot be
// read.
bool IsStorageFile(const std::string& fileName);

} // namespace vesk
