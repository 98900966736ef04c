/*
 * Tests the system report, which joins facts parsed from Linux text sources with the versions of
 * the libraries the program needs. The parsers take streams and strings, so fixed texts can stand
 * in for meminfo, os-release and cpuinfo contents. GatherSystemReport and DependentLibraries read
 * the live machine, so they are checked only for shape and order. The last test starts a helper
 * program, removes a library it has loaded, and reads the helper's second listing.
 */
#include "util/SystemInfo.h"

#include "util/NeededLibraries.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace vesk {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::Pair;

TEST(SystemInfo, MemoryFromMeminfo)
{
    // An overcommitted machine: more is committed than the limit allows.
    std::istringstream meminfo("MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
                               "MemAvailable:    4000000 kB\nBuffers: 5 kB\nCached: 7 kB\n"
                               "SwapTotal:       2000000 kB\nSwapFree:        1500000 kB\n"
                               "CommitLimit:    10000000 kB\nCommitted_AS:   12000000 kB\n");
    // The load is (16000000 − 4000000) / 16000000 = 75%. Swap gives the page file figures. The
    // virtual figure is the commit limit less the committed amount, and it stays at 0 here because
    // 12000000 exceeds 10000000.
    const std::optional<TMemoryStatus> memory = ParseMemInfo(meminfo);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->MemoryLoad, 75);
    EXPECT_EQ(MemoryText(memory->PhysicalAvailable, memory->PhysicalTotal), "4000000/16000000 KB");
    EXPECT_EQ(MemoryText(memory->PageFileAvailable, memory->PageFileTotal), "1500000/2000000 KB");
    EXPECT_EQ(MemoryText(memory->VirtualAvailable, memory->VirtualTotal), "0/10000000 KB");

    // An old kernel without MemAvailable: the free memory and the caches count.
    std::istringstream old("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n"
                           "CommitLimit: 800 kB\nCommitted_AS: 300 kB\n");
    const std::optional<TMemoryStatus> oldMemory = ParseMemInfo(old);
    ASSERT_TRUE(oldMemory);
    // Without MemAvailable the available memory is MemFree + Buffers + Cached = 100 + 50 + 250 =
    // 400. That gives a load of (1000 − 400) / 1000 = 60%, and a virtual figure of 800 − 300 =
    // 500.
    EXPECT_EQ(oldMemory->PhysicalAvailable, 400u);
    EXPECT_EQ(oldMemory->MemoryLoad, 60);
    EXPECT_EQ(oldMemory->VirtualAvailable, 500u);

    std::istringstream empty("Nothing: here\n");
    // Input without any known key yields no status at all rather than zeros.
    EXPECT_FALSE(ParseMemInfo(empty));
}

// PRETTY_NAME wins over NAME, and single quotes, double quotes and escaped quotes are removed. The
// kernel release keeps major.minor, and the third number becomes the build. "6.1.0-13-amd64" gives
// Build 0, "6.6.7-arch1-1" gives Build 7, and a missing or negative third number gives Build 0. A
// release whose numbers cannot be read, or whose minor number is too large, is shown unchanged
// without a build. An empty os-release drops the name and its comma.
TEST(SystemInfo, OperatingSystemName)
{
    const struct {
        const char* osRelease;
        const char* kernelRelease;
        const char* text;
    } cases[] = {
        { "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "6.1.0-13-amd64",
            "Debian GNU/Linux 12 (bookworm), Linux 6.1 Build 0" },
        { "NAME='Arch Linux'\n", "6.6.7-arch1-1", "Arch Linux, Linux 6.6 Build 7" },
        { "NAME=Gentoo\nPRETTY_NAME=\"Say \\\"hi\\\"\"\n", "5.15", "Say \"hi\", Linux 5.15 Build 0" },
        { "", "unknown", "Linux unknown" },
        { "", "6.99999999999", "Linux 6.99999999999" },
        { "", "6.1.-5", "Linux 6.1 Build 0" },
    };
    for (const auto& c : cases) {
        std::istringstream osRelease(c.osRelease);
        EXPECT_EQ(OperatingSystemText(OsReleaseName(osRelease), "Linux", c.kernelRelease), c.text);
    }
}

TEST(SystemInfo, ProcessorAndOwner)
{
    std::istringstream x86("processor\t: 0\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\nprocessor\t: 1\n"
                           "model name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n");
    // The count comes from the argument and the text from the first model name line. ARM's
    // "Processor" key also counts. Without either, the machine string passed last is used.
    EXPECT_EQ(ProcessorText(2, x86, "x86_64"), "2x Intel(R) Xeon(R) CPU @ 2.20GHz");
    std::istringstream arm("Processor\t: ARMv7 Processor rev 4 (v7l)\n");
    EXPECT_EQ(ProcessorText(4, arm, "armv7l"), "4x ARMv7 Processor rev 4 (v7l)");
    std::istringstream bare("processor : 0\n");
    EXPECT_EQ(ProcessorText(1, bare, "riscv64"), "1x riscv64");

    // Only the text before the first comma is the full name; empty input stays empty.
    EXPECT_EQ(UserFullName("Zoë Tester,Room 1,555,,"), "Zoë Tester");
    EXPECT_EQ(UserFullName(""), "");
}

TEST(SystemInfo, ReportHoldsEveryFactAndItsCopyText)
{
    // With an empty second argument, the Organization fact (index 6) reads UNKNOWN.
    const TSystemReport report = GatherSystemReport("Vesk+ 2.0.0 Build 0", "");
    std::vector<std::string> names;
    // Facts is an ordered list of name and value pairs, so the indexes used below depend on the
    // order checked next.
    for (const auto& [name, value] : report.Facts) {
        names.push_back(name);
        EXPECT_FALSE(value.empty()) << name;
    }
    EXPECT_THAT(names,
        ElementsAre("Product", "System", "Processor", "User", "Computer", "Owner", "Organization",
            "MemoryLoad", "PhysicalMem", "PageFile", "VirtualMem"));
    EXPECT_THAT(report.Facts[2].second, MatchesRegex("[1-9][0-9]*x .+"));
    EXPECT_EQ(report.Facts[6].second, "UNKNOWN");
    EXPECT_THAT(report.Facts[7].second, MatchesRegex("[0-9]+%"));
    EXPECT_THAT(report.Facts[8].second, MatchesRegex("[0-9]+/[1-9][0-9]* KB"));

    // The report text is one "name: value" line per fact, then a blank line, a "Dependencies:"
    // heading and one line per library.
    const std::string text = ReportText(report);
    EXPECT_EQ(text.rfind("Product: Vesk+ 2.0.0 Build 0\nSystem: ", 0), 0u) << text;
    EXPECT_NE(
        text.find("\nVirtualMem: " + report.Facts[10].second + "\n\nDependencies:\n"), std::string::npos)
        << text;
    for (const auto& [name, version] : report.Libraries)
        EXPECT_NE(text.find("\n" + name + ": " + version + "\n"), std::string::npos) << name;
}

TEST(NeededLibraries, VersionFromTheFileName)
{
    // The version is whatever follows the last ".so.", and a name without one gives an empty
    // version.
    const std::pair<const char*, const char*> cases[] = {
        { "libQt6Core.so.6.4.2", "6.4.2" },
        { "libc.so.6", "6" },
        { "libfoo.so", "" },
        { "libodd.so.1.so.2.3", "2.3" },
    };
    for (const auto& [name, version] : cases)
        EXPECT_EQ(VersionFromFileName(name), version) << name;
}

TEST(NeededLibraries, TheRunningProgramsLibrariesWithTheirVersions)
{
    const std::vector<std::string> needed = ProgramNeededLibraries();
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libstdc++.so.6"), needed.end());
    // Each entry pairs a needed name with the version read from the file it resolves to, and the
    // list comes back sorted.
    const auto libraries = DependentLibraries();
    EXPECT_TRUE(std::is_sorted(libraries.begin(), libraries.end()));
    const auto cxx = std::find_if(
        libraries.begin(), libraries.end(), [](const auto& l) { return l.first == "libstdc++.so.6"; });
    ASSERT_NE(cxx, libraries.end());
    EXPECT_THAT(cxx->second, MatchesRegex("6\\.[0-9]+\\.[0-9]+"));
    // A library that is not loaded has no file to read, so its version text is NOT FOUND.
    EXPECT_EQ(LibraryVersionText("libnever-loaded.so.1"), "NOT FOUND");
}

// The library goes while the program runs: its version can no longer be read from its file.
TEST(NeededLibraries, ALibraryThatIsGoneIsNotFound)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps concurrent runs of the test apart.
    const fs::path dir = fs::temp_directory_path() / ("vesk-needed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path library = dir / "libvesk_probe.so.1.2.3";
    // The soname link points at the versioned copy, and that file's name supplies 1.2.3 in the
    // first listing.
    fs::copy_file(VESK_PROBE_LIBRARY, library, fs::copy_options::overwrite_existing);
    fs::create_symlink(library.filename(), dir / "libvesk_probe.so.1");
    const fs::path flag = dir / "running";
    // The helper keeps waiting for as long as this flag file exists.
    std::ofstream(flag).put('1');

    // LD_LIBRARY_PATH makes the helper load the probe library from the temporary directory.
    const std::string command = "LD_LIBRARY_PATH=" + dir.string() + " " VESK_LIST_NEEDED " " + flag.string();
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_TRUE(program);
    auto readList = [program] {
        std::vector<std::string> lines;
        char line[512];
        // Each listing ends with a "--" line, so two calls read the helper's two listings one
        // after the other.
        while (std::fgets(line, sizeof line, program) && std::string(line) != "--\n")
            lines.emplace_back(line);
        return lines;
    };
    auto probeLine = [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (line.rfind("libvesk_probe.so.1: ", 0) == 0)
                return line;
        return std::string();
    };
    EXPECT_EQ(probeLine(readList()), "libvesk_probe.so.1: 1.2.3\n");
    // The library files go while the helper still holds them loaded. Removing the flag last lets
    // the helper print its second listing only after both are gone.
    fs::remove(dir / "libvesk_probe.so.1");
    fs::remove(library);
    fs::remove(flag);
    EXPECT_EQ(probeLine(readList()), "libvesk_probe.so.1: NOT FOUND\n");
    // The helper exits with 0 only if its start check passed and the flag vanished within its wait
    // limit.
    EXPECT_EQ(::pclose(program), 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace vesk
