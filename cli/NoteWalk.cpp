#include "cli/NoteWalk.h"

#include "core/VeskData.h"

#include <vector>

namespace vesk::cli {

void WalkNotes(const TNote& root, const NoteVisitor& visit)
{
    struct Level {
        const TNoteList* list;
        int next;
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
        path += note.Title();
        if (!visit(note, path))
            return;
        if (note.Children() && note.Children()->Count() > 0)
            levels.push_back({ note.Children(), 0, path.size() });
    }
}

} // namespace vesk::cli
