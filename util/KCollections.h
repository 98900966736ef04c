#pragma once

#include "util/Exceptions.h"

#include <cstddef>
#include <utility>
#include <vector>

// A small container library: a container with a comparison function, ownership of its items and
// a bulk-update bracket; an indexed sequence; a growable vector; and a sorted vector that keeps
// its items ordered by binary insertion and re-sorts once when the outermost bulk update closes.
//
// Items are raw pointers plus an ownership flag rather than unique_ptr: Assign makes a second
// container that shares the very same items without owning them, and a note list that switches
// between the manual and the sorted container hands its items over without destroying them. Both
// need two containers to refer to one item while exactly one (or none) of them owns it.
//
// The comparison is a plain function pointer: every user compares by a fixed rule, the pointer
// can be checked for absence, and it costs nothing per call, which matters when a bulk load of a
// hundred thousand notes sorts with it.
namespace vesk {

// What every container shares: its comparison, ownership of its items and the bulk-update bracket.
template <typename T> class TKContainer {
public:
    // Negative: a before b; zero: equal; positive: a after b.
    using CompareFunction = int (*)(const T* a, const T* b);

    TKContainer(bool ownsItems, CompareFunction compare)
        : compare_(compare)
        , ownsItems_(ownsItems)
    {
        if (!compare)
            throw ENilPointer("No compare function specified");
    }
    virtual ~TKContainer() = default;

    TKContainer(const TKContainer&) = delete;
    TKContainer& operator=(const TKContainer&) = delete;

    CompareFunction Compare() const { return compare_; }
    void SetCompare(CompareFunction compare)
    {
        if (!compare)
            throw ENilPointer("No compare function specified");
        compare_ = compare;
    }

    bool OwnsItems() const { return ownsItems_; }
    void SetOwnsItems(bool owns) { ownsItems_ = owns; }

    int UpdateCount() const { return updateCount_; }
    bool IsUpdating() const { return updateCount_ > 0; }
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate()
    {
        if (updateCount_ < 1)
            throw ERangeError("endUpdate without beginUpdate");
        if (--updateCount_ == 0)
            Changed();
    }

    // Called when the outermost bulk update closes; a sorted container re-sorts here.
    virtual void Changed() { }

private:
    CompareFunction compare_;
    bool ownsItems_;
    int updateCount_ = 0;
};

// The indexed interface. Only the storage primitives are virtual, plus the two operations a
// sorted vector does its own way (Add and IndexOf); everything else is built on them.
template <typename T> class TKSequence : public TKContainer<T> {
public:
    using TKContainer<T>::TKContainer;

    virtual int Count() const = 0;
    virtual int Capacity() const = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual void Clear() = 0;
    virtual int Add(T* item) = 0;
    virtual T* At(int index) const = 0;
    virtual void PutAt(int index, T* item) = 0;
    virtual T* RemoveAt(int index) = 0;
    // An index at or above Count appends.
    virtual void InsertAt(T* item, int index) = 0;

    T* First() const { return At(0); }
    T* Last() const { return At(this->Count() - 1); }
    void AddFirst(T* item) { InsertAt(item, 0); }
    void AddLast(T* item) { InsertAt(item, this->Count()); }
    T* RemoveFirst() { return RemoveAt(0); }
    T* RemoveLast() { return RemoveAt(this->Count() - 1); }

    // First index whose item compares equal to the given one, or -1.
    virtual int IndexOf(const T* item) const
    {
        for (int i = 0; i < this->Count(); ++i)
            if (this->Compare()(At(i), item) == 0)
                return i;
        return -1;
    }

    // Finds by comparison, not identity: the item taken out is the first one comparing equal to
    // the given one. Nothing found: nullptr, and nothing changes.
    T* Remove(const T* item)
    {
        const int index = IndexOf(item);
        return index < 0 ? nullptr : RemoveAt(index);
    }

    bool Contains(const T* item) const { return IndexOf(item) != -1; }

    void Delete(const T* item)
    {
        T* removed = Remove(item);
        if (removed && this->OwnsItems())
            delete removed;
    }

    void FreeAt(int index)
    {
        T* item = RemoveAt(index);
        if (this->OwnsItems())
            delete item;
    }

    // The walks index the live container on every step, so an action that changes the container
    // meets a checked index instead of a stale position. A start outside the items raises
    // "Invalid index", except that FirstThat from Count finds nothing.
    template <typename Test> int FirstThat(Test test, int start = 0) const
    {
        for (int i = start; i < this->Count(); ++i)
            if (test(At(i)))
                return i;
        return -1;
    }

    // A start of -1 means from the last item.
    template <typename Test> int LastThat(Test test, int start = -1) const
    {
        for (int i = start == -1 ? this->Count() - 1 : start; i >= 0; --i)
            if (test(At(i)))
                return i;
        return -1;
    }

    template <typename Test, typename Action> void ForEachIf(Test test, Action action) const
    {
        for (int i = 0; i < this->Count(); ++i) {
            T* item = At(i);
            if (test(item))
                action(item);
        }
    }

    template <typename Action> void ForEach(Action action) const
    {
        for (int i = 0; i < this->Count(); ++i)
            action(At(i));
    }

    // The copy takes the source's comparison and shares its items without owning them. A sorted
    // copy re-sorts once when the bracket closes.
    void Assign(const TKSequence& source)
    {
        if (&source == this)
            return;
        this->BeginUpdate();
        this->Clear();
        this->SetCompare(source.Compare());
        this->SetOwnsItems(false);
        this->SetCapacity(source.Count());
        for (int i = 0; i < source.Count(); ++i)
            this->Add(source.At(i));
        this->EndUpdate();
    }
};

template <typename T> class TKVector : public TKSequence<T> {
public:
    using TKSequence<T>::TKSequence;
    ~TKVector() override { Clear(); }

    int Count() const override { return static_cast<int>(list_.size()); }
    int Capacity() const override { return static_cast<int>(list_.capacity()); }
    void SetCapacity(int capacity) override
    {
        if (capacity > Capacity())
            list_.reserve(static_cast<std::size_t>(capacity));
    }

    void Clear() override
    {
        // Empty the list before destroying anything, so an item's destructor never sees itself
        // still listed here.
        std::vector<T*> items;
        items.swap(list_);
        if (this->OwnsItems())
            for (T* item : items)
                delete item;
    }

    int Add(T* item) override
    {
        list_.push_back(item);
        return Count() - 1;
    }

    T* At(int index) const override { return list_[checked(index)]; }
    void PutAt(int index, T* item) override { list_[checked(index)] = item; }

    T* RemoveAt(int index) override
    {
        const std::size_t at = checked(index);
        T* item = list_[at];
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(at));
        return item;
    }

    void InsertAt(T* item, int index) override
    {
        if (index >= Count())
            list_.push_back(item);
        else
            list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(checked(index)), item);
    }

protected:
    // Unchecked access for the sorted vector's search and in-place sort.
    std::vector<T*>& list() { return list_; }
    const std::vector<T*>& list() const { return list_; }

private:
    std::size_t checked(int index) const
    {
        if (index < 0 || index >= Count())
            throw ERangeError("Invalid index");
        return static_cast<std::size_t>(index);
    }

    std::vector<T*> list_;
};

template <typename T> class TKSortedVector : public TKVector<T> {
public:
    using TKVector<T>::TKVector;

    // Inside a bulk update the item is appended and the result means nothing; the closing
    // EndUpdate sorts. Otherwise an item equal to existing ones goes after all of them, so equal
    // items keep their arrival order.
    int Add(T* item) override
    {
        if (this->IsUpdating()) {
            this->AddLast(item);
            return this->Count() - 1;
        }
        auto [found, index] = search(item);
        if (found)
            while (index < this->Count() && this->Compare()(this->At(index), item) == 0)
                ++index;
        this->InsertAt(item, index);
        return index;
    }

    // The first index of the run of items comparing equal to the given one, or -1.
    int IndexOf(const T* item) const override
    {
        auto [found, index] = search(item);
        if (!found)
            return -1;
        while (index > 0 && this->Compare()(this->At(index - 1), item) == 0)
            --index;
        return index;
    }

    // Shell sort with the gaps 1, 4, 13, 40 ... The exact algorithm is kept (rather than
    // std::sort) because it decides the order of items that compare equal.
    void Changed() override
    {
        std::vector<T*>& items = this->list();
        const auto compare = this->Compare();
        const int count = this->Count();
        int h = 1;
        while (h <= count)
            h = 3 * h + 1;
        h /= 3;
        while (h > 0) {
            for (int i = h; i < count; ++i)
                for (int j = i - h; j >= 0 && compare(items[j], items[j + h]) > 0; j -= h)
                    std::swap(items[j], items[j + h]);
            h /= 3;
        }
    }

private:
    // Binary search. Not found: the index where the item would be inserted.
    std::pair<bool, int> search(const T* item) const
    {
        const std::vector<T*>& items = this->list();
        const auto compare = this->Compare();
        int low = 0;
        int high = this->Count() - 1;
        int mid = 0;
        int c = 0;
        while (low <= high) {
            mid = low + (high - low) / 2;
            c = compare(item, items[static_cast<std::size_t>(mid)]);
            if (c == 0)
                return { true, mid };
            if (c < 0)
                high = mid - 1;
            else
                low = mid + 1;
        }
        if (this->Count() == 0)
            return { false, 0 };
        return { false, c < 0 ? mid : mid + 1 };
    }
};

} // namespace vesk
