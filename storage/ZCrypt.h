#pragma once

#include <cstdint>
#include <string>

// The password cipher: the traditional PKWARE encryption of the .ZIP format, byte by byte, with
// one switchable deviation in the key update that only the legacy format uses.
//
// There is exactly one cipher state in the process, as in the program whose files we read: the
// formats restart it per document (or per legacy note record) and run strictly forward. All users
// run one after another on the main thread; nothing here is safe to use from two threads.
namespace vesk {

// Selects the legacy key update: Key1 grows by its own low byte instead of Key0's. The native
// format turns it off before using the cipher; a legacy read turns it on and off again.
extern bool LegacyKeySchedule;

// Starts the cipher with the password's bytes. EInvalidPassword "Null password" when it is
// empty; the keys are then left as they were.
void InitKeys(const std::string& password);

// Advances the keys by one plain byte.
void UpdateKeys(std::uint8_t plain);

// The next key-stream byte; does not change the state.
std::uint8_t KeyStreamByte();

void EncodeByte(std::uint8_t& byte);
void DecodeByte(std::uint8_t& byte);

// In place, first to last; nothing happens for a count of 0 or less.
void EncodeBuffer(void* buffer, std::int64_t count);
void DecodeBuffer(void* buffer, std::int64_t count);

} // namespace vesk
