#include "storage/ZCrypt.h"

#include "storage/CRC32.h"
#include "util/Exceptions.h"

namespace vesk {

bool LegacyKeySchedule = false;

namespace {

struct Keys {
    std::uint32_t key0 = 0x12345678u;
    std::uint32_t key1 = 0x23456789u;
    std::uint32_t key2 = 0x34567890u;
};

Keys state;

template <bool Legacy> inline void update(Keys& keys, std::uint8_t plain)
{
    keys.key0 = UpdateCRC32Byte(keys.key0, plain);
    keys.key1 += (Legacy ? keys.key1 : keys.key0) & 0xFF;
    keys.key1 = keys.key1 * 134775813u + 1;
    keys.key2 = UpdateCRC32Byte(keys.key2, static_cast<std::uint8_t>(keys.key1 >> 24));
}

inline std::uint8_t keyStream(const Keys& keys)
{
    const std::uint32_t t = (keys.key2 & 0xFFFF) | 2;
    return static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
}

// The whole buffer runs on a local copy of the keys, with the schedule chosen once.
template <bool Legacy, bool Encode> void transform(std::uint8_t* bytes, std::int64_t count)
{
    Keys keys = state;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t mask = keyStream(keys);
        const std::uint8_t plain = Encode ? bytes[i] : static_cast<std::uint8_t>(bytes[i] ^ mask);
        update<Legacy>(keys, plain);
        bytes[i] = Encode ? static_cast<std::uint8_t>(plain ^ mask) : plain;
    }
    state = keys;
}

template <bool Encode> void transformBuffer(void* buffer, std::int64_t count)
{
    if (count <= 0)
        return;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    if (LegacyKeySchedule)
        transform<true, Encode>(bytes, count);
    else
        transform<false, Encode>(bytes, count);
}

} // namespace

void InitKeys(const std::string& password)
{
    if (password.empty())
        throw EInvalidPassword("Null password");
    state = Keys {};
    for (const char c : password)
        UpdateKeys(static_cast<std::uint8_t>(c));
}

void UpdateKeys(std::uint8_t plain)
{
    if (LegacyKeySchedule)
        update<true>(state, plain);
    else
        update<false>(state, plain);
}

std::uint8_t KeyStreamByte()
{
    return keyStream(state);
}

void EncodeByte(std::uint8_t& byte)
{
    transformBuffer<true>(&byte, 1);
}

void DecodeByte(std::uint8_t& byte)
{
    transformBuffer<false>(&byte, 1);
}

void EncodeBuffer(void* buffer, std::int64_t count)
{
    transformBuffer<true>(buffer, count);
}

void DecodeBuffer(void* buffer, std::int64_t count)
{
    transformBuffer<false>(buffer, count);
}

} // namespace vesk
