#pragma once

#include "util/Exceptions.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The per-user registry as this program keeps it: keys named by their path below the user's
// root ("Software\Kestrix\Vesk\2.0"), each holding named values that are strings or 32-bit
// numbers. Values of other kinds that another tool put there are kept as written, so that saving
// our own values never loses them. No Qt here: the settings file's reader is fuzzed on its own.
namespace vesk {

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

struct TRegValue {
    enum class Kind { String, Number, Other };

    Kind kind = Kind::String;
    // String: the bytes of the string. Other: the data as the file writes it after "=".
    std::string text;
    std::uint32_t number = 0;

    static TRegValue String(std::string text) { return { Kind::String, std::move(text), 0 }; }
    static TRegValue Number(std::uint32_t number) { return { Kind::Number, {}, number }; }

    friend bool operator==(const TRegValue&, const TRegValue&) = default;
};

// Key and value names compare without regard to letter case (ASCII), as the registry's do.
struct TRegNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

bool SameRegName(std::string_view a, std::string_view b) noexcept;

using TRegValues = std::map<std::string, TRegValue, TRegNameLess>;

// Every key of the user's store with its values.
class TRegHive {
public:
    using Keys = std::map<std::string, TRegValues, TRegNameLess>;

    // The key exists when it was created, or when a key below it was.
    bool KeyExists(std::string_view path) const;
    // nullptr when the key itself holds no entry.
    TRegValues* FindKey(std::string_view path);
    const TRegValues* FindKey(std::string_view path) const;
    // The key, created empty when absent. The path must be valid (ValidKeyPath).
    TRegValues& CreateKey(std::string_view path);

    const Keys& AllKeys() const noexcept { return keys_; }
    bool Empty() const noexcept { return keys_.empty(); }

    friend bool operator==(const TRegHive&, const TRegHive&) = default;

private:
    Keys keys_;
};

// The registry's limits: a key path is names joined by "\", none empty, none longer than 255
// bytes, no control characters; a value name is at most 16383 bytes without control characters.
bool ValidKeyPath(std::string_view path) noexcept;
bool ValidValueName(std::string_view name) noexcept;

// Reads and writes the values of one key the way the platform's registry object does: reading a
// number that is missing or of another kind raises ERegistryException, reading a missing string
// gives the empty string, and writing replaces a value of any kind.
class TKRegistryKey {
public:
    explicit TKRegistryKey(TRegValues& values) noexcept
        : values_(values)
    {
    }

    bool ValueExists(std::string_view name) const { return values_.find(name) != values_.end(); }
    std::size_t ValueCount() const noexcept { return values_.size(); }

    std::string ReadString(std::string_view name) const;
    std::int32_t ReadInteger(std::string_view name) const;
    bool ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

    void WriteString(std::string_view name, std::string value);
    void WriteInteger(std::string_view name, std::int32_t value);
    void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

private:
    void Write(std::string_view name, TRegValue value);

    TRegValues& values_;
};

} // namespace vesk
