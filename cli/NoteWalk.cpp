/*
 * WalkNotes visits every note below the root, depth-first and in preorder, using an explicit
 * stack. It builds each note's path by joining titles, each preceded by a backslash. The visitor
 * returns false to stop the walk. FindNote converts the UTF-8 path to Windows-1252 and walks until
 * a note's path equals it.
 */
#include "cli/NoteWalk.h"

#include "cli/CliError.h"
#include "core/VeskData.h"
#include "util/Cp1252.h"

#include <vector>

namespace vesk::cli {

void WalkNotes(const TNote& root, const NoteVisitor& visit)
{
    struct Level {
        const TNoteList* list;
        int next;
        // Each sibling cuts path back to this length before appending its own title, so one string
        // serves the whole walk. For example, after "\A\B", the next child of A cuts back to "\A"
        // and becomes "\A\C".
        std::size_t pathLength; // of the parent's path
    };
    std::string path;
    std::vector<Level> levels;
    if (root.Children())
        levels.push_back({ root.Children(), 0, 0 });
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.list->Count()) {
            levels.pop_back();
            continue;
        }
        const TNote& note = *level.list->Items(level.next++);
        path.resize(level.pathLength);
        path += '\\';
        // The root's own title never appears in a path, so top-level notes read "\Title".
        path += note.Title();
        if (!visit(note, path))
            return;
        // Children are pushed after their parent is visited, which puts a parent before all its
        // descendants. Empty lists are never pushed.
        if (note.Children() && note.Children()->Count() > 0)
            levels.push_back({ note.Children(), 0, path.size() });
    }
}

const TNote& FindNote(const TNote& root, const std::string& utf8Path)
{
    const std::string path = cp1252::fromUtf8(utf8Path);
    const TNote* found = nullptr;
    // A path with a character Windows-1252 lacks names no note: the '?' it would become must not
    // match a title that really holds a '?'.
    if (cp1252::toUtf8(path) == utf8Path)
        WalkNotes(root, [&](const TNote& note, const std::string& notePath) {
            if (notePath != path)
                return true;
            found = &note;
            // When two notes share a path, the first one in walk order wins, and the walk stops
            // there.
            return false;
        });
    if (!found)
        throw CliError("No note has the path " + utf8Path);
    return *found;
}

} // namespace vesk::cli
