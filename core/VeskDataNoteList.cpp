#include "core/VeskData.h"
#include "util/Exceptions.h"

#include <utility>
#include <vector>

// The children lists of the notes tree: a manual or a sorted container of owned notes.
namespace vesk {

TNoteList::TNoteList(TNote* owner)
    : owner_(owner)
    , items_(makeContainer(soString))
{
}

TNoteList::~TNoteList() = default;

std::unique_ptr<TKVector<TNote>> TNoteList::makeContainer(TNoteSortOrder order)
{
    if (order == soNone)
        return std::make_unique<TKVector<TNote>>(true, NoteComparison(order));
    return std::make_unique<TKSortedVector<TNote>>(true, NoteComparison(order));
}

void TNoteList::SetSortOrder(TNoteSortOrder order)
{
    if (order == sortOrder_)
        return;
    items_->SetCompare(NoteComparison(order));
    if ((order == soNone) != (sortOrder_ == soNone)) {
        // The other kind of container takes the notes over in their present order; a bulk
        // update open on the old one stays open on the new one.
        std::unique_ptr<TKVector<TNote>> replacement = makeContainer(order);
        for (int i = 0; i < items_->UpdateCount(); ++i)
            replacement->BeginUpdate();
        replacement->Assign(*items_);
        replacement->SetOwnsItems(items_->OwnsItems());
        items_->SetOwnsItems(false);
        items_ = std::move(replacement);
    } else if (!items_->IsUpdating()) {
        items_->Changed();
    }
    sortOrder_ = order;
}

int TNoteList::Insert(std::unique_ptr<TNote> note, int index)
{
    VESK_ASSERT("VeskData", note != nullptr);
    if (note->parentList_) {
        // A note in two lists would be destroyed twice. The list that holds it owns it, so the
        // pointer handed in must not destroy it on the way out either.
        note.release();
        throw EAssertionFailed("VeskData", "note is already in a list");
    }
    int result = index;
    if (IsSorted() || index == -1 || index >= Count())
        result = items_->Add(note.get());
    else
        items_->InsertAt(note.get(), index);
    TNote* inserted = note.release();
    inserted->parentList_ = this;
    return result;
}

std::unique_ptr<TNote> TNoteList::Remove(TNote* note)
{
    const int index = IndexOf(note);
    if (index < 0)
        throw ERangeError("Internal Error");
    items_->RemoveAt(index);
    note->parentList_ = nullptr;
    return std::unique_ptr<TNote>(note);
}

void TNoteList::Delete(int index)
{
    items_->FreeAt(index);
}

int TNoteList::IndexOf(const TNote* note) const
{
    if (!note)
        return -1;
    // Identity matters: should a damaged file give two notes the same id and title, the list
    // must still take out the very note it is asked for and not its twin.
    if (!IsSorted() || items_->IsUpdating()) {
        for (int i = 0; i < Count(); ++i)
            if (items_->At(i) == note)
                return i;
        return -1;
    }
    const auto compare = items_->Compare();
    for (int i = items_->IndexOf(note); i >= 0 && i < Count() && compare(items_->At(i), note) == 0; ++i)
        if (items_->At(i) == note)
            return i;
    return -1;
}

int TNoteList::TotalCount() const
{
    int total = 0;
    ForEach(nullptr, [&total](TNote*) { ++total; });
    return total;
}

void TNoteList::ForEach(const NoteFilter& filter, const NoteAction& action) const
{
    // An explicit stack instead of recursion, so the depth of the tree cannot exhaust the stack.
    std::vector<std::pair<const TNoteList*, int>> stack { { this, 0 } };
    while (!stack.empty()) {
        const auto [list, index] = stack.back();
        if (index >= list->Count()) {
            stack.pop_back();
            continue;
        }
        ++stack.back().second;
        TNote* note = list->Items(index);
        if (!filter || filter(note))
            action(note);
        if (note->HasChildren())
            stack.push_back({ note->Children(), 0 });
    }
}

std::unique_ptr<TNoteList> TNoteList::Clone(TNote* owner) const
{
    auto clone = std::make_unique<TNoteList>(owner);
    clone->SetSortOrder(sortOrder_);
    // List by list rather than by recursion, for the same reason as ForEach.
    std::vector<std::pair<const TNoteList*, TNoteList*>> pending { { this, clone.get() } };
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        // The source is in order already, so one bulk update sorts cheaper than n insertions.
        target->items_->SetCapacity(source->Count());
        target->items_->BeginUpdate();
        for (int i = 0; i < source->Count(); ++i) {
            const TNote* note = source->Items(i);
            std::unique_ptr<TNote> copy = note->copyWithoutChildren();
            if (note->children_) {
                copy->children_ = std::make_unique<TNoteList>(copy.get());
                copy->children_->SetSortOrder(note->children_->sortOrder_);
                pending.push_back({ note->children_.get(), copy->children_.get() });
            }
            target->Insert(std::move(copy), -1);
        }
        target->items_->EndUpdate();
    }
    return clone;
}

void TNoteList::TakeFrom(TNoteList& other)
{
    if (&other == this)
        return;
    std::unique_ptr<TKVector<TNote>> empty = makeContainer(other.sortOrder_);
    std::unique_ptr<TKVector<TNote>> former
        = std::exchange(items_, std::exchange(other.items_, std::move(empty)));
    sortOrder_ = other.sortOrder_;
    for (int i = 0; i < Count(); ++i)
        items_->At(i)->parentList_ = this;
    // Destroyed last: the other list may belong to one of these notes.
    former.reset();
}

} // namespace vesk
