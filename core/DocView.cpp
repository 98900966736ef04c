/*
 * Defines the document class of the notes program. It owns a TVeskData tree of notes together with
 * marked_, a list of pointers to marked notes. Tree edits go through small wrappers that change
 * the data and set Modified. Commands prompt the user where needed, call StoreAllEdits before a
 * change, make the edit and then Notify views with a dvn code. marked_ holds raw pointers, so
 * every path that deletes or unmarks notes also prunes it.
 */
#include "core/DocView.h"

#include "core/KDocManager.h"
#include "core/KDocTemplate.h"
#include "core/Prompts.h"
#include "storage/CryptStream.h"
#include "storage/OlePropSet.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <unordered_set>

namespace vesk {

namespace {

constexpr const char* kUnit = "DocView";

} // namespace

void CheckDVNotify(int hint)
{
    // The check treats the dvn codes as one range from dvnNoteAdded to dvnNoteMovedDown; any value
    // outside it throws EDocView.
    if (hint < dvnNoteAdded || hint > dvnNoteMovedDown)
        throw EDocView("Unknown DVNotify message: " + std::to_string(hint));
}

TVeskDocument& NotesDocument(TDocIOContext& context, const char* unit)
{
    // The unit string names the caller in a failed assertion.
    VESK_ASSERT(unit, context.Stream != nullptr);
    auto* document = dynamic_cast<TVeskDocument*>(context.Document);
    VESK_ASSERT(unit, document != nullptr);
    return *document;
}

TVeskDocument::TVeskDocument()
    : data_(std::make_unique<TVeskData>())
{
    textFont_.Name = "Times New Roman";
    printTitleFont_.Name = "Arial";
    printTitleFont_.Style = fsBold;
    printTitleFont_.Size = 10;
    headerFooterFont_.Name = "Arial";
    headerFooterFont_.Size = 8;
}

TVeskDocument::~TVeskDocument() = default;

void TVeskDocument::Initialize()
{
    TKDocument::Initialize();
    // Initialize gives the document a fresh, empty tree, while DeleteContents leaves data_ null,
    // so Data() asserts between the two.
    data_ = std::make_unique<TVeskData>();
    marked_.clear();
}

void TVeskDocument::DeleteContents()
{
    TKDocument::DeleteContents();
    data_.reset();
    marked_.clear();
}

void TVeskDocument::Merge(TKDocument& other)
{
    auto* source = dynamic_cast<TVeskDocument*>(&other);
    VESK_ASSERT(kUnit, source);
    // The merged data's title comes from the summary information when that exists and is
    // non-empty, otherwise from the other document's title.
    std::string title = source->SummaryInfo() ? source->SummaryInfo()->Title() : std::string();
    if (title.empty())
        title = source->Title();
    Data().Merge(source->Data(), title);
}

TVeskData& TVeskDocument::Data() const
{
    VESK_ASSERT(kUnit, data_);
    return *data_;
}

std::vector<TNote*> TVeskDocument::AllNotes() const
{
    std::vector<TNote*> notes;
    // max keeps a negative count from wrapping when cast to size_t.
    notes.reserve(static_cast<std::size_t>(std::max(NoteCount(), 0)) + 1);
    ForSubtree(Root(), [&](TNote& note) { notes.push_back(&note); });
    return notes;
}

// ---- Tree operations

void TVeskDocument::AddNote(std::unique_ptr<TNote> note)
{
    Data().AddNote(std::move(note));
    SetModified(true);
}

void TVeskDocument::InsertNote(std::unique_ptr<TNote> note, TNote* sibling)
{
    Data().InsertNote(std::move(note), sibling);
    SetModified(true);
}

void TVeskDocument::AddChild(std::unique_ptr<TNote> note, TNote* parent)
{
    Data().AddChild(std::move(note), parent);
    SetModified(true);
}

void TVeskDocument::RemoveNote(TNote* note)
{
    // The list would otherwise keep pointers to destroyed notes.
    if (note)
        UnmarkSubtree(note);
    Data().DeleteNote(note);
    SetModified(true);
}

void TVeskDocument::ChangeTitle(TNote& note, const std::string& title)
{
    Data().RenameNote(note, title);
    SetModified(true);
}

void TVeskDocument::SetMark(TNote* note, bool on)
{
    Data().SetMark(note, on);
    SetModified(true);
}

void TVeskDocument::Unmark(TNote* note)
{
    // Only the first match is erased; MarkNote never adds a note twice.
    const auto found = std::find(marked_.begin(), marked_.end(), note);
    if (found != marked_.end())
        marked_.erase(found);
}

void TVeskDocument::UnmarkSubtree(TNote* note)
{
    // With nothing marked, the subtree walk is skipped.
    if (marked_.empty())
        return;
    std::unordered_set<const TNote*> subtree;
    ForSubtree(*note, [&](TNote& each) { subtree.insert(&each); });
    // A set of the subtree's notes keeps this linear instead of searching marked_ once for each
    // note.
    std::erase_if(marked_, [&](TNote* marked) { return subtree.contains(marked); });
}

// ---- Commands

TNote* TVeskDocument::NewNote(TNote* current)
{
    VESK_ASSERT(kUnit, current);
    NoteAddEntries entries { "New Note", false };
    std::string title;
    for (;;) {
        const std::optional<NoteAddEntries> answer = prompts().noteAdd(entries);
        if (!answer)
            return nullptr;
        // A title that CleanTitle reduces to nothing brings a message and reopens the dialog with
        // the typed entries.
        title = CleanTitle(answer->title);
        if (!title.empty()) {
            entries = *answer;
            break;
        }
        // The dialog stays up with what was typed until a title is given or it is cancelled.
        prompts().message(MessageKind::Plain, "Empty note titles are not permitted", "");
        entries = *answer;
    }
    // Pending editor text is stored before the tree changes shape.
    StoreAllEdits();
    auto created = std::make_unique<TNote>(title);
    TNote* note = created.get();
    // The root has no siblings, so a note made at the root always goes in as its child.
    if (entries.child || current == &Root())
        AddChild(std::move(created), current);
    else
        InsertNote(std::move(created), current);
    Notify(dvnNoteAdded, note);
    return note;
}

bool TVeskDocument::DeleteNote(TNote* note, bool confirm)
{
    VESK_ASSERT(kUnit, note && note->ParentList());
    // The dialog's default is No; any answer other than Yes cancels.
    if (confirm && prompts().ask("Delete Note:\r\n" + note->Title(), "Confirm", false) != Answer::Yes)
        return false;
    // Views are told before removal, while the note still exists.
    Notify(dvnNoteDeleting, note);
    RemoveNote(note);
    return true;
}

bool TVeskDocument::RenameNote(TNote* note)
{
    VESK_ASSERT(kUnit, note);
    const std::optional<std::string> title
        = prompts().inputText("Note Rename", "New title for this note", note->Title());
    // Cancelling or keeping the same title changes nothing and returns false.
    if (!title || *title == note->Title())
        return false;
    StoreAllEdits();
    ChangeTitle(*note, *title);
    Notify(dvnNoteRenamed, note);
    return true;
}

void TVeskDocument::MarkNote(TNote* note, bool on)
{
    SetMark(note, on);
    // With a null note, every listed note gets dvnMarkChanged and the list empties.
    if (note) {
        if (!on)
            Unmark(note);
        else if (std::find(marked_.begin(), marked_.end(), note) == marked_.end())
            marked_.push_back(note);
        Notify(dvnMarkChanged, note);
        return;
    }
    for (TNote* marked : marked_)
        Notify(dvnMarkChanged, marked);
    marked_.clear();
}

TNote* TVeskDocument::PasteNote(TNote* current, const NoteSource& fromClipboard)
{
    // A read-only document or a missing source yields null. The pasted note goes in as a child of
    // current.
    if (ReadOnly() || !fromClipboard)
        return nullptr;
    std::unique_ptr<TNote> pasted = fromClipboard();
    if (!pasted)
        return nullptr;
    TNote* note = pasted.get();
    AddChild(std::move(pasted), current);
    Notify(dvnNoteAdded, note);
    return note;
}

void TVeskDocument::SetHighlight(TNote* note, bool on)
{
    VESK_ASSERT(kUnit, note);
    // An unchanged flag returns early: nothing is marked modified and no view is notified.
    if (note->HasFlag(nfHighlight) == on)
        return;
    note->SetFlag(nfHighlight, on);
    SetModified(true);
    Notify(dvnHighlightChanged, note);
}

void TVeskDocument::SetLocked(TNote* note, bool on)
{
    VESK_ASSERT(kUnit, note);
    if (note->HasFlag(nfLocked) == on)
        return;
    note->SetFlag(nfLocked, on);
    SetModified(true);
    Notify(dvnLockChanged, note);
}

void TVeskDocument::MoveNote(TNote* note, TNote* newParent, int index)
{
    StoreAllEdits();
    // A target inside the moved subtree would cut the subtree off the tree.
    VESK_ASSERT(kUnit, note && note->ParentList() && newParent && !newParent->IsWithin(note));
    TNoteList& list = newParent->GetChildren();
    if (note->ParentList() == &list) {
        const int from = note->Index();
        // The places around the note itself are where it already stands.
        if (list.IsSorted() || index == from || index == from + 1 || (index < 0 && from == list.Count() - 1))
            return;
        // Removing the note shifts later places down by one: A at 0 moved to 3 in [A, B, C] is
        // inserted at 2 in [B, C], which is the end.
        if (index > from)
            --index;
    }
    std::unique_ptr<TNote> moved = note->ParentList()->Remove(note);
    list.Insert(std::move(moved), index);
    SetModified(true);
    Notify(dvnNoteMoved, note);
}

void TVeskDocument::MoveNoteUpDown(TNote* note, bool up)
{
    StoreAllEdits();
    VESK_ASSERT(kUnit, note && note->ParentList());
    TNoteList& list = *note->ParentList();
    const int index = note->Index();
    if ((up && index == 0) || (!up && index == list.Count() - 1))
        return;
    // The neighbouring index is applied after removal: moving A down in [A, B, C] inserts it at 1
    // in [B, C], giving [B, A, C].
    list.Insert(list.Remove(note), up ? index - 1 : index + 1);
    SetModified(true);
    Notify(up ? dvnNoteMovedUp : dvnNoteMovedDown, note);
}

void TVeskDocument::SetChildSortOrder(TNote* note, TNoteSortOrder order)
{
    StoreAllEdits();
    VESK_ASSERT(kUnit, note);
    // A note without children has no list to sort, and an equal order needs no notification.
    if (!note->HasChildren() || note->Children()->SortOrder() == order)
        return;
    note->Children()->SetSortOrder(order);
    SetModified(true);
    Notify(dvnSortOrderChanged, note);
}

void TVeskDocument::SetNoteProperties(TNote* note, TNoteFlags flags, std::optional<TNoteSortOrder> sortOrder)
{
    // A sort order may be given only for a note with children or for the root.
    VESK_ASSERT(kUnit, note && (!sortOrder || note->HasChildren() || note == &Root()));
    const auto has = [flags](TNoteFlag flag) { return (flags & NoteFlagBit(flag)) != 0; };
    // The mark, highlight and lock go through their commands so that marked_, Modified and the
    // notifications follow. SetFlags then sets the whole flag set, including flags those commands
    // leave alone.
    MarkNote(note, has(nfMarked));
    SetHighlight(note, has(nfHighlight));
    SetLocked(note, has(nfLocked));
    note->SetFlags(flags);
    if (sortOrder && *sortOrder != note->GetChildren().SortOrder()) {
        if (note->HasChildren())
            SetChildSortOrder(note, *sortOrder);
        else
            // An empty top level keeps the order chosen for the notes still to come.
            note->GetChildren().SetSortOrder(*sortOrder);
    }
    SetModified(true);
}

void TVeskDocument::CollectMarks(TNote* note, bool add)
{
    VESK_ASSERT(kUnit, note);
    // Removing drops every marked note of the subtree from marked_; adding appends those not yet
    // listed, and the listed set keeps duplicates out.
    if (!add) {
        std::unordered_set<const TNote*> unmarked;
        ForSubtree(*note, [&](TNote& each) {
            if (each.HasFlag(nfMarked))
                unmarked.insert(&each);
        });
        std::erase_if(marked_, [&](TNote* marked) { return unmarked.contains(marked); });
        return;
    }
    std::unordered_set<const TNote*> listed(marked_.begin(), marked_.end());
    ForSubtree(*note, [&](TNote& each) {
        if (each.HasFlag(nfMarked) && listed.insert(&each).second)
            marked_.push_back(&each);
    });
}

bool TVeskDocument::ChangePassword()
{
    // A new password is strong unless the user chooses otherwise; a present one keeps its kind.
    PasswordEntries shown { Password(), Password(), !Encrypted() || StrongEncryption() };
    for (;;) {
        const std::optional<PasswordEntries> entries = prompts().assignPassword(shown);
        if (!entries)
            return false;
        // What was typed is kept so that the dialog shows it again after a warning.
        shown = *entries;
        if (entries->password != entries->confirmation) {
            prompts().message(
                MessageKind::Warning, "The two entries do not match!\r\nPlease re-enter the password.", "");
            continue;
        }
        // Weak encryption is refused for a password that cp1252 cannot hold exactly.
        if (!entries->strong && !cp1252::fromUtf8Exactly(entries->password)) {
            prompts().message(MessageKind::Warning,
                std::string(kPasswordOutsideCp1252)
                    + ".\r\nPlease choose strong encryption or another password.",
                "");
            continue;
        }
        SetPassword(entries->password);
        // An empty password turns encryption off.
        SetEncrypted(!entries->password.empty());
        SetStrongEncryption(entries->strong);
        SetModified(true);
        return true;
    }
}

void RegisterDocumentClass(TKDocManager& manager)
{
    // The manager creates each new document through this factory.
    manager.SetDocumentClass([] { return std::make_unique<TVeskDocument>(); });
}

} // namespace vesk
