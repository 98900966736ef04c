/*
 * Walks a notes tree in outline order with a cursor that holds the list and index of each level.
 * MoveTo builds that path from a note up to the root, and Next descends to the first child that
 * passes, or else climbs to the next passing sibling. When the order is exhausted, Next restarts
 * from the top or reports the end. IsSearchable applies the same nfNoSearch rule to a single note.
 */
#include "search/SearchOrder.h"

#include "core/VeskData.h"
#include "util/Exceptions.h"

namespace vesk {

namespace {

constexpr const char* kUnit = "SearchUtil";

} // namespace

bool IsSearchable(const TNote& note)
{
    // A note without a parent list is the root, whose flag counts for itself alone.
    if (!note.ParentList())
        return !note.HasFlag(nfNoSearch);
    // The loop stops before the root, so the root's flag never shuts out a note below it.
    for (const TNote* walk = &note; walk->ParentList(); walk = walk->ParentNote())
        if (walk->HasFlag(nfNoSearch))
            return false;
    return true;
}

TSearchOrder::TSearchOrder(TNote& root, bool skipNoSearch)
    : root_(root)
    , skipNoSearch_(skipNoSearch)
{
}

void TSearchOrder::MoveTo(TNote* note)
{
    path_.clear();
    pastEnd_ = false;
    beforeRoot_ = note == nullptr;
    if (!note)
        return;
    std::vector<TNote*> chain;
    TNote* walk = note;
    for (; walk->ParentList(); walk = walk->ParentNote())
        chain.push_back(walk);
    // The chain has to end at this cursor's root; a note from another tree would leave the path
    // meaningless.
    VESK_ASSERT(kUnit, walk == &root_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path_.push_back({ (*it)->ParentList(), (*it)->Index() });
        // The outermost note passed over stands for its whole subtree.
        if (!Passes(**it))
            break;
    }
}

TNote* TSearchOrder::Next(bool wrap)
{
    // A cursor before the root, or past the end with wrap, starts again from the top.
    if (beforeRoot_ || (pastEnd_ && wrap))
        return FromTheTop();
    if (pastEnd_)
        return nullptr;
    // Children come first; without one, the next passing sibling of this level or of an
    // ancestor's.
    if (Descend() || Climb())
        return Current();
    pastEnd_ = true;
    return wrap ? FromTheTop() : nullptr;
}

TNote* TSearchOrder::Current() const
{
    return path_.empty() ? &root_ : path_.back().list->Items(path_.back().index);
}

bool TSearchOrder::Passes(const TNote& note) const
{
    return !skipNoSearch_ || !note.HasFlag(nfNoSearch);
}

bool TSearchOrder::Descend()
{
    TNote* note = Current();
    // The root's flag passes over the root alone; below it, a flag closes the subtree.
    if (note != &root_ && !Passes(*note))
        return false;
    TNoteList* children = note->Children();
    if (!children)
        return false;
    for (int i = 0; i < children->Count(); ++i) {
        if (Passes(*children->Items(i))) {
            path_.push_back({ children, i });
            return true;
        }
    }
    return false;
}

bool TSearchOrder::Climb()
{
    while (!path_.empty()) {
        Level& level = path_.back();
        for (int i = level.index + 1; i < level.list->Count(); ++i) {
            if (Passes(*level.list->Items(i))) {
                level.index = i;
                return true;
            }
        }
        path_.pop_back();
    }
    return false;
}

TNote* TSearchOrder::FromTheTop()
{
    path_.clear();
    beforeRoot_ = false;
    pastEnd_ = false;
    // A root that is passed over gives way to its first passing child; with none, the order is
    // empty.
    if (Passes(root_) || Descend())
        return Current();
    pastEnd_ = true;
    return nullptr;
}

} // namespace vesk
