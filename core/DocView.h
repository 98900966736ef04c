#pragma once

#include "core/KDocument.h"
#include "core/VFont.h"
#include "core/VeskData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The notes document: one notes tree, the four document fonts and the list of marked notes.
// Every change the main window makes to the notes goes through an operation here, which changes
// the tree, marks the document modified and tells the views with a numbered notification.
namespace vesk {

class TKDocManager;
class TKPropertyList;
struct TDocIOContext;

// Notifications, sent as UpdateAllViews (no sender, hint, note).
inline constexpr int dvnNoteAdded = 100; // the new note
inline constexpr int dvnNoteDeleting = 101; // the note, before anything is removed
inline constexpr int dvnNoteRenamed = 102; // the note
inline constexpr int dvnMarkChanged = 103; // each note whose mark changed
inline constexpr int dvnNoteChanged = 104; // never sent by the document; "show this note"
inline constexpr int dvnNoteMoved = 105; // the note, now under its new parent
inline constexpr int dvnSortOrderChanged = 106; // the parent note
inline constexpr int dvnHighlightChanged = 107; // the note
inline constexpr int dvnLockChanged = 108; // the note
inline constexpr int dvnNoteMovedUp = 109; // the note
inline constexpr int dvnNoteMovedDown = 110; // the note

// What a view raises for a hint it does not know: EDocView "Unknown DVNotify message: " and the
// hint in decimal, for any hint outside 100 to 110.
void CheckDVNotify(int hint);

class TVeskDocument : public TKDocument {
public:
    // Gives a note tree from the clipboard, or nothing when it holds none.
    using NoteSource = std::function<std::unique_ptr<TNote>()>;

    TVeskDocument();
    ~TVeskDocument() override;

    void Initialize() override;
    void DeleteContents() override;
    // The other document's whole tree becomes one new top-level note, titled after the other
    // document's summary title, or its file name when that is empty.
    void Merge(TKDocument& other) override;

    // Present between Initialize and DeleteContents.
    TVeskData& Data() const;
    TNote& Root() const { return Data().Root(); }
    bool Encrypted() const { return Data().Encrypted(); }
    void SetEncrypted(bool on) { Data().SetEncrypted(on); }
    bool StrongEncryption() const { return Data().StrongEncryption(); }
    void SetStrongEncryption(bool on) { Data().SetStrongEncryption(on); }
    const std::string& Password() const { return Data().Password(); }
    void SetPassword(std::string password) { Data().SetPassword(std::move(password)); }
    TKPropertyList& Properties() const { return Data().Properties(); }
    std::int32_t NextId() const { return Data().NextId(); }
    void SetNextId(std::int32_t id) { Data().SetNextId(id); }
    std::int32_t NoteCount() const { return Data().NoteCount(); }
    void SetNoteCount(std::int32_t count) { Data().SetNoteCount(count); }

    TVFont& TextFont() { return textFont_; }
    TVFont& TreeFont() { return treeFont_; }
    TVFont& PrintTitleFont() { return printTitleFont_; }
    TVFont& HeaderFooterFont() { return headerFooterFont_; }

    // The marked notes, each once, in the order they were marked.
    const std::vector<TNote*>& Marked() const { return marked_; }

    // The root, then every note in pre-order.
    std::vector<TNote*> AllNotes() const;

    // Tree operations for loaders and importers: the tree's operation of the same name, then the
    // document is modified. No notification.
    void AddNote(std::unique_ptr<TNote> note);
    void InsertNote(std::unique_ptr<TNote> note, TNote* sibling);
    void AddChild(std::unique_ptr<TNote> note, TNote* parent);
    // Destroys the note with its subtree; they leave the marked list too.
    void RemoveNote(TNote* note);
    void ChangeTitle(TNote& note, const std::string& title);
    void SetMark(TNote* note, bool on);

    // The commands of the main window. Each stores the views' edits first where it changes
    // notes, and notifies the views.

    // Asks for the title; the new note, or nullptr when the user cancelled.
    TNote* NewNote(TNote* current);
    // False when the user declined.
    bool DeleteNote(TNote* note, bool confirm);
    // False when the user cancelled or kept the title.
    bool RenameNote(TNote* note);
    // Without a note: clears every mark.
    void MarkNote(TNote* note, bool on);
    // The pasted note, or nullptr (read-only document, nothing usable on the clipboard).
    TNote* PasteNote(TNote* current, const NoteSource& fromClipboard);
    void SetHighlight(TNote* note, bool on);
    void SetLocked(TNote* note, bool on);
    // The new parent must not be the note or one of its descendants. The note goes before the
    // child now at index (-1: after the last); a sorted list puts it in its sorted place. A move
    // that leaves the note where it is changes nothing and says nothing.
    void MoveNote(TNote* note, TNote* newParent, int index = -1);
    void MoveNoteUpDown(TNote* note, bool up);
    void SetChildSortOrder(TNote* note, TNoteSortOrder order);
    // What the Note Properties dialog chose: the mark, the highlight and the lock through the
    // operations above, with their notifications; then the whole flag set, which is how Do Not
    // Print and Do Not Search are set; then the order of the children when one is given, which
    // only a note with children or the root can have; last the document is modified, even when
    // nothing changed.
    void SetNoteProperties(TNote* note, TNoteFlags flags, std::optional<TNoteSortOrder> sortOrder);
    // Adds the marked notes of the subtree to the marked list, or removes them from it.
    void CollectMarks(TNote* note, bool add);
    // The password command: asks twice until both entries agree; an empty password removes the
    // protection at the next save. False when cancelled.
    bool ChangePassword();

private:
    void Notify(int hint, TNote* note) { UpdateAllViews(nullptr, hint, note); }
    void Unmark(TNote* note);
    void UnmarkSubtree(TNote* note);

    std::unique_ptr<TVeskData> data_;
    TVFont textFont_;
    TVFont treeFont_;
    TVFont printTitleFont_;
    TVFont headerFooterFont_;
    std::vector<TNote*> marked_;
};

// Makes TVeskDocument the class of every document the manager creates. The program registers
// its templates beside it, in this order: Vesk2, Vesk1, Cardfile, Vault, RTF, CSV, Text.
void RegisterDocumentClass(TKDocManager& manager);

// The notes document of a template's read or write. A context without a stream or without a
// notes document is a programming error, reported as an assertion against the template's unit.
TVeskDocument& NotesDocument(TDocIOContext& context, const char* unit);

} // namespace vesk
