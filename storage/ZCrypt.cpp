/*
 * Implements the byte cipher. Three 32-bit keys advance with each plain byte through CRC32 steps
 * and a multiply-and-add step, and the key-stream byte is taken from key2 before every update.
 * Buffers go through one templated loop, chosen once per call by schedule and direction. The loop
 * works on a local copy of the keys and stores it back when it is done.
 */
#include "storage/ZCrypt.h"

#include "storage/CRC32.h"
#include "util/Exceptions.h"

namespace vesk {

template <TKeySchedule Schedule> inline void TZCipher::update(Keys& keys, std::uint8_t plain) noexcept
{
    keys.key0 = UpdateCRC32Byte(keys.key0, plain);
    // This is the only difference between the schedules: Standard adds key0's low byte, Legacy
    // adds key1's own low byte. Either way it comes before the multiply-and-add step, which wraps
    // modulo 2^32.
    keys.key1 += (Schedule == TKeySchedule::Legacy ? keys.key1 : keys.key0) & 0xFF;
    keys.key1 = keys.key1 * 134775813u + 1;
    keys.key2 = UpdateCRC32Byte(keys.key2, static_cast<std::uint8_t>(keys.key1 >> 24));
}

inline std::uint8_t TZCipher::keyStream(const Keys& keys) noexcept
{
    // Only key2's low 16 bits are used, and the product is cut to its second byte.
    const std::uint32_t t = (keys.key2 & 0xFFFF) | 2;
    return static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
}

// The whole buffer runs on a copy of the keys: kept in the object, every byte stored could alias
// them and send them back to memory.
template <TKeySchedule Schedule, bool Encode>
TZCipher::Keys TZCipher::run(Keys keys, std::uint8_t* bytes, std::int64_t count) noexcept
{
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t mask = keyStream(keys);
        // The keys always advance by the plain byte. Decoding therefore removes the mask first,
        // while encoding updates with the input before masking it.
        const std::uint8_t plain = Encode ? bytes[i] : static_cast<std::uint8_t>(bytes[i] ^ mask);
        update<Schedule>(keys, plain);
        bytes[i] = Encode ? static_cast<std::uint8_t>(plain ^ mask) : plain;
    }
    return keys;
}

template <bool Encode> void TZCipher::transform(void* buffer, std::int64_t count) noexcept
{
    if (count <= 0)
        return;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    if (schedule_ == TKeySchedule::Legacy)
        keys_ = run<TKeySchedule::Legacy, Encode>(keys_, bytes, count);
    else
        keys_ = run<TKeySchedule::Standard, Encode>(keys_, bytes, count);
}

TZCipher::TZCipher(const std::string& password, TKeySchedule schedule)
    : schedule_(schedule)
{
    InitKeys(password);
}

void TZCipher::InitKeys(const std::string& password)
{
    if (password.empty())
        throw EInvalidPassword("Null password");
    // Back to the start values, so each call restarts the cipher whatever it was used for before.
    keys_ = Keys {};
    for (const char c : password)
        UpdateKeys(static_cast<std::uint8_t>(c));
}

void TZCipher::UpdateKeys(std::uint8_t plain)
{
    if (schedule_ == TKeySchedule::Legacy)
        update<TKeySchedule::Legacy>(keys_, plain);
    else
        update<TKeySchedule::Standard>(keys_, plain);
}

std::uint8_t TZCipher::KeyStreamByte() const noexcept
{
    return keyStream(keys_);
}

void TZCipher::EncodeByte(std::uint8_t& byte)
{
    transform<true>(&byte, 1);
}

void TZCipher::DecodeByte(std::uint8_t& byte)
{
    transform<false>(&byte, 1);
}

void TZCipher::EncodeBuffer(void* buffer, std::int64_t count)
{
    transform<true>(buffer, count);
}

void TZCipher::DecodeBuffer(void* buffer, std::int64_t count)
{
    transform<false>(buffer, count);
}

} // namespace vesk
