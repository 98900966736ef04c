#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The facts the System Information dialog shows, read from the system: /proc, /etc/os-release,
// uname and the password database. Texts are UTF-8, as the system gives them.
namespace vesk {

// In kilobytes. The page file is the swap space; the virtual memory is what the kernel lets the
// processes commit (CommitLimit), of which the part not yet committed is available.
struct TMemoryStatus {
    int MemoryLoad = 0; // percent of physical memory in use
    std::uint64_t PhysicalAvailable = 0, PhysicalTotal = 0;
    std::uint64_t PageFileAvailable = 0, PageFileTotal = 0;
    std::uint64_t VirtualAvailable = 0, VirtualTotal = 0;
};

// The text of /proc/meminfo; nothing when it holds no MemTotal.
std::optional<TMemoryStatus> ParseMemInfo(std::istream& meminfo);

// "%d/%d KB": available / total.
std::string MemoryText(std::uint64_t available, std::uint64_t total);

// The name the distribution gives itself in os-release: PRETTY_NAME, else NAME, else empty.
std::string OsReleaseName(std::istream& osRelease);

// "<distribution>, <kernel name> %d.%d Build %d" from the kernel's release numbers, e.g.
// "Debian GNU/Linux 12 (bookworm), Linux 6.1 Build 0"; a release without numbers is shown as it is.
std::string OperatingSystemText(
    std::string_view distribution, std::string_view kernelName, std::string_view kernelRelease);

// "%dx %s": the number of processors and the model from /proc/cpuinfo ("model name", or
// "Processor" where the kernel names it so), else the machine name.
std::string ProcessorText(int count, std::istream& cpuinfo, std::string_view machine);

// The full name of the password database's entry (its comment field up to the first comma).
std::string UserFullName(std::string_view gecos);

// One report: facts in the dialog's order, libraries sorted by name, as (name, text).
struct TSystemReport {
    std::vector<std::pair<std::string, std::string>> Facts;
    std::vector<std::pair<std::string, std::string>> Libraries;
};

// The facts of this machine and program. product is the "Product" line; organisation (UTF-8) is
// the settings' organisation, "UNKNOWN" when empty.
TSystemReport GatherSystemReport(const std::string& product, const std::string& organisation);

// The text Copy puts on the clipboard: "name: value" lines, an empty line, "Dependencies:" and
// one "name: version" line per library.
std::string ReportText(const TSystemReport& report);

} // namespace vesk
