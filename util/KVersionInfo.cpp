/*
 * Builds the program's version record once and turns its numbers and flags into the texts the
 * dialogs show.
 */
#include "util/KVersionInfo.h"

#include "util/Version.h"

namespace vesk {

const TKVersionRecord& ProgramVersion()
{
    // The function-local static runs this lambda on the first call only, with thread-safe
    // initialisation, so every caller gets the same record.
    static const TKVersionRecord record = [] {
        TKVersionRecord r;
        r.Major = VESK_VERSION_MAJOR;
        r.Minor = VESK_VERSION_MINOR;
        r.Release = VESK_VERSION_PATCH;
        r.Build = VESK_VERSION_BUILD;
#ifndef NDEBUG
        // No other flag is ever set here, so builds with NDEBUG report Flags of 0.
        r.Flags |= vfDebug;
#endif
        r.ProductName = "Vesk+";
        r.LegalCopyright = "Copyright \xA9 Kestrix";
        r.CompanyName = "Kestrix";
        r.WebAddress = "https://www.kestrix.org/vesk/";
        return r;
    }();
    return record;
}

std::string FileVersionText(const TKVersionRecord& record)
{
    // Example: Major 1, Minor 2, Release 3 and Build 45 give "1.2.3 Build 45".
    return std::to_string(record.Major) + '.' + std::to_string(record.Minor) + '.'
        + std::to_string(record.Release) + " Build " + std::to_string(record.Build);
}

std::string BuildFlagsComment(std::uint32_t flags)
{
    // The result is empty when none of the four flags is set and otherwise ends in a space;
    // vfPatched and vfInfoInferred add nothing.
    std::string comment;
    if (flags & vfDebug)
        comment += "DEBUG ";
    if (flags & vfPreRelease)
        comment += "PRERELEASE ";
    if (flags & vfPrivateBuild)
        comment += "PRIVATE ";
    if (flags & vfSpecialBuild)
        comment += "SPECIAL ";
    return comment;
}

} // namespace vesk
