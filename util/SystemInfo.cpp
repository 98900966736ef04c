/*
 * Gathers the facts of the system report from the kernel's text files, os-release, uname and the
 * password database, and lays them out as text. ReadFields, Unquote and Kilobytes turn the
 * key/value files into maps and numbers. Each public parser takes a stream or string for one
 * source, so it can be fed any text. GatherSystemReport opens the real files and calls the parsers
 * in the order the facts appear, and ReportText only formats the finished report.
 */
#include "util/SystemInfo.h"

#include "util/NeededLibraries.h"

#include <charconv>
#include <fstream>
#include <map>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace vesk {
namespace {

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Leading CR is kept but a trailing CR is trimmed, since getline leaves the CR of a CR LF
    // line. A text of only "\r" gives an empty result, because the npos length plus 1 wraps to 0.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "Key: value" or "Key = value" lines; the first occurrence of a key wins.
std::map<std::string, std::string, std::less<>> ReadFields(std::istream& in, char separator)
{
    std::map<std::string, std::string, std::less<>> fields;
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first separator only, so a value may contain the separator itself. Lines
        // without a separator are skipped.
        const std::size_t at = line.find(separator);
        if (at != std::string::npos)
            fields.emplace(std::string(Trim(std::string_view(line).substr(0, at))),
                std::string(Trim(std::string_view(line).substr(at + 1))));
    }
    return fields;
}

// os-release values follow the shell's quoting: double quotes with backslash escapes, or single
// quotes, or a bare word.
std::string Unquote(std::string_view value)
{
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return std::string(value);
    const char quote = value.front();
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Inside double quotes a backslash is dropped and the character after it is kept, whatever
        // it is; a backslash that is the last character stays. Single quotes take every character
        // literally.
        if (quote == '"' && value[i] == '\\' && i + 1 < value.size())
            ++i;
        text += value[i];
    }
    return text;
}

std::uint64_t Kilobytes(const std::map<std::string, std::string, std::less<>>& fields, std::string_view key)
{
    const auto found = fields.find(key);
    // strtoull stops at the " kB" unit, so "16303932 kB" gives 16303932. A missing key gives 0.
    return found == fields.end() ? 0 : std::strtoull(found->second.c_str(), nullptr, 10);
}

std::string ReadFileText(const char* path, std::string (*parse)(std::istream&))
{
    std::ifstream in(path);
    return in ? parse(in) : std::string();
}

std::string Known(std::string text)
{
    return text.empty() ? "UNKNOWN" : text;
}

} // namespace

std::optional<TMemoryStatus> ParseMemInfo(std::istream& meminfo)
{
    const auto fields = ReadFields(meminfo, ':');
    TMemoryStatus status;
    status.PhysicalTotal = Kilobytes(fields, "MemTotal");
    if (status.PhysicalTotal == 0)
        return std::nullopt;
    // Kernels before 3.14 give no estimate of the available memory.
    status.PhysicalAvailable = fields.count("MemAvailable")
        ? Kilobytes(fields, "MemAvailable")
        : Kilobytes(fields, "MemFree") + Kilobytes(fields, "Buffers") + Kilobytes(fields, "Cached");
    // Clamped so the subtraction below cannot wrap around. With 16000000 total and 4000000
    // available, the load is 12000000 × 100 / 16000000 = 75.
    status.PhysicalAvailable = std::min(status.PhysicalAvailable, status.PhysicalTotal);
    // In floating point, so that no size the file may claim overflows the product.
    status.MemoryLoad
        = static_cast<int>(static_cast<long double>(status.PhysicalTotal - status.PhysicalAvailable) * 100
            / status.PhysicalTotal);
    status.PageFileTotal = Kilobytes(fields, "SwapTotal");
    status.PageFileAvailable = std::min(Kilobytes(fields, "SwapFree"), status.PageFileTotal);
    status.VirtualTotal = Kilobytes(fields, "CommitLimit");
    const std::uint64_t committed = Kilobytes(fields, "Committed_AS");
    // Overcommitting kernels let the committed memory pass the limit.
    status.VirtualAvailable = committed < status.VirtualTotal ? status.VirtualTotal - committed : 0;
    return status;
}

std::string MemoryText(std::uint64_t available, std::uint64_t total)
{
    return std::to_string(available) + '/' + std::to_string(total) + " KB";
}

std::string OsReleaseName(std::istream& osRelease)
{
    const auto fields = ReadFields(osRelease, '=');
    for (const std::string_view key : { "PRETTY_NAME", "NAME" })
        if (const auto found = fields.find(key); found != fields.end() && !found->second.empty())
            return Unquote(found->second);
    return {};
}

std::string OperatingSystemText(
    std::string_view distribution, std::string_view kernelName, std::string_view kernelRelease)
{
    std::string text(distribution);
    if (!text.empty())
        text += ", ";
    text += kernelName;
    // "6.1.0-13-amd64": up to three numbers joined by dots, each within an int.
    int numbers[3] = {};
    int read = 0;
    const char* at = kernelRelease.data();
    const char* const end = at + kernelRelease.size();
    while (read < 3) {
        const auto [next, error] = std::from_chars(at, end, numbers[read]);
        // from_chars for int accepts a minus sign, so a negative number is rejected here. The
        // failed slot is reset to 0 and reading stops.
        if (error != std::errc() || numbers[read] < 0) {
            numbers[read] = 0;
            break;
        }
        ++read;
        at = next;
        if (at == end || *at != '.')
            break;
        ++at;
    }
    // "6.1.0-13-amd64" reads 6, 1 and 0 and stops at three numbers. "5.15" reads two and leaves
    // the build at 0, giving "Linux 5.15 Build 0". "6" and "6.x" read fewer than two numbers, so
    // the release is shown as it is.
    if (read < 2)
        return text + ' ' + std::string(kernelRelease);
    return text + ' ' + std::to_string(numbers[0]) + '.' + std::to_string(numbers[1]) + " Build "
        + std::to_string(numbers[2]);
}

std::string ProcessorText(int count, std::istream& cpuinfo, std::string_view machine)
{
    const auto fields = ReadFields(cpuinfo, ':');
    std::string model(machine);
    // ReadFields keeps a key's first occurrence, so the model is that of the first processor
    // listed.
    for (const std::string_view key : { "model name", "Processor" })
        if (const auto found = fields.find(key); found != fields.end() && !found->second.empty()) {
            model = found->second;
            break;
        }
    return std::to_string(count) + "x " + model;
}

std::string UserFullName(std::string_view gecos)
{
    // With no comma, find returns npos and substr takes the whole field.
    return std::string(gecos.substr(0, gecos.find(',')));
}

TSystemReport GatherSystemReport(const std::string& product, const std::string& organisation)
{
    TSystemReport report;
    auto add = [&report](const char* name, std::string value) {
        report.Facts.emplace_back(name, std::move(value));
    };
    add("Product", product);

    // Zero-initialised, so a failed uname leaves empty strings.
    utsname system {};
    uname(&system);
    add("System",
        OperatingSystemText(ReadFileText("/etc/os-release", &OsReleaseName), system.sysname, system.release));

    std::ifstream cpuinfo("/proc/cpuinfo");
    add("Processor", ProcessorText(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), cpuinfo, system.machine));

    const passwd* user = getpwuid(geteuid());
    add("User", Known(user ? user->pw_name : ""));
    char host[256] = {};
    // Passes one byte less than the zero-filled buffer, so the name stays terminated even when
    // truncated.
    gethostname(host, sizeof host - 1);
    add("Computer", Known(host));
    add("Owner", Known(user && user->pw_gecos ? UserFullName(user->pw_gecos) : ""));
    add("Organization", Known(organisation));

    std::ifstream meminfo("/proc/meminfo");
    // A missing /proc/meminfo gives a failed stream and no MemTotal, so the four memory facts are
    // left out of the report.
    if (const std::optional<TMemoryStatus> memory = ParseMemInfo(meminfo)) {
        add("MemoryLoad", std::to_string(memory->MemoryLoad) + '%');
        add("PhysicalMem", MemoryText(memory->PhysicalAvailable, memory->PhysicalTotal));
        add("PageFile", MemoryText(memory->PageFileAvailable, memory->PageFileTotal));
        add("VirtualMem", MemoryText(memory->VirtualAvailable, memory->VirtualTotal));
    }
    report.Libraries = DependentLibraries();
    return report;
}

std::string ReportText(const TSystemReport& report)
{
    std::string text;
    for (const auto& [name, value] : report.Facts)
        text += name + ": " + value + '\n';
    text += "\nDependencies:\n";
    for (const auto& [name, version] : report.Libraries)
        text += name + ": " + version + '\n';
    return text;
}

} // namespace vesk
