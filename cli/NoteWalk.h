#pragma once

#include <functional>
#include <string>
#include <string_view>

// The notes below the root in pre-order, each with its path: "\" before each title from the top
// down, as TNote::GetPath gives it, but with the titles escaped (EscapedTitle). The path is built
// as the walk goes down and the walk keeps its own stack, so a tree of any depth costs neither the
// call stack nor a climb to the top for every note.
namespace vesk {
class TNote;
}

namespace vesk::cli {

// visit gets the note and its path (Windows-1252) and answers whether to go on.
using NoteVisitor = std::function<bool(const TNote& note, const std::string& path)>;

void WalkNotes(const TNote& root, const NoteVisitor& visit);

// The title as a path shows it: a backslash, CR, LF or tab inside it is written \\, \r, \n or
// \t, so that a path printed as a line stays one line and a tab in the output always
// separates columns.
std::string EscapedTitle(std::string_view title);

// The path WalkNotes gives the note; the root's is "\".
std::string NotePath(const TNote& note);

// The first note in tree order whose path (UTF-8) is the one given; CliError when none has it.
const TNote& FindNote(const TNote& root, const std::string& utf8Path);

} // namespace vesk::cli
