#pragma once

#include <functional>
#include <string>

// The notes below the root in pre-order, each with its path as TNote::GetPath gives it. The path
// is built as the walk goes down and the walk keeps its own stack, so a tree of any depth costs
// neither the call stack nor a climb to the top for every note.
namespace vesk {
class TNote;
}

namespace vesk::cli {

// visit gets the note and its path (Windows-1252) and answers whether to go on.
using NoteVisitor = std::function<bool(const TNote& note, const std::string& path)>;

void WalkNotes(const TNote& root, const NoteVisitor& visit);

// The first note in tree order whose path (UTF-8) is the one given; CliError when none has it.
const TNote& FindNote(const TNote& root, const std::string& utf8Path);

} // namespace vesk::cli
