#pragma once

// Generated notes documents for the benchmarks, so that every benchmark that opens, searches or
// shows "a document of 100,000 notes" measures the same kind of document: titles of a few words
// as users write them, RTF bodies as the editor writes them, top-level notes of 99 children in
// sorted lists. Header only: a benchmark folder includes it without a library of its own.
#include "core/DocView.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace vesk::sample {

// Words of the titles and bodies; "caf\xe9" is Windows-1252 as the model holds text.
inline const char* const kWords[] = { "note", "tree", "alpha", "window", "paper", "garden", "river", "stone",
    "meeting", "budget", "caf\xe9", "draft", "project", "Tuesday", "follow-up", "ideas" };
constexpr std::size_t kWordCount = std::size(kWords);

// About `bytes` of RTF: a header, paragraphs of words, now and then a bold word, and an accented
// character at the end.
inline std::string RtfBody(std::mt19937& random, std::size_t bytes = 1000)
{
    std::string body
        = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    while (body.size() < bytes) {
        const char* word = kWords[random() % kWordCount];
        if (random() % 23 == 0) {
            body += "\\b ";
            body += word;
            body += "\\b0";
        } else {
            body += word;
        }
        body += random() % 9 == 0 ? "\\par " : " ";
    }
    body += "\\b caf\\'e9\\b0\\par}";
    return body;
}

// Two to four words, capitalised, sometimes followed by a number, as in "Garden budget 2024".
inline std::string NoteTitle(std::mt19937& random)
{
    std::string title;
    for (std::size_t i = 0, count = 2 + random() % 3; i < count; ++i) {
        if (i > 0)
            title += ' ';
        title += kWords[random() % kWordCount];
    }
    if (title[0] >= 'a' && title[0] <= 'z')
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
    if (random() % 4 == 0)
        title += " " + std::to_string(random() % 3000);
    return title;
}

// Adds `count` notes to an initialised document: every hundredth a top-level note, the 99 after
// it its children, each with a body of about `bodyBytes` of RTF. The root gets a body too, as it
// is the note shown first.
inline void AddNotes(
    TVeskDocument& document, int count, std::uint32_t seed = 42, std::size_t bodyBytes = 1000)
{
    std::mt19937 random(seed);
    document.Root().SetText(RtfBody(random, bodyBytes));
    TNote* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        auto note = std::make_unique<TNote>(NoteTitle(random));
        note->SetText(RtfBody(random, bodyBytes));
        TNote* added = note.get();
        if (i % 100 == 0) {
            document.AddNote(std::move(note));
            parent = added;
        } else {
            document.AddChild(std::move(note), parent);
        }
    }
}

// The process's peak resident memory so far (getrusage ru_maxrss), in MB.
inline double MaxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A folder of the temporary directory for this process's files, named after the benchmark and
// the process: two runs at once neither share nor remove each other's files.
inline std::filesystem::path ScratchFolder(const std::string& name)
{
    std::filesystem::path folder
        = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace vesk::sample
