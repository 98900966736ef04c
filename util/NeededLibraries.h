#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The shared libraries the running program needs: the DT_NEEDED entries of its own dynamic
// section, read in memory, each with the version its resolved file carries in its name.
namespace vesk {

// In the order the program lists them.
std::vector<std::string> ProgramNeededLibraries();

// "libQt6Core.so.6.4.2" gives "6.4.2"; a name without numbers after ".so." gives "".
std::string VersionFromFileName(std::string_view fileName);

// The version of the loaded library of that name, read from the name of the file it resolves to;
// "NOT FOUND" when no loaded library has the name or its file is gone, "UNKNOWN" when the file's
// name carries no version.
std::string LibraryVersionText(const std::string& libraryName);

// Every needed library with its version text, sorted by name.
std::vector<std::pair<std::string, std::string>> DependentLibraries();

} // namespace vesk
