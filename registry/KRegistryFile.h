#pragma once

#include "registry/KRegistry.h"

#include <filesystem>
#include <string>

// The file that stands in for the current user's registry: "Kestrix/Vesk.reg" under the XDG
// config folder, in the text of RegFileFormat. Every save rewrites it whole through a temporary
// file in the same folder that is synced and then renamed over it, so the file is always either
// the old one or the new one.
namespace vesk {

class TKRegistryFile {
public:
    enum class State {
        Missing, // no file: a first run
        Read,
        Damaged, // a file that cannot be read or parsed; Problem() says why
    };

    // Larger files are refused as damaged rather than read into memory.
    static constexpr std::uintmax_t kMaxSize = 4 * 1024 * 1024;

    explicit TKRegistryFile(std::filesystem::path path);

    // $XDG_CONFIG_HOME/Kestrix/Vesk.reg, with ~/.config when the variable is unset or not an
    // absolute path, as the XDG base directory rules say.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& Path() const noexcept { return path_; }

    // The store as the file holds it now; empty unless the state is Read.
    TRegHive Read(State& state, std::string& problem) const;

    // Replaces the file atomically, creating its folders. ERegistryException with the reason
    // when it fails; the old file is then untouched.
    void Write(const TRegHive& hive) const;

    // The name a damaged file is moved to before it is replaced, so that nothing the user had is
    // lost without a trace.
    std::filesystem::path DamagedPath() const;
    // Moves the file there; false when that fails too.
    bool KeepDamaged() const;

private:
    std::filesystem::path path_;
};

} // namespace vesk
