// The system's own descriptions as System Information reads them: /proc/meminfo, os-release,
// /proc/cpuinfo and the kernel's release name. Whatever they hold, the report's figures stay
// consistent: the memory load is a percentage and nothing available exceeds its total.

#include "FuzzSupport.h"
#include "util/SystemInfo.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sstream>

using namespace vesk;
using namespace vesk::fuzz;

// The kernel release comes first, ended by a backslash as FuzzedDataProvider reads it; then the text.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        seeds.add("meminfo",
            std::string("6.1.0-13-amd64\\"
                        "MemTotal:       24576000 kB\nMemAvailable:   20000000 kB\n"
                        "SwapTotal:       1048576 kB\nSwapFree:         1048000 kB\n"
                        "CommitLimit:    13336576 kB\nCommitted_AS:    3000000 kB\n"));
        seeds.add("os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        seeds.add("cpuinfo", "processor\t: 0\nmodel name\t: Example CPU @ 2.00GHz\n");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string release = input.ConsumeRandomLengthString(64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::istringstream meminfo(text);
    if (const std::optional<TMemoryStatus> memory = ParseMemInfo(meminfo)) {
        if (memory->MemoryLoad < 0 || memory->MemoryLoad > 100)
            Fault("memory load outside 0..100", std::to_string(memory->MemoryLoad));
        if (memory->PhysicalAvailable > memory->PhysicalTotal
            || memory->PageFileAvailable > memory->PageFileTotal
            || memory->VirtualAvailable > memory->VirtualTotal)
            Fault("more available than there is");
    }
    std::istringstream osRelease(text);
    OperatingSystemText(OsReleaseName(osRelease), "Linux", release);
    std::istringstream cpuinfo(text);
    ProcessorText(1, cpuinfo, "x86_64");
    UserFullName(release);
    return 0;
}
