/*
 * Provides three things: case-blind ordering of registry names, the limits a name must keep, and
 * the hive's key lookup and creation. It also implements the typed reads and writes on one key's
 * values. Every map shares TRegNameLess, so lookups, duplicate checks and the saved order all fold
 * case the same way. CreateKey and Write check a name before it is stored, while lookups accept
 * any name.
 */
#include "registry/KRegistry.h"

#include <algorithm>

namespace vesk {

namespace {

// The limit applies to each name between backslashes; the path as a whole has no limit here.
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;

// Only ASCII a-z fold; bytes of 0x80 and above stay as they are, so non-ASCII letters keep their
// case in comparisons.
unsigned char Folded(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

bool HasControl(std::string_view text) noexcept
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

} // namespace

// Folded bytes compare in order, and a name that is a prefix of another sorts first: "abc" is less
// than "ABD", while "AB" and "ab" are neither less than the other and so make one map key.
bool TRegNameLess::operator()(std::string_view a, std::string_view b) const noexcept
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Folded(x) < Folded(y); });
}

bool SameRegName(std::string_view a, std::string_view b) noexcept
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

bool ValidKeyPath(std::string_view path) noexcept
{
    if (path.empty() || HasControl(path))
        return false;
    // Walks the names between backslashes: "A\B" passes, while "\A", "A\" and "A\\B" each hold an
    // empty name and fail.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::size_t length = end - start;
        if (length == 0 || length > kMaxKeyNameLength)
            return false;
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

bool ValidValueName(std::string_view name) noexcept
{
    return name.size() <= kMaxValueNameLength && !HasControl(name);
}

bool TRegHive::KeyExists(std::string_view path) const
{
    // Lands on the key itself when it exists, or else on the first key that sorts after the path.
    auto below = keys_.lower_bound(path);
    if (below == keys_.end())
        return false;
    const std::string_view found = below->first;
    if (SameRegName(found, path))
        return true;
    // Every key that starts with the path sorts in one run from here; one of them followed by
    // a backslash is a key below it.
    for (; below != keys_.end(); ++below) {
        const std::string_view key = below->first;
        if (key.size() <= path.size() || !SameRegName(key.substr(0, path.size()), path))
            break;
        // A key such as "AB" shares the prefix "A" but lies beside it, not below it, so the byte
        // after the prefix must be a backslash.
        if (key[path.size()] == '\\')
            return true;
    }
    return false;
}

TRegValues* TRegHive::FindKey(std::string_view path)
{
    auto found = keys_.find(path);
    return found == keys_.end() ? nullptr : &found->second;
}

const TRegValues* TRegHive::FindKey(std::string_view path) const
{
    auto found = keys_.find(path);
    return found == keys_.end() ? nullptr : &found->second;
}

TRegValues& TRegHive::CreateKey(std::string_view path)
{
    if (!ValidKeyPath(path))
        throw ERegistryException("Invalid registry key name");
    // An existing key is returned under the spelling it was first created with.
    auto found = keys_.find(path);
    if (found != keys_.end())
        return found->second;
    return keys_.emplace(std::string(path), TRegValues()).first->second;
}

std::string TKRegistryKey::ReadString(std::string_view name) const
{
    auto found = values_.find(name);
    if (found == values_.end())
        return {};
    if (found->second.kind != TRegValue::Kind::String)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    return found->second.text;
}

std::int32_t TKRegistryKey::ReadInteger(std::string_view name) const
{
    auto found = values_.find(name);
    if (found == values_.end() || found->second.kind != TRegValue::Kind::Number)
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    // Numbers are stored as their 32-bit pattern, so the 0xFFFFFFFF that WriteInteger(-1) stores
    // reads back as -1.
    return static_cast<std::int32_t>(found->second.number);
}

void TKRegistryKey::WriteString(std::string_view name, std::string value)
{
    Write(name, TRegValue::String(std::move(value)));
}

void TKRegistryKey::WriteInteger(std::string_view name, std::int32_t value)
{
    Write(name, TRegValue::Number(static_cast<std::uint32_t>(value)));
}

void TKRegistryKey::Write(std::string_view name, TRegValue value)
{
    if (!ValidValueName(name))
        throw ERegistryException("Invalid registry value name");
    // Assigning through the found entry keeps the stored name's spelling: writing "Foo" over "foo"
    // leaves the name "foo" with the new value and kind.
    auto found = values_.find(name);
    if (found != values_.end())
        found->second = std::move(value);
    else
        values_.emplace(std::string(name), std::move(value));
}

} // namespace vesk
