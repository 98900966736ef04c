/*
 * Checks how a version record becomes text and whether the program's own record matches the build.
 * FileVersionText joins major, minor and release with points and appends the build number.
 * BuildFlagsComment writes a word for only some of the flags. ProgramVersion must carry the build
 * macros and a debug flag that follows NDEBUG.
 */
#include "util/KVersionInfo.h"

#include "util/Version.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(KVersionInfo, FileVersionTextJoinsTheFourNumbers)
{
    TKVersionRecord record;
    record.Major = 2;
    record.Minor = 10;
    record.Release = 0;
    record.Build = 417;
    EXPECT_EQ(FileVersionText(record), "2.10.0 Build 417");
}

TEST(KVersionInfo, CommentNamesTheFlagsThatAreSet)
{
    // Each word comes with a trailing space, and the words keep a fixed order whatever order the
    // flags are ORed in. The fourth case ORs special first, yet the text starts with DEBUG.
    // Patched and inferred give no word.
    const struct {
        std::uint32_t flags;
        const char* comment;
    } cases[] = {
        { 0, "" },
        { vfDebug, "DEBUG " },
        { vfPatched | vfInfoInferred, "" },
        { vfSpecialBuild | vfDebug | vfPrivateBuild | vfPreRelease, "DEBUG PRERELEASE PRIVATE SPECIAL " },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildFlagsComment(c.flags), c.comment) << c.flags;
}

TEST(KVersionInfo, TheProgramsRecordComesFromTheBuild)
{
    const TKVersionRecord& record = ProgramVersion();
    // rfind at position 0 tests for a prefix; the build number after it is checked on the next
    // line.
    EXPECT_EQ(FileVersionText(record).rfind(VESK_VERSION_STRING " Build ", 0), 0u) << FileVersionText(record);
    EXPECT_EQ(record.Build, VESK_VERSION_BUILD);
    EXPECT_EQ(record.ProductName, "Vesk+");
#ifdef NDEBUG
    EXPECT_EQ(BuildFlagsComment(record.Flags), "");
#else
    EXPECT_EQ(BuildFlagsComment(record.Flags), "DEBUG ");
#endif
}

} // namespace
} // namespace vesk
