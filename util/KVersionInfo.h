#pragma once

#include <cstdint>
#include <string>

// The version record compiled into Vesk+: the fixed version numbers, the build flags and the
// texts the About box and the System Information dialog show.
namespace vesk {

// Build flags, with the bit values version records have always used.
enum TVersionFlag : std::uint32_t {
    vfDebug = 0x1,
    vfPreRelease = 0x2,
    vfPatched = 0x4,
    vfPrivateBuild = 0x8,
    vfInfoInferred = 0x10,
    vfSpecialBuild = 0x20,
};

struct TKVersionRecord {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    std::uint32_t Flags = 0;
    // Windows-1252 text, as all of the model's text.
    std::string ProductName;
    std::string LegalCopyright;
    std::string CompanyName;
    std::string WebAddress;
};

// Vesk+'s own record: the numbers from the build, the debug flag from how it was compiled.
const TKVersionRecord& ProgramVersion();

// "%d.%d.%d Build %d".
std::string FileVersionText(const TKVersionRecord& record);

// "DEBUG ", "PRERELEASE ", "PRIVATE ", "SPECIAL " for those flags that are set, in that order.
std::string BuildFlagsComment(std::uint32_t flags);

} // namespace vesk
