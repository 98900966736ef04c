#pragma once

#include "richtext/RtfReader.h"
#include "richtext/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::testing {

// The RTF files written by other programs (tests/data/external/rtf); CTest names the folder in
// VESK_TESTDATA, and a run by hand finds it beside this source file.
inline std::filesystem::path RtfDataDir()
{
    const char* folder = std::getenv("VESK_TESTDATA");
    const std::filesystem::path root = folder
        ? std::filesystem::path(folder)
        : std::filesystem::path(__FILE__).parent_path() / "../data/external";
    return root / "rtf";
}

inline std::vector<std::string> RtfFileNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(RtfDataDir())) {
        if (entry.path().extension() == ".rtf")
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file in the folder and below it.
inline std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

inline std::string RtfFile(const std::string& name)
{
    return ReadFileBytes(RtfDataDir() / name);
}

inline RichText ReadRtf(std::string_view rtf, const CharFormat& defaults = {})
{
    return RtfReader::read(rtf, defaults, std::size_t { 1 } << 30).text;
}

// The plain text of an RTF text, UTF-8 with CR LF line ends.
inline std::string PlainOf(std::string_view rtf)
{
    return ReadRtf(rtf).utf8Text();
}

inline std::u32string U32(std::string_view utf8)
{
    return utf8::decode(utf8);
}

} // namespace vesk::testing
