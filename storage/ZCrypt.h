#pragma once

#include <cstdint>
#include <string>

// The password cipher: the traditional PKWARE encryption of the .ZIP format, byte by byte, with
// one deviation in the key update that only the legacy format uses.
//
// Each cipher is an object of its own: a document's stream, or one legacy note record, starts one
// with the password and runs it strictly forward. Two ciphers never share state, so two documents
// can be enciphered or deciphered at once, on one thread or on two; one cipher object is not
// safe to use from two threads.
namespace vesk {

enum class TKeySchedule {
    // Key1 grows by Key0's low byte, as in .ZIP.
    Standard,
    // Key1 grows by its own low byte: legacy files of cipher kind 1.
    Legacy,
};

class TZCipher {
public:
    // The keys at their start values, as before any password.
    explicit TZCipher(TKeySchedule schedule = TKeySchedule::Standard) noexcept
        : schedule_(schedule)
    {
    }
    // Started with the password; EInvalidPassword "Null password" when it is empty.
    explicit TZCipher(const std::string& password, TKeySchedule schedule = TKeySchedule::Standard);

    // Restarts the cipher with the password's bytes. EInvalidPassword "Null password" when it is
    // empty; the keys are then left as they were.
    void InitKeys(const std::string& password);

    // Advances the keys by one plain byte.
    void UpdateKeys(std::uint8_t plain);

    // The next key-stream byte; does not change the state.
    std::uint8_t KeyStreamByte() const noexcept;

    void EncodeByte(std::uint8_t& byte);
    void DecodeByte(std::uint8_t& byte);

    // In place, first to last; nothing happens for a count of 0 or less.
    void EncodeBuffer(void* buffer, std::int64_t count);
    void DecodeBuffer(void* buffer, std::int64_t count);

private:
    struct Keys {
        std::uint32_t key0 = 0x12345678u;
        std::uint32_t key1 = 0x23456789u;
        std::uint32_t key2 = 0x34567890u;
    };

    template <TKeySchedule Schedule> static void update(Keys& keys, std::uint8_t plain) noexcept;
    static std::uint8_t keyStream(const Keys& keys) noexcept;
    template <TKeySchedule Schedule, bool Encode>
    static Keys run(Keys keys, std::uint8_t* bytes, std::int64_t count) noexcept;
    template <bool Encode> void transform(void* buffer, std::int64_t count) noexcept;

    TKeySchedule schedule_;
    Keys keys_;
};

} // namespace vesk
