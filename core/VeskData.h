#pragma once

#include "core/KProperty.h"
#include "util/KCollections.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The notes tree: notes with titles, bodies, flags, time stamps and properties, nested under an
// invisible root note, each children list kept in the user's order or sorted by title.
namespace vesk {

// Bit numbers within the one-byte flag set.
enum TNoteFlag : std::uint8_t {
    nfMarked = 0,
    nfNoPrint = 1,
    nfNoSearch = 2,
    nfLocked = 3,
    nfHighlight = 4,
};

using TNoteFlags = std::uint8_t;

inline constexpr TNoteFlags AllNoteFlags = 0x1F;

constexpr TNoteFlags NoteFlagBit(TNoteFlag flag)
{
    return static_cast<TNoteFlags>(1u << flag);
}

// The values are stored in the children record.
enum TNoteSortOrder : std::uint8_t {
    soNone = 0,
    soString = 1,
    soStringReverse = 2,
    soNumeric = 3,
    soNumericReverse = 4,
};

// The note record stores a title with a one-byte length.
inline constexpr std::size_t MaxTitleLength = 255;

// The numeric key of a title without sign or digits, below every numbered title.
inline constexpr std::int32_t NoNumericKey = -999999999;

// Skips leading characters 8, 9, 10, 12, 13 and 32, then takes an optional sign and the run of
// digits. Neither sign nor digits: NoNumericKey. A lone sign or a value outside 32 bits: 0.
std::int32_t NumericTitleKey(std::string_view title);

class TNote;
class TNoteList;

using TNoteCompare = TKContainer<TNote>::CompareFunction;

// The comparison that keeps a list in the given order; soNone compares by id.
TNoteCompare NoteComparison(TNoteSortOrder order);

// Trimmed of blanks and control characters at both ends, cut before the first carriage return,
// cut to MaxTitleLength.
std::string CleanTitle(std::string_view text);

class TNote {
public:
    // The title is taken as given; a creator with text from outside cuts it first (CleanTitle).
    explicit TNote(std::string title = {});
    // A note as a file stores it: its stamps are the stored ones rather than the time it is read,
    // and bits outside the five flags are dropped.
    TNote(std::string title, std::string text, TNoteFlags flags, TDateTime created, TDateTime modified);
    ~TNote();

    TNote(const TNote&) = delete;
    TNote& operator=(const TNote&) = delete;

    std::int32_t Id() const { return id_; }
    void SetId(std::int32_t id) { id_ = id; }

    const std::string& Title() const { return title_; }
    // The title's collation key for the user's locale, made on first use after a title change.
    // Not safe to call from two threads at once; the model runs on one.
    const std::string& TitleSortKey() const;
    // Cleans the text (CleanTitle), then Touch. A note in a sorted list is renamed through
    // TVeskData::RenameNote, which moves it to its new place.
    void SetTitle(std::string_view text);

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    TNoteFlags Flags() const { return flags_; }
    bool HasFlag(TNoteFlag flag) const { return (flags_ & NoteFlagBit(flag)) != 0; }
    void SetFlag(TNoteFlag flag, bool on);
    // Bits outside the five flags are dropped.
    void SetFlags(TNoteFlags flags);

    TDateTime Created() const { return created_; }
    void SetCreated(TDateTime created) { created_ = created; }
    TDateTime Modified() const { return modified_; }
    void SetModified(TDateTime modified) { modified_ = modified; }
    void Touch();

    // Kept in memory only: where the caret was when the editor left the note.
    std::int32_t CaretPos() const { return caretPos_; }
    void SetCaretPos(std::int32_t position) { caretPos_ = position; }

    // The outline item that shows the note; only the main window sets and reads it.
    void* TreeNode() const { return treeNode_; }
    void SetTreeNode(void* node) { treeNode_ = node; }

    TKPropertyList& Properties() { return properties_; }
    const TKPropertyList& Properties() const { return properties_; }

    // Creates the list on first request, sorted by title.
    TNoteList& GetChildren();
    // The list when it exists, else nullptr.
    TNoteList* Children() const { return children_.get(); }
    bool HasChildren() const;

    TNoteList* ParentList() const { return parentList_; }
    TNote* ParentNote() const;

    // Position in the parent list, -1 without one.
    int Index() const;
    bool HasNextSibling() const;
    TNote* NextSibling() const;
    // 0 for the root, 1 for a top-level note.
    int Level() const;
    // The note is the ancestor itself or lies below it.
    bool IsWithin(const TNote* ancestor) const;
    // "\Ideas\Work": the titles from the top-level note down; the root's title never appears.
    std::string GetPath() const;

    // Copies id, title, text, flags, caret position, time stamps and properties, and moves the
    // source's children (with their sort order) to this note, leaving the source without
    // children. This note stays in whatever list it is in.
    void Assign(TNote& source);

    // A deep copy of the note and its subtree with the same ids, in no list.
    std::unique_ptr<TNote> Clone() const;

private:
    friend class TNoteList;

    std::unique_ptr<TNote> copyWithoutChildren() const;

    std::int32_t id_ = 0;
    std::string title_;
    mutable std::string titleSortKey_;
    mutable bool titleSortKeyValid_ = false;
    std::string text_;
    TNoteFlags flags_ = 0;
    std::unique_ptr<TNoteList> children_;
    void* treeNode_ = nullptr;
    TNoteList* parentList_ = nullptr;
    TDateTime created_;
    TDateTime modified_;
    TKPropertyList properties_;
    std::int32_t caretPos_ = 0;
};

class TNoteList {
public:
    // A new list is sorted by title.
    explicit TNoteList(TNote* owner = nullptr);
    ~TNoteList();

    TNoteList(const TNoteList&) = delete;
    TNoteList& operator=(const TNoteList&) = delete;

    TNote* Owner() const { return owner_; }

    int Count() const { return items_->Count(); }
    // Checked: ERangeError "Invalid index".
    TNote* Items(int index) const { return items_->At(index); }

    // The container itself, for bulk updates (BeginUpdate / EndUpdate) around many inserts.
    TKVector<TNote>& Container() { return *items_; }

    TNoteSortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(TNoteSortOrder order);
    bool IsSorted() const { return sortOrder_ != soNone; }

    // A sorted list, an index of -1 or an index at or above Count adds the note (in order, or
    // at the end of a manual list); otherwise it goes before the note at index. Returns the
    // container's index, meaningless for a sorted list inside a bulk update. The note must not
    // be in a list.
    int Insert(std::unique_ptr<TNote> note, int index);

    // Takes the note out and hands it back; ERangeError "Internal Error" when it is not here.
    std::unique_ptr<TNote> Remove(TNote* note);

    // Destroys the note at index with its subtree.
    void Delete(int index);

    // Position of this very note, or -1. Found through the list's comparison (binary search in a
    // sorted list), then by identity among the notes that compare equal to it.
    int IndexOf(const TNote* note) const;

    // Notes in the list and all their descendants.
    int TotalCount() const;

    using NoteFilter = std::function<bool(const TNote*)>;
    using NoteAction = std::function<void(TNote*)>;

    // Pre-order over the subtree: each note, then its children. The action runs for the notes
    // the filter accepts (every note without a filter); the walk descends below every note. The
    // action may change notes but not the shape of the tree.
    void ForEach(const NoteFilter& filter, const NoteAction& action) const;

    // Same sort order, a clone of every note, owned by the given note.
    std::unique_ptr<TNoteList> Clone(TNote* owner) const;

    // Destroys this list's notes, then takes the other's notes and sort order; the other list is
    // left empty with its own sort order.
    void TakeFrom(TNoteList& other);

private:
    static std::unique_ptr<TKVector<TNote>> makeContainer(TNoteSortOrder order);

    TNote* owner_;
    std::unique_ptr<TKVector<TNote>> items_;
    TNoteSortOrder sortOrder_ = soString;
};

// The note, then its descendants in pre-order, on TNoteList::ForEach's own stack so that no
// depth of the tree exhausts the call stack. The action takes each note as the note is given,
// const or not, and may change notes but not the shape of the tree.
template <typename Note, typename Action> void ForSubtree(Note& note, const Action& action)
{
    action(note);
    if (const TNoteList* children = note.Children())
        children->ForEach(nullptr, [&](TNote* each) { action(static_cast<Note&>(*each)); });
}

class TVeskData {
public:
    TVeskData();

    TVeskData(const TVeskData&) = delete;
    TVeskData& operator=(const TVeskData&) = delete;

    // Titled "DOCUMENT"; its children are the top-level notes.
    TNote& Root() { return *root_; }
    const TNote& Root() const { return *root_; }

    // Each add gives the note and its subtree fresh ids and raises NoteCount by one.
    int AddNote(std::unique_ptr<TNote> note);
    // Right after the sibling in a manual list, in order in a sorted one. ENilPointer "Invalid
    // note" / "Invalid sibling" when one is missing.
    int InsertNote(std::unique_ptr<TNote> note, TNote* sibling);
    int AddChild(std::unique_ptr<TNote> note, TNote* parent);

    // The note, then its descendants in pre-order, take the next ids. Meant for a note on its
    // way into the tree, before it is in a list.
    void AssignIds(TNote& note);

    // Destroys the note with its subtree and lowers NoteCount by one.
    void DeleteNote(TNote* note);

    // In a sorted list the note moves to the place of its new title.
    void RenameNote(TNote& note, std::string_view title);

    // With a note: sets or clears its mark. Without one: clears every mark of the tree.
    void SetMark(TNote* note, bool on);

    // Moves the source's notes below a new top-level note of the given title, with fresh ids.
    void Merge(TVeskData& source, std::string_view title);

    // Callers bracket bulk changes with these; the tree itself needs nothing done.
    void BeginUpdate() { }
    void EndUpdate() { }

    bool Encrypted() const { return (options_ & encryptedOption) != 0; }
    void SetEncrypted(bool on);
    // With a password: whether the strong protection is used rather than the one Vesk+ 2.0
    // reads.
    bool StrongEncryption() const { return strongEncryption_; }
    void SetStrongEncryption(bool on) { strongEncryption_ = on; }
    // The UTF-8 text typed, whatever the protection: each format takes the bytes it needs.
    const std::string& Password() const { return password_; }
    void SetPassword(std::string password) { password_ = std::move(password); }
    std::int32_t NextId() const { return nextId_; }
    void SetNextId(std::int32_t id) { nextId_ = id; }
    // A progress hint, not an exact count: see AddNote and DeleteNote.
    std::int32_t NoteCount() const { return noteCount_; }
    void SetNoteCount(std::int32_t count) { noteCount_ = count; }
    TKPropertyList& Properties() { return properties_; }
    const TKPropertyList& Properties() const { return properties_; }

private:
    static constexpr std::uint8_t encryptedOption = 0x01;

    std::unique_ptr<TNote> root_;
    std::int32_t nextId_ = 1;
    std::string password_;
    std::uint8_t options_ = 0;
    bool strongEncryption_ = false;
    TKPropertyList properties_;
    std::int32_t noteCount_ = 0;
};

} // namespace vesk
