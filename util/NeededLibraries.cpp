/*
 * Lists the shared libraries the running program names as needed, and finds each one's version
 * from the file it was loaded from. ProgramNeededLibraries walks the loaded objects with
 * dl_iterate_phdr and reads the DT_NEEDED names from the program's dynamic section.
 * LibraryVersionText walks the loaded objects again, finds one by base name and takes the version
 * from the end of its resolved file name. DependentLibraries joins the two.
 */
#include "util/NeededLibraries.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <link.h>

namespace vesk {
namespace {

std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int CollectNeeded(dl_phdr_info* info, std::size_t, void* data)
{
    auto& names = *static_cast<std::vector<std::string>*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
        const auto* dynamic
            = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        ElfW(Addr) strings = 0;
        // DT_NEEDED values are offsets into the string table, so the table's address must be known
        // before any name is read.
        for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry)
            if (entry->d_tag == DT_STRTAB)
                strings = entry->d_un.d_ptr;
        // glibc relocates the string table's address in place; a loader that does not leaves the
        // address the file gives, relative to where the program was loaded.
        if (strings < info->dlpi_addr)
            strings += info->dlpi_addr;
        for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry)
            if (entry->d_tag == DT_NEEDED)
                names.emplace_back(reinterpret_cast<const char*>(strings + entry->d_un.d_val));
    }
    // The program itself always comes first; the libraries after it are not asked about.
    return 1;
}

struct TLibrarySearch {
    std::string_view name;
    std::string path;
};

int FindLoaded(dl_phdr_info* info, std::size_t, void* data)
{
    auto& search = *static_cast<TLibrarySearch*>(data);
    // Returning 1 ends the walk at the first loaded object whose file's base name equals the
    // searched name.
    if (!info->dlpi_name || BaseName(info->dlpi_name) != search.name)
        return 0;
    search.path = info->dlpi_name;
    return 1;
}

} // namespace

std::vector<std::string> ProgramNeededLibraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(&CollectNeeded, &names);
    return names;
}

std::string VersionFromFileName(std::string_view fileName)
{
    const std::size_t so = fileName.rfind(".so.");
    return so == std::string_view::npos ? std::string() : std::string(fileName.substr(so + 4));
}

std::string LibraryVersionText(const std::string& libraryName)
{
    TLibrarySearch search { libraryName, {} };
    dl_iterate_phdr(&FindLoaded, &search);
    if (search.path.empty())
        return "NOT FOUND";
    char resolved[PATH_MAX];
    // realpath follows symbolic links, so a name like "libfoo.so.6" reaches the file whose name
    // carries the full version.
    if (!realpath(search.path.c_str(), resolved))
        return "NOT FOUND";
    const std::string version = VersionFromFileName(BaseName(resolved));
    return version.empty() ? "UNKNOWN" : version;
}

std::vector<std::pair<std::string, std::string>> DependentLibraries()
{
    std::vector<std::pair<std::string, std::string>> libraries;
    for (const std::string& name : ProgramNeededLibraries())
        libraries.emplace_back(name, LibraryVersionText(name));
    // Pairs sort by name first, then by version text.
    std::sort(libraries.begin(), libraries.end());
    return libraries;
}

} // namespace vesk
