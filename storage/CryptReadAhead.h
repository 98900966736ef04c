#pragma once

#include "storage/FilterStream.h"
#include "storage/ZCrypt.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vesk {

// Deciphers what it reads from its target a block ahead of its reader, on a thread of its own:
// the password cipher is a serial chain of steps for each byte, so a document opens about as
// fast as it deciphers only when the records are read from one block while the next is being
// deciphered. Reading only, strictly forward, with the cipher of TCryptStream.
//
// Once Start has been called, the target belongs to the deciphering thread: the stream answers
// its position and size itself, and the target must not be used until this stream is gone.
class TCryptReadAhead final : public TFilterStream {
public:
    static constexpr std::size_t BlockSize = 256 * 1024;

    explicit TCryptReadAhead(TStream& stream);
    // Stops the deciphering thread; what it had deciphered ahead is dropped.
    ~TCryptReadAhead() override;

    // Starts deciphering from the target's position with the password; EInvalidPassword "Null
    // password" when it is empty.
    void Start(const std::string& password);

    // Fewer bytes than asked for only at the end of the target. A failure to read the target is
    // raised here once the bytes before it have been delivered.
    std::size_t Read(void* buffer, std::size_t count) override;
    // EWriteError "Stream write error": nothing is written through this stream.
    std::size_t Write(const void* buffer, std::size_t count) override;
    // The position, and forward moves, which skip deciphered bytes; EReadError "Stream read
    // error" for a move back, which the key stream cannot make. From the end, a positive offset
    // counts backwards, as in TBufferStream.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return size_; }

private:
    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
    };

    void decipherAhead();
    // Fills the block from the target and deciphers it; a size of 0 ends the stream.
    void decipher(Block& block);
    // The next deciphered block as the current one, handing the current one back to be filled.
    void nextBlock();

    TZCipher cipher_;
    std::int64_t position_ = 0;
    std::int64_t size_ = 0;
    Block current_;
    std::size_t delivered_ = 0;
    bool ended_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Block> empty_;
    std::deque<Block> ready_;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace vesk
