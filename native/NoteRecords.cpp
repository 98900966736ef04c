#include "native/NoteRecords.h"

#include "storage/DataStream.h"
#include "util/DateTime.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vesk {

namespace {

struct FlagBit {
    TNoteFlag flag;
    std::uint32_t stored;
};

constexpr FlagBit flagBits[] = {
    { nfNoPrint, sfNoPrint },
    { nfMarked, sfMarked },
    { nfNoSearch, sfNoSearch },
    { nfLocked, sfLocked },
    { nfHighlight, sfHighlight },
};

// Items 1 to 7 of the note record, then the progress step. Returns the stored flags.
std::uint32_t writeFields(TDataStream& stream, TNote& note, TKProgress* progress)
{
    const std::uint32_t stored = StoredNoteFlags(note);
    stream.WriteInteger(note.Id());
    stream.WriteInteger(static_cast<std::int32_t>(stored));
    WriteTimeStamp(stream, note.Created());
    WriteTimeStamp(stream, note.Modified());
    stream.WriteString(note.Title());
    stream.WriteLongString(note.Text());
    note.Properties().SaveToStream(stream);
    AdvanceProgress(progress);
    return stored;
}

void writeListHeader(TDataStream& stream, const TNoteList& list)
{
    stream.WriteByte(list.SortOrder());
    stream.WriteInteger(list.Count());
}

// The lists whose records are being written, each with the index of its next note.
void writeLists(TDataStream& stream, std::vector<std::pair<TNoteList*, int>>& pending, TKProgress* progress)
{
    while (!pending.empty()) {
        auto& [list, next] = pending.back();
        if (next >= list->Count()) {
            pending.pop_back();
            continue;
        }
        TNote* note = list->Items(next++);
        if (writeFields(stream, *note, progress) & sfHasChildren) {
            writeListHeader(stream, *note->Children());
            pending.push_back({ note->Children(), 0 });
        }
    }
}

// Items 1 to 7 of a note record as a new note, then the progress step.
std::unique_ptr<TNote> readFields(TDataStream& stream, std::uint32_t& stored, TKProgress* progress)
{
    const std::int32_t id = stream.ReadInteger();
    stored = static_cast<std::uint32_t>(stream.ReadInteger());
    const TDateTime created = ReadTimeStamp(stream);
    const TDateTime modified = ReadTimeStamp(stream);
    std::string title;
    stream.ReadString(title);
    std::string text;
    stream.ReadLongString(text);

    auto note = std::make_unique<TNote>(
        std::move(title), std::move(text), NoteFlagsFromStored(stored), created, modified);
    note->Properties().LoadFromStream(stream);
    note->SetId(id);
    AdvanceProgress(progress);
    return note;
}

// Steps 1 to 3 of reading a children record; returns the count, checked against what is left
// of the stream up to its end (its size, taken once per read: on a buffered stream asking for
// the size drops the read-ahead) so that a damaged count cannot make us reserve gigabytes.
int readListHeader(TDataStream& stream, std::int64_t end, TNoteList& list)
{
    list.SetSortOrder(soNone);
    const std::uint8_t order = stream.ReadByte();
    const std::int32_t count = stream.ReadInteger();
    const std::int64_t left = std::max<std::int64_t>(0, end - stream.Position());
    if (count < 0 || count > left / MinNoteRecordSize)
        throw EReadError("Stream read error");
    list.SetSortOrder(order > soNumericReverse ? soString : static_cast<TNoteSortOrder>(order));
    list.Container().SetCapacity(list.Count() + count);
    return count;
}

// A children list being read: the note that owns it (held here until its record is complete,
// none for the list the caller handed in), the list and the notes still to come.
struct PendingList {
    std::unique_ptr<TNote> owner;
    TNoteList* list;
    int remaining;
};

// Reads note records into the open lists until the bottom one is complete, and returns that
// list's owner. Each list is inside a bulk update from its header on and is sorted once when its
// last note has come. On failure the notes being read are destroyed with their lists.
std::unique_ptr<TNote> readLists(
    TDataStream& stream, std::int64_t end, std::vector<PendingList>& pending, TKProgress* progress)
{
    for (;;) {
        PendingList& top = pending.back();
        if (top.remaining == 0) {
            top.list->Container().EndUpdate();
            std::unique_ptr<TNote> complete = std::move(top.owner);
            pending.pop_back();
            if (pending.empty())
                return complete;
            pending.back().list->Insert(std::move(complete), -1);
            continue;
        }
        --top.remaining;
        std::uint32_t stored = 0;
        std::unique_ptr<TNote> note = readFields(stream, stored, progress);
        if (stored & sfHasChildren) {
            TNoteList& children = note->GetChildren();
            const int count = readListHeader(stream, end, children);
            children.Container().BeginUpdate();
            pending.push_back({ std::move(note), &children, count });
        } else {
            top.list->Insert(std::move(note), -1);
        }
    }
}

} // namespace

void AdvanceProgress(TKProgress* progress)
{
    if (progress && progress->Active() && progress->Position() < progress->Limit())
        progress->SetPosition(progress->Position() + 1);
}

std::uint32_t StoredNoteFlags(const TNote& note)
{
    std::uint32_t stored = note.HasChildren() ? sfHasChildren : 0;
    for (const FlagBit& bit : flagBits)
        if (note.HasFlag(bit.flag))
            stored |= bit.stored;
    return stored;
}

TNoteFlags NoteFlagsFromStored(std::uint32_t stored)
{
    TNoteFlags flags = 0;
    for (const FlagBit& bit : flagBits)
        if (stored & bit.stored)
            flags |= NoteFlagBit(bit.flag);
    return flags;
}

void WriteTimeStamp(TDataStream& stream, TDateTime dateTime)
{
    stream.WriteFileTime(DateTimeToFileTime(dateTime));
}

TDateTime ReadTimeStamp(TDataStream& stream)
{
    TFileTime fileTime = 0;
    stream.ReadFileTime(fileTime);
    return FileTimeToDateTime(fileTime);
}

void SaveNote(TDataStream& stream, TNote& note, TKProgress* progress)
{
    if (!(writeFields(stream, note, progress) & sfHasChildren))
        return;
    writeListHeader(stream, *note.Children());
    std::vector<std::pair<TNoteList*, int>> pending { { note.Children(), 0 } };
    writeLists(stream, pending, progress);
}

void SaveNoteList(TDataStream& stream, TNoteList& list, TKProgress* progress)
{
    writeListHeader(stream, list);
    std::vector<std::pair<TNoteList*, int>> pending { { &list, 0 } };
    writeLists(stream, pending, progress);
}

std::unique_ptr<TNote> ReadNote(TDataStream& stream, TKProgress* progress)
{
    std::uint32_t stored = 0;
    std::unique_ptr<TNote> note = readFields(stream, stored, progress);
    if (!(stored & sfHasChildren))
        return note;
    const std::int64_t end = stream.Size();
    TNoteList& children = note->GetChildren();
    const int count = readListHeader(stream, end, children);
    children.Container().BeginUpdate();
    std::vector<PendingList> pending;
    pending.push_back({ std::move(note), &children, count });
    return readLists(stream, end, pending, progress);
}

void LoadNote(TDataStream& stream, TNote& note, TKProgress* progress)
{
    std::unique_ptr<TNote> read = ReadNote(stream, progress);
    note.Assign(*read);
}

void LoadNoteList(TDataStream& stream, TNoteList& list, TKProgress* progress)
{
    const std::int64_t end = stream.Size();
    const int count = readListHeader(stream, end, list);
    list.Container().BeginUpdate();
    std::vector<PendingList> pending;
    pending.push_back({ nullptr, &list, count });
    try {
        readLists(stream, end, pending, progress);
    } catch (...) {
        // The caller's list outlives the failure, so its bulk update, still open whenever
        // reading fails, must be closed; the notes it already took stay in it, in order.
        list.Container().EndUpdate();
        throw;
    }
}

} // namespace vesk
