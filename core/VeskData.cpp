/*
 * Holds the notes tree. NoteComparison picks the comparison functions that order each children
 * list. TNote keeps one note, with a title sort key built on first use and links to the list it is
 * in and to its own children list. TVeskData puts whole subtrees into the tree: it gives them ids
 * first and keeps a running note count. Deep subtrees are torn down, cloned and walked through
 * explicit lists rather than recursion.
 */
#include "core/VeskData.h"

#include "core/TitleCollator.h"
#include "util/DateTime.h"
#include "util/Exceptions.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vesk {

namespace {

int threeWay(std::int64_t a, std::int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Ids compare as numbers, not by subtraction: a damaged file can hold any 32-bit id.
int byId(const TNote* a, const TNote* b)
{
    return threeWay(a->Id(), b->Id());
}

// The collation order of the titles, then their bytes (titles that collate alike but differ, such
// as one with a soft hyphen), then the ids, so that only a note equals itself.
int byTitle(const TNote* a, const TNote* b)
{
    int c = a->TitleSortKey().compare(b->TitleSortKey());
    if (c == 0)
        c = a->Title().compare(b->Title());
    // compare may return any int; cutting it down to -1 or 1 lets the reverse orders simply negate
    // the result.
    return c != 0 ? (c < 0 ? -1 : 1) : byId(a, b);
}

int byTitleReverse(const TNote* a, const TNote* b)
{
    return -byTitle(a, b);
}

int byNumber(const TNote* a, const TNote* b)
{
    // Titles without a number get NoNumericKey and come first, "2 b" sorts before "10 a", and two
    // titles with the same number fall back to their ids, not their titles.
    const int c = threeWay(NumericTitleKey(a->Title()), NumericTitleKey(b->Title()));
    return c != 0 ? c : byId(a, b);
}

int byNumberReverse(const TNote* a, const TNote* b)
{
    return -byNumber(a, b);
}

bool isLeadingSpace(char c)
{
    return c == 8 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::int32_t NumericTitleKey(std::string_view title)
{
    std::size_t i = 0;
    while (i < title.size() && isLeadingSpace(title[i]))
        ++i;
    const std::size_t start = i;
    const bool negative = i < title.size() && title[i] == '-';
    if (i < title.size() && (title[i] == '+' || title[i] == '-'))
        ++i;
    const std::size_t digits = i;
    std::int64_t value = 0;
    for (; i < title.size() && isDigit(title[i]); ++i) {
        value = value * 10 + (title[i] - '0');
        // Stops once the value passes 2^31, before a long run of digits could overflow 64 bits;
        // 2^31 itself is kept so that "-2147483648" still gives the 32-bit minimum.
        if (value > std::int64_t(INT32_MAX) + 1)
            return 0;
    }
    // No sign and no digit were read: "abc" and an empty title end here, while a lone "-" goes on
    // to the next test and gives 0.
    if (i == start)
        return NoNumericKey;
    if (i == digits)
        return 0;
    if (negative)
        value = -value;
    // A positive 2147483648 passed the loop's test but is out of range here, so it gives 0.
    return value > INT32_MAX ? 0 : static_cast<std::int32_t>(value);
}

TNoteCompare NoteComparison(TNoteSortOrder order)
{
    switch (order) {
    case soNone:
        return byId;
    case soString:
        return byTitle;
    case soStringReverse:
        return byTitleReverse;
    case soNumeric:
        return byNumber;
    case soNumericReverse:
        return byNumberReverse;
    }
    throw EAssertionFailed("VeskData", "unknown sort order");
}

std::string CleanTitle(std::string_view text)
{
    // The unsigned cast makes bytes 128 and up count as text, so only spaces and control
    // characters are trimmed.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    // Trimming happens before the cut, so "  a\rb " gives "a".
    text = text.substr(0, text.find('\r'));
    return std::string(text.substr(0, MaxTitleLength));
}

// TNote

TNote::TNote(std::string title)
    : title_(std::move(title))
    , created_(Now())
    , modified_(created_)
{
}

TNote::TNote(std::string title, std::string text, TNoteFlags flags, TDateTime created, TDateTime modified)
    : title_(std::move(title))
    , text_(std::move(text))
    , flags_(flags & AllNoteFlags)
    , created_(created)
    , modified_(modified)
{
}

TNote::~TNote()
{
    // The subtree is torn down one list at a time from here instead of by nested destructors, so
    // however deep the tree is, the stack is not.
    std::vector<std::unique_ptr<TNoteList>> pending;
    if (children_)
        pending.push_back(std::move(children_));
    while (!pending.empty()) {
        std::unique_ptr<TNoteList> list = std::move(pending.back());
        pending.pop_back();
        // Each child's list is moved out before this list is destroyed at the end of the
        // iteration, so the child destructors that run then find no children and do not nest.
        for (int i = 0; i < list->Count(); ++i)
            if (TNote* child = list->Items(i); child->children_)
                pending.push_back(std::move(child->children_));
    }
}

void TNote::SetTitle(std::string_view text)
{
    title_ = CleanTitle(text);
    // Drops the cached sort key; the next TitleSortKey call rebuilds it from the new title.
    titleSortKeyValid_ = false;
    Touch();
}

const std::string& TNote::TitleSortKey() const
{
    if (!titleSortKeyValid_) {
        // Kept in mutable members so that const comparisons made during sorting can build it.
        titleSortKey_ = TTitleCollator::User().SortKey(title_);
        titleSortKeyValid_ = true;
    }
    return titleSortKey_;
}

void TNote::SetText(std::string text)
{
    text_ = std::move(text);
    Touch();
}

void TNote::SetFlag(TNoteFlag flag, bool on)
{
    if (on)
        flags_ |= NoteFlagBit(flag);
    else
        flags_ &= static_cast<TNoteFlags>(~NoteFlagBit(flag));
    Touch();
}

void TNote::SetFlags(TNoteFlags flags)
{
    flags_ = flags & AllNoteFlags;
    Touch();
}

void TNote::Touch()
{
    modified_ = Now();
}

TNoteList& TNote::GetChildren()
{
    if (!children_)
        children_ = std::make_unique<TNoteList>(this);
    return *children_;
}

bool TNote::HasChildren() const
{
    return children_ && children_->Count() > 0;
}

TNote* TNote::ParentNote() const
{
    return parentList_ ? parentList_->Owner() : nullptr;
}

int TNote::Index() const
{
    return parentList_ ? parentList_->IndexOf(this) : -1;
}

bool TNote::HasNextSibling() const
{
    return parentList_ && Index() + 1 < parentList_->Count();
}

TNote* TNote::NextSibling() const
{
    // On the last note the index is past the end and Items throws ERangeError; HasNextSibling
    // tells first whether a next note exists.
    return parentList_ ? parentList_->Items(Index() + 1) : nullptr;
}

int TNote::Level() const
{
    int level = 0;
    for (const TNote* parent = ParentNote(); parent; parent = parent->ParentNote())
        ++level;
    return level;
}

bool TNote::IsWithin(const TNote* ancestor) const
{
    for (const TNote* walk = this; walk; walk = walk->ParentNote())
        if (walk == ancestor)
            return true;
    return false;
}

std::string TNote::GetPath() const
{
    // The root is the note in no list; the path climbs until the parent is that note.
    std::vector<const TNote*> chain { this };
    // Testing the parent's ParentList stops the climb at the root, so "Work" under the top-level
    // "Ideas" gives the chain Work, Ideas, read backwards as "\Ideas\Work".
    for (const TNote* parent = ParentNote(); parent && parent->ParentList(); parent = parent->ParentNote())
        chain.push_back(parent);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += '\\' + (*it)->title_;
    return path;
}

void TNote::Assign(TNote& source)
{
    if (&source == this)
        return;
    id_ = source.id_;
    title_ = source.title_;
    titleSortKeyValid_ = false;
    text_ = source.text_;
    flags_ = source.flags_;
    caretPos_ = source.caretPos_;
    created_ = source.created_;
    modified_ = source.modified_;
    properties_.Assign(source.properties_);
    // When the source has no children, any children this note already had stay.
    if (source.HasChildren())
        GetChildren().TakeFrom(*source.children_);
}

std::unique_ptr<TNote> TNote::copyWithoutChildren() const
{
    // The constructor stamps the current time, and both stamps are overwritten below. The tree
    // node and parent list are not copied, so the copy is in no list.
    auto copy = std::make_unique<TNote>(title_);
    copy->id_ = id_;
    copy->text_ = text_;
    copy->flags_ = flags_;
    copy->caretPos_ = caretPos_;
    copy->created_ = created_;
    copy->modified_ = modified_;
    copy->properties_.Assign(properties_);
    return copy;
}

std::unique_ptr<TNote> TNote::Clone() const
{
    std::unique_ptr<TNote> copy = copyWithoutChildren();
    if (children_)
        copy->children_ = children_->Clone(copy.get());
    return copy;
}

// TVeskData

TVeskData::TVeskData()
    : root_(std::make_unique<TNote>("DOCUMENT"))
{
}

int TVeskData::AddNote(std::unique_ptr<TNote> note)
{
    return AddChild(std::move(note), root_.get());
}

int TVeskData::InsertNote(std::unique_ptr<TNote> note, TNote* sibling)
{
    if (!note)
        throw ENilPointer("Invalid note");
    if (!sibling)
        throw ENilPointer("Invalid sibling");
    TNoteList* list = sibling->ParentList();
    VESK_ASSERT("VeskData", list != nullptr);
    AssignIds(*note);
    // In a sorted list the index is ignored and the note goes to its sorted place.
    const int index = list->Insert(std::move(note), sibling->Index() + 1);
    ++noteCount_;
    return index;
}

int TVeskData::AddChild(std::unique_ptr<TNote> note, TNote* parent)
{
    VESK_ASSERT("VeskData", note != nullptr);
    VESK_ASSERT("VeskData", parent != nullptr);
    AssignIds(*note);
    const int index = parent->GetChildren().Insert(std::move(note), -1);
    ++noteCount_;
    return index;
}

void TVeskData::AssignIds(TNote& note)
{
    ForSubtree(note, [this](TNote& each) { each.SetId(nextId_++); });

    // Pre-order hands out rising ids in list order. An ascending list orders equal titles by
    // rising id, so it stays in order; a reverse list wants falling ids there and is re-sorted.
    auto resortIfReverse = [](TNoteList& list) {
        if ((list.SortOrder() == soStringReverse || list.SortOrder() == soNumericReverse)
            && !list.Container().IsUpdating())
            list.Container().Changed();
    };
    ForSubtree(note, [&](TNote& each) {
        if (each.Children())
            resortIfReverse(*each.Children());
    });
}

void TVeskData::DeleteNote(TNote* note)
{
    VESK_ASSERT("VeskData", note != nullptr && note->ParentList() != nullptr);
    // The returned pointer is thrown away, which destroys the note with its subtree; the count
    // drops by one however many notes went with it.
    note->ParentList()->Remove(note);
    --noteCount_;
}

void TVeskData::RenameNote(TNote& note, std::string_view title)
{
    TNoteList* list = note.ParentList();
    // A sorted list finds its notes through the title comparison, so the note is taken out while
    // its old title still matches its place and is put back by its new one.
    if (list && list->IsSorted()) {
        std::unique_ptr<TNote> owned = list->Remove(&note);
        owned->SetTitle(title);
        list->Insert(std::move(owned), -1);
    } else {
        note.SetTitle(title);
    }
    note.Touch();
}

void TVeskData::SetMark(TNote* note, bool on)
{
    if (note) {
        // Checked first so that an unchanged mark does not update Modified through SetFlag's
        // Touch.
        if (note->HasFlag(nfMarked) != on)
            note->SetFlag(nfMarked, on);
        return;
    }
    // The filter leaves unmarked notes, and their Modified stamps, alone; the root's own mark is
    // not visited.
    if (TNoteList* topLevel = root_->Children())
        topLevel->ForEach([](const TNote* n) { return n->HasFlag(nfMarked); },
            [](TNote* n) { n->SetFlag(nfMarked, false); });
}

void TVeskData::Merge(TVeskData& source, std::string_view title)
{
    BeginUpdate();
    auto merged = std::make_unique<TNote>();
    // Takes the source root's text, flags, properties and children, which leaves the source tree
    // empty; the copied id is replaced when AddChild hands out fresh ids.
    merged->Assign(source.Root());
    merged->SetTitle(title);
    AddChild(std::move(merged), root_.get());
    // Replaces the single increment from AddChild with the exact total of the whole tree.
    noteCount_ = root_->GetChildren().TotalCount();
    EndUpdate();
}

void TVeskData::SetEncrypted(bool on)
{
    if (on)
        options_ |= encryptedOption;
    else
        options_ &= static_cast<std::uint8_t>(~encryptedOption);
}

} // namespace vesk
