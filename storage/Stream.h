#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The class library's streams: a byte sequence with a position, in memory or in a file. Every
// binary format reads and writes through these, usually with filters stacked on top.
namespace vesk {

enum class TSeekOrigin : int { Beginning = 0, Current = 1, End = 2 };

// The position a seek from origin by offset comes to, for a stream at position of the given
// size; EStreamError "Invalid stream position" before the start or past the largest number.
std::int64_t ResolveSeek(std::int64_t offset, TSeekOrigin origin, std::int64_t position, std::int64_t size);

class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Move up to count bytes and return how many were moved: fewer only at the end of the data
    // or when the medium fails.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Returns the new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    // Streams that cannot change their length raise EStreamError.
    virtual void SetSize(std::int64_t newSize);
    virtual std::int64_t Size();

    std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::Beginning); }

    // Reads until count bytes are in or the data ends, as a look at a file's first bytes wants
    // from a stream that may deliver them in pieces; returns how many came.
    std::size_t ReadUpTo(void* buffer, std::size_t count);

    // All or nothing: EReadError "Stream read error" / EWriteError "Stream write error" when
    // fewer bytes than asked for could be moved.
    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);

    // Copies count bytes from the source's current position; a count of 0 copies the whole
    // source from its start. Returns the number of bytes copied.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override { return size_; }

    // The stream's bytes, Size() of them; valid until the next change of the stream.
    const std::byte* Memory() const noexcept { return data_; }
    std::span<const std::byte> Bytes() const noexcept;
    void Clear();

    // Replaces the content by the whole of the source; the position becomes 0.
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target);
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

protected:
    // Reads the block in place without copying it. The stream never writes into the block and
    // never frees it: a change of the stream first copies the block into memory of its own.
    void AttachBlock(std::span<const std::byte> block);
    // Hands over the stream's own memory (exactly Size() bytes) and leaves the stream empty.
    std::vector<std::byte> DetachBlock();

private:
    void MakeOwnMemory();

    std::vector<std::byte> own_;
    const std::byte* data_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    bool attached_ = false;
};

enum class TFileMode { OpenRead, OpenReadWrite, Create };

// A file opened by name. Opening failures raise EStreamError naming the file and the reason.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override;

    // Forces the written bytes onto the disk. A document is saved by writing a new file beside
    // the old one, syncing it and renaming it over the old one, so a crash leaves one of the two
    // intact; without the sync the rename may reach the disk before the data does.
    void Sync();

    const std::string& FileName() const noexcept { return fileName_; }

private:
    std::string fileName_;
    int descriptor_ = -1;
};

} // namespace vesk
