#pragma once

#include <vector>

namespace vesk {

class TNote;
class TNoteList;

// Whether Find and Replace look at the note: neither it nor any ancestor below the root carries
// nfNoSearch. The root's own flag passes over the root alone, since every note lies below it and
// a flag there would otherwise shut the whole document out of the search.
bool IsSearchable(const TNote& note);

// A cursor over a notes tree in outline order: the root, then each note followed by its
// children in list order. The order of Find and Replace also passes over every note with
// nfNoSearch together with its descendants, and the root when it carries the flag; Go To uses
// the plain order.
//
// The cursor keeps the list and index of every level it stands on, so stepping costs nothing
// like the climb and sibling look-up that a note alone would need (a manual list finds a note's
// place by scanning). It must not outlive a change to the shape of the tree.
class TSearchOrder {
public:
    TSearchOrder(TNote& root, bool skipNoSearch);

    // Puts the cursor on the note, which must belong to this tree; nullptr puts it before the
    // root. In the order of Find and Replace, a note inside a subtree that order passes over
    // stands for the top of that subtree, so the next step leaves the subtree.
    void MoveTo(TNote* note);

    // Steps to the next note and returns it. After the last note: with wrap, the first note of
    // the order again (the root, or the first note after it when the root is passed over);
    // without, nullptr, and the cursor stays past the end. nullptr too when the order holds no
    // note at all.
    TNote* Next(bool wrap);

private:
    struct Level {
        TNoteList* list;
        int index;
    };

    TNote* Current() const;
    bool Passes(const TNote& note) const;
    bool Descend();
    bool Climb();
    TNote* FromTheTop();

    TNote& root_;
    bool skipNoSearch_;
    // Empty while on the root; one level per list below it otherwise.
    std::vector<Level> path_;
    bool beforeRoot_ = true;
    bool pastEnd_ = false;
};

} // namespace vesk
