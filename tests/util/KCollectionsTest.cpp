/*
 * Checks the pointer containers TKVector and TKSortedVector: they demand a comparison function,
 * check indices, insert at given positions and defer sorting while updates are open. The tests
 * also cover stable insertion of equal keys, removal by comparison, ownership of items, Assign and
 * the predicate walks. Items count their own destructions through a shared static counter, which
 * SetUp resets, so each test can assert exactly how many items a container deleted.
 */
#include "util/KCollections.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// An item that counts its destructions, so ownership mistakes show up as numbers.
struct Item {
    int key;
    int tag = 0;
    // Shared by every Item, including stack probes and items deleted by the tests themselves, so
    // tests reset it right before the step they measure.
    static inline int destroyed = 0;
    ~Item() { ++destroyed; }
};

int byKey(const Item* a, const Item* b)
{
    // Key difference as a three-way result; the small keys used here cannot overflow.
    return a->key - b->key;
}

std::vector<int> keys(const TKSequence<Item>& c)
{
    std::vector<int> out;
    c.ForEach([&](Item* item) { out.push_back(item->key); });
    return out;
}

std::vector<int> tags(const TKSequence<Item>& c)
{
    std::vector<int> out;
    c.ForEach([&](Item* item) { out.push_back(item->tag); });
    return out;
}

class Containers : public ::testing::Test {
protected:
    void SetUp() override { Item::destroyed = 0; }
};

// Returns what() of an exception of type Error; other types propagate, and the "(no exception)"
// text makes a missing throw fail with a readable message.
template <typename Error, typename Call> std::string messageOf(Call call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace

TEST_F(Containers, RefusesToExistWithoutAComparison)
{
    // A null comparison is refused at construction and through SetCompare alike, with ENilPointer.
    EXPECT_EQ(
        messageOf<ENilPointer>([] { TKVector<Item> v(true, nullptr); }), "No compare function specified");
    EXPECT_EQ(messageOf<ENilPointer>([] { TKSortedVector<Item> v(true, nullptr); }),
        "No compare function specified");
    TKVector<Item> v(true, byKey);
    EXPECT_EQ(messageOf<ENilPointer>([&] { v.SetCompare(nullptr); }), "No compare function specified");
}

TEST_F(Containers, EveryIndexedOperationChecksItsIndex)
{
    // Each case gets a fresh two-item vector; the empty-container cases clear it first.
    const std::vector<std::pair<const char*, std::function<void(TKVector<Item>&)>>> cases = {
        { "First on empty",
            [](auto& v) {
                v.Clear();
                v.First();
            } },
        { "Last on empty",
            [](auto& v) {
                v.Clear();
                v.Last();
            } },
        { "RemoveFirst on empty",
            [](auto& v) {
                v.Clear();
                v.RemoveFirst();
            } },
        { "RemoveLast on empty",
            [](auto& v) {
                v.Clear();
                v.RemoveLast();
            } },
        { "At -1", [](auto& v) { v.At(-1); } },
        { "At Count", [](auto& v) { v.At(v.Count()); } },
        { "PutAt Count", [](auto& v) { v.PutAt(v.Count(), nullptr); } },
        { "RemoveAt Count", [](auto& v) { v.RemoveAt(v.Count()); } },
        { "FreeAt -1", [](auto& v) { v.FreeAt(-1); } },
        { "InsertAt -1", [](auto& v) { v.InsertAt(nullptr, -1); } },
    };
    for (const auto& [name, call] : cases) {
        // The vector owns its items, so each case's items are freed when it goes out of scope.
        TKVector<Item> v(true, byKey);
        v.Add(new Item { 1 });
        v.Add(new Item { 2 });
        EXPECT_EQ(messageOf<ERangeError>([&] { call(v); }), "Invalid index") << name;
    }
}

TEST_F(Containers, InsertAtCountAppendsAndBelowCountInsertsBefore)
{
    TKVector<Item> v(true, byKey);
    v.InsertAt(new Item { 1 }, 0);
    v.InsertAt(new Item { 3 }, v.Count());
    // An index past Count, such as 99, also appends, whereas -1 raises.
    v.InsertAt(new Item { 4 }, 99);
    v.InsertAt(new Item { 2 }, 1);
    v.AddFirst(new Item { 0 });
    EXPECT_EQ(keys(v), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(v.First()->key, 0);
    EXPECT_EQ(v.Last()->key, 4);
}

TEST_F(Containers, SortedVectorSortsOnlyWhenTheOutermostUpdateCloses)
{
    TKSortedVector<Item> v(true, byKey);
    // Updates nest: Add appends unsorted while any update is open, and only the EndUpdate that
    // brings the count back to zero sorts.
    v.BeginUpdate();
    v.BeginUpdate();
    for (int key : { 3, 1, 2 })
        v.Add(new Item { key });
    EXPECT_TRUE(v.IsUpdating());
    EXPECT_EQ(keys(v), (std::vector<int> { 3, 1, 2 }));
    v.EndUpdate();
    EXPECT_EQ(keys(v), (std::vector<int> { 3, 1, 2 }));
    v.EndUpdate();
    EXPECT_FALSE(v.IsUpdating());
    EXPECT_EQ(keys(v), (std::vector<int> { 1, 2, 3 }));
}

TEST_F(Containers, AnUnbalancedEndUpdateRaises)
{
    TKSortedVector<Item> v(true, byKey);
    // EndUpdate at count zero raises and leaves the count at zero instead of going negative.
    EXPECT_EQ(messageOf<ERangeError>([&] { v.EndUpdate(); }), "endUpdate without beginUpdate");
    v.BeginUpdate();
    v.EndUpdate();
    EXPECT_EQ(messageOf<ERangeError>([&] { v.EndUpdate(); }), "endUpdate without beginUpdate");
    EXPECT_EQ(v.UpdateCount(), 0);
}

TEST_F(Containers, EqualItemsKeepTheirArrivalOrderAndIndexOfGivesTheFirst)
{
    TKSortedVector<Item> v(true, byKey);
    v.Add(new Item { 9, 0 });
    v.Add(new Item { 5, 1 });
    v.Add(new Item { 1, 0 });
    // Add returns the insertion index: the second 5 goes after the first 5 at index 1, so it lands
    // at 2 and the third at 3.
    const int second = v.Add(new Item { 5, 2 });
    const int third = v.Add(new Item { 5, 3 });
    EXPECT_EQ(keys(v), (std::vector<int> { 1, 5, 5, 5, 9 }));
    EXPECT_EQ(tags(v), (std::vector<int> { 0, 1, 2, 3, 0 }));
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    // IndexOf matches by comparison, not identity, and gives the start of the equal run, so all
    // three 5s report index 1.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(v.IndexOf(v.At(i)), 1);
    const Item absent { 4 };
    EXPECT_EQ(v.IndexOf(&absent), -1);
    EXPECT_FALSE(v.Contains(&absent));
}

// Binary insertion after the equal run is a stable insertion sort, so random input with many
// duplicates must come out exactly as std::stable_sort orders it. The bulk path uses the Shell
// sort, which only promises order, not stability.
TEST_F(Containers, RandomInsertionsMatchAStableSortAndBulkLoadsEndSorted)
{
    // A fixed seed keeps each run reproducible.
    std::mt19937 random(20240601);
    for (int size : { 0, 1, 2, 3, 4, 13, 14, 40, 41, 100, 1000 }) {
        std::vector<int> input(static_cast<std::size_t>(size));
        for (int& k : input)
            k = static_cast<int>(random() % 17);

        TKSortedVector<Item> oneByOne(true, byKey);
        TKSortedVector<Item> bulk(true, byKey);
        // The bulk vector defers all sorting to EndUpdate; oneByOne places each item as it
        // arrives.
        bulk.BeginUpdate();
        for (int i = 0; i < size; ++i) {
            // The tag records arrival order, so stability can be checked.
            oneByOne.Add(new Item { input[static_cast<std::size_t>(i)], i });
            bulk.Add(new Item { input[static_cast<std::size_t>(i)], i });
        }
        bulk.EndUpdate();

        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < size; ++i)
            expected.push_back({ input[static_cast<std::size_t>(i)], i });
        // stable_sort by key keeps arrival order among equal keys, which is the order one-by-one
        // insertion must match.
        std::stable_sort(
            expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<int, int>> got;
        oneByOne.ForEach([&](Item* item) { got.push_back({ item->key, item->tag }); });
        EXPECT_EQ(got, expected) << size;

        std::vector<int> sortedKeys = input;
        std::sort(sortedKeys.begin(), sortedKeys.end());
        // The bulk result is checked only for key order, since its sort does not keep equal keys
        // in arrival order.
        EXPECT_EQ(keys(bulk), sortedKeys) << size;
        std::vector<int> bulkTags = tags(bulk);
        // Sorted tags must be exactly 0 to size-1, which proves every item is present once.
        std::sort(bulkTags.begin(), bulkTags.end());
        for (int i = 0; i < size; ++i)
            ASSERT_EQ(bulkTags[static_cast<std::size_t>(i)], i) << "bulk sort lost or doubled an item";
    }
}

TEST_F(Containers, RemoveFindsByComparisonAndLeavesTheItemAlive)
{
    for (bool sorted : { false, true }) {
        // Both kinds are driven through a TKVector pointer, so Remove must behave the same for
        // each.
        std::unique_ptr<TKVector<Item>> v = sorted ? std::make_unique<TKSortedVector<Item>>(true, byKey)
                                                   : std::make_unique<TKVector<Item>>(true, byKey);
        Item* two = new Item { 2 };
        v->Add(new Item { 1 });
        v->Add(two);
        v->Add(new Item { 3 });
        // A separate object with an equal key: Remove finds by comparison and returns the stored
        // pointer.
        const Item probe { 2 };
        Item::destroyed = 0;
        EXPECT_EQ(v->Remove(&probe), two);
        // Remove hands the item back without destroying it, even from an owning vector.
        EXPECT_EQ(Item::destroyed, 0);
        EXPECT_EQ(keys(*v), (std::vector<int> { 1, 3 }));
        EXPECT_EQ(v->Remove(&probe), nullptr);
        EXPECT_EQ(keys(*v), (std::vector<int> { 1, 3 }));
        // After Remove the caller owns the item, so it must delete it.
        delete two;
    }
}

TEST_F(Containers, OwningContainersDestroyWhatTheyFreeOthersNever)
{
    struct Case {
        const char* name;
        // Returns an item handed back to the caller, if any.
        std::function<Item*(TKVector<Item>&)> call;
        // Expected destructions when the vector owns its items; a non-owning vector must destroy
        // none.
        int destroyedWhenOwning;
    };
    const std::vector<Case> cases = {
        { "Clear",
            [](auto& v) {
                v.Clear();
                return nullptr;
            },
            3 },
        { "FreeAt",
            [](auto& v) {
                v.FreeAt(1);
                return nullptr;
            },
            1 },
        { "Delete",
            [](auto& v) {
                // Static, so the probe outlives the lambda and is never counted during the
                // measured call.
                static const Item probe { 2 };
                v.Delete(&probe);
                return nullptr;
            },
            1 },
        { "Delete absent",
            [](auto& v) {
                static const Item probe { 7 };
                v.Delete(&probe);
                return nullptr;
            },
            0 },
        { "RemoveAt", [](auto& v) { return v.RemoveAt(0); }, 0 },
        { "RemoveLast", [](auto& v) { return v.RemoveLast(); }, 0 },
    };
    for (const auto& c : cases)
        for (bool owns : { true, false }) {
            // When the vector does not own its items, keep does, and frees them only after the
            // count is checked.
            std::vector<std::unique_ptr<Item>> keep;
            TKVector<Item> v(owns, byKey);
            for (int key : { 1, 2, 3 }) {
                v.Add(new Item { key });
                if (!owns)
                    keep.emplace_back(v.Last());
            }
            // Reset after filling the vector so only the call under test is counted.
            Item::destroyed = 0;
            // handedBack frees a returned item at the end of the iteration, after the check; when
            // the vector does not own, keep already holds it, so release avoids a second delete.
            std::unique_ptr<Item> handedBack(c.call(v));
            if (!owns)
                handedBack.release();
            EXPECT_EQ(Item::destroyed, owns ? c.destroyedWhenOwning : 0) << c.name << " owns=" << owns;
        }
}

TEST_F(Containers, AssignSharesTheItemsWithoutOwningThem)
{
    TKVector<Item> source(true, byKey);
    for (int key : { 3, 1, 2 })
        source.Add(new Item { key });

    // Descending on purpose, so the ascending result below proves Assign replaced it with the
    // source's comparison.
    TKSortedVector<Item> copy(true, [](const Item* a, const Item* b) { return b->key - a->key; });
    copy.Add(new Item { 42 });
    Item::destroyed = 0;
    // Assign frees the copy's own item, takes the source's pointers without owning them, adopts
    // the source's comparison and sorts by it.
    copy.Assign(source);
    EXPECT_EQ(Item::destroyed, 1) << "the copy's own former item goes, as it owned it";
    EXPECT_FALSE(copy.OwnsItems());
    EXPECT_EQ(copy.Compare(), source.Compare());
    EXPECT_EQ(keys(copy), (std::vector<int> { 1, 2, 3 })) << "a sorted copy sorts by the source's comparison";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.IndexOf(source.At(i)), source.At(i)->key - 1);
    EXPECT_EQ(copy.At(0), source.At(1));

    // The copy does not own these items, so Clear destroys nothing and the source keeps all three
    // in its original order.
    copy.Clear();
    EXPECT_EQ(Item::destroyed, 1);
    EXPECT_EQ(source.Count(), 3);
    EXPECT_EQ(source.At(0)->key, 3);

    // Assigning a container to itself keeps its ownership and its order.
    source.Assign(source);
    EXPECT_TRUE(source.OwnsItems());
    EXPECT_EQ(keys(source), (std::vector<int> { 3, 1, 2 }));
}

TEST_F(Containers, WalksFindFromTheirStartAndVisitInOrder)
{
    TKVector<Item> v(true, byKey);
    for (int key : { 4, 7, 2, 7, 5 })
        v.Add(new Item { key });
    auto isSeven = [](const Item* item) { return item->key == 7; };
    auto isNine = [](const Item* item) { return item->key == 9; };

    // FirstThat searches forward from its start index inclusive, so a start of 2 finds 3 and a
    // start of 4 finds nothing.
    EXPECT_EQ(v.FirstThat(isSeven), 1);
    EXPECT_EQ(v.FirstThat(isSeven, 2), 3);
    EXPECT_EQ(v.FirstThat(isSeven, 4), -1);
    EXPECT_EQ(v.FirstThat(isNine), -1);
    // LastThat searches backward from its start index inclusive, so a start of 2 finds 1 and a
    // start of 0 finds nothing.
    EXPECT_EQ(v.LastThat(isSeven), 3);
    EXPECT_EQ(v.LastThat(isSeven, 2), 1);
    EXPECT_EQ(v.LastThat(isSeven, 0), -1);
    EXPECT_EQ(v.LastThat(isNine), -1);

    std::vector<int> seen;
    // The action runs only on items that match, in index order.
    v.ForEachIf(
        [](const Item* item) { return item->key > 4; }, [&](Item* item) { seen.push_back(item->key); });
    EXPECT_EQ(seen, (std::vector<int> { 7, 7, 5 }));

    TKVector<Item> empty(true, byKey);
    EXPECT_EQ(empty.FirstThat(isSeven), -1);
    EXPECT_EQ(empty.LastThat(isSeven), -1);
}

TEST_F(Containers, UnsortedIndexOfIsLinearByComparison)
{
    TKVector<Item> v(true, byKey);
    for (int key : { 4, 7, 2, 7 })
        v.Add(new Item { key });
    const Item seven { 7 };
    const Item nine { 9 };
    EXPECT_EQ(v.IndexOf(&seven), 1);
    EXPECT_EQ(v.IndexOf(&nine), -1);
    EXPECT_TRUE(v.Contains(&seven));
    // The test takes over the old item before PutAt replaces its slot, and frees it at the end.
    std::unique_ptr<Item> replaced(v.At(1));
    v.PutAt(1, new Item { 8 });
    // With the first 7 replaced, the linear search finds the other 7 at index 3.
    EXPECT_EQ(v.IndexOf(&seven), 3);
    // RemoveAt hands the item back and the test deletes it, leaving three owned items for Clear to
    // destroy.
    delete v.RemoveAt(3);
    Item::destroyed = 0;
    v.Clear();
    EXPECT_EQ(Item::destroyed, 3);
}
