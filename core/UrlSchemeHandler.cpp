/*
 * Decides whether the desktop has an application registered for a URL scheme, following the XDG
 * folder layout. It first reads the mimeapps.list files of the config folders and then those of
 * the application folders. Any desktop entry named there under Default Applications or Added
 * Associations must exist and not be hidden. Failing that, any .desktop file in an application
 * folder that lists the x-scheme-handler type itself counts. Missing folders and unreadable files
 * simply contribute nothing.
 */
#include "core/UrlSchemeHandler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace vesk {

namespace {

namespace fs = std::filesystem;

// An unset variable and one set to an empty value both give "".
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folder a variable names, or the fallback under the home folder; then each folder of the
// list variable, or of its fallback list.
std::vector<fs::path> XdgFolders(
    const char* homeVariable, const char* homeFallback, const char* listVariable, const char* listFallback)
{
    std::vector<fs::path> folders;
    std::string home = Environment(homeVariable);
    // The home fallback applies only when HOME is set. For example, with XDG_DATA_HOME unset and
    // HOME=/home/u the folder is "/home/u/.local/share". The user's folder comes first in the
    // list.
    if (home.empty() && !Environment("HOME").empty())
        home = Environment("HOME") + homeFallback;
    if (!home.empty())
        folders.emplace_back(home);
    std::string list = Environment(listVariable);
    // Both an unset and an empty list variable take the fallback list. Empty entries, as between
    // "::", are skipped.
    if (list.empty())
        list = listFallback;
    std::stringstream entries(list);
    for (std::string entry; std::getline(entries, entry, ':');)
        if (!entry.empty())
            folders.emplace_back(entry);
    return folders;
}

std::vector<fs::path> ApplicationFolders()
{
    std::vector<fs::path> folders
        = XdgFolders("XDG_DATA_HOME", "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    // Each data folder holds its desktop entries in its "applications" subfolder.
    for (fs::path& folder : folders)
        folder /= "applications";
    return folders;
}

std::vector<std::string> SplitList(std::string_view value)
{
    std::vector<std::string> items;
    std::stringstream entries { std::string(value) };
    // Values are separated by ';', and a trailing ';' adds no empty item.
    for (std::string entry; std::getline(entries, entry, ';');)
        if (!entry.empty())
            items.push_back(entry);
    return items;
}

// A desktop entry's keys of its "[Desktop Entry]" group, or the keys of the named groups of a
// mimeapps.list, handed to visit as (group, key, value).
template <typename Visit> void ReadKeyFile(const fs::path& file, Visit visit)
{
    // A file that cannot be opened yields no lines, so visit is never called.
    std::ifstream in(file);
    std::string group;
    for (std::string line; std::getline(in, line);) {
        // Strips the CR of CRLF line ends so keys and values compare exactly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // "[Desktop Entry]" gives "Desktop Entry". A header with no ']' keeps the rest of the
            // line as the group name.
            group = line.substr(1, line.find(']') - 1);
            continue;
        }
        // The line splits at the first '=', so a value may itself contain '='.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            visit(group, line.substr(0, equals), line.substr(equals + 1));
    }
}

// Hidden=true rules an entry out. With mustListType false, any other entry is accepted, since
// mimeapps.list has already associated it with the type.
bool IsUsableEntry(const fs::path& file, const std::string& mimeType, bool mustListType)
{
    bool hidden = false;
    bool listsType = false;
    ReadKeyFile(file, [&](const std::string& group, const std::string& key, const std::string& value) {
        if (group != "Desktop Entry")
            return;
        if (key == "Hidden" && value == "true")
            hidden = true;
        if (key == "MimeType")
            for (const std::string& type : SplitList(value))
                listsType = listsType || type == mimeType;
    });
    return !hidden && (listsType || !mustListType);
}

bool DesktopEntryExists(const std::string& id, const std::vector<fs::path>& applications)
{
    std::error_code error;
    // Only the first folder that contains the id decides, so an entry in an earlier folder shadows
    // one of the same id in a later folder.
    for (const fs::path& folder : applications) {
        const fs::path file = folder / id;
        if (fs::is_regular_file(file, error))
            return IsUsableEntry(file, "", false);
    }
    return false;
}

} // namespace

bool HasUrlSchemeHandler(const std::string& scheme)
{
    // For example, the scheme "https" gives "x-scheme-handler/https".
    const std::string mimeType = "x-scheme-handler/" + scheme;
    const std::vector<fs::path> applications = ApplicationFolders();

    std::vector<fs::path> lists;
    for (const fs::path& folder : XdgFolders("XDG_CONFIG_HOME", "/.config", "XDG_CONFIG_DIRS", "/etc/xdg"))
        lists.push_back(folder / "mimeapps.list");
    for (const fs::path& folder : applications)
        lists.push_back(folder / "mimeapps.list");
    bool found = false;
    for (const fs::path& list : lists)
        ReadKeyFile(list, [&](const std::string& group, const std::string& key, const std::string& value) {
            // Groups other than these two, such as Removed Associations, are ignored.
            if (key != mimeType || (group != "Default Applications" && group != "Added Associations"))
                return;
            for (const std::string& id : SplitList(value))
                found = found || DesktopEntryExists(id, applications);
        });
    if (found)
        return true;

    std::error_code error;
    // The error-code form of directory_iterator gives an empty range for a missing folder instead
    // of throwing.
    for (const fs::path& folder : applications)
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".desktop" && IsUsableEntry(entry.path(), mimeType, true))
                return true;
    return false;
}

} // namespace vesk
