#pragma once

#include "core/VeskData.h"

#include <cstdint>
#include <memory>

// The records by which a note with its subtree, and a children list, travel through a data
// stream: the body of a native document and the note clipboard format. These are the record
// operations of TNote and TNoteList (SaveToStream, LoadFromStream), kept beside the formats that
// use them so that the tree itself knows nothing of streams.
//
// Note record: id, stored flags, created, modified (time stamps), title (1-byte length), text
// (4-byte length), property list, and a children record when stored-flags bit 0 is set.
// Children record: sort order byte, 4-byte count, that many note records.
//
// Trees of any depth are read and written without recursion, as the tree itself is handled.
namespace vesk {

class TDataStream;
class TKProgress;

// Stored-flag bits; their order differs from the in-memory flag set.
inline constexpr std::uint32_t sfHasChildren = 0x01;
inline constexpr std::uint32_t sfNoPrint = 0x02;
inline constexpr std::uint32_t sfMarked = 0x04;
inline constexpr std::uint32_t sfNoSearch = 0x08;
inline constexpr std::uint32_t sfLocked = 0x10;
inline constexpr std::uint32_t sfHighlight = 0x20;

// The smallest note record: a note with empty title, text and property list and no children.
inline constexpr std::int64_t MinNoteRecordSize = 4 + 4 + 8 + 8 + 1 + 4 + 2;

// One position further on an active progress. The note count that sets the range is only a hint,
// so more notes than it announced may come; the bar then stays full rather than the load failing
// with "Illegal progress value".
void AdvanceProgress(TKProgress* progress);

// Flag bits to store, with bit 0 set when the note has at least one child.
std::uint32_t StoredNoteFlags(const TNote& note);
// Bits 0 and 6 to 31 carry nothing for the in-memory set.
TNoteFlags NoteFlagsFromStored(std::uint32_t stored);

// A date-time as a UTC file time in two 32-bit halves, low half first; a date-time without a day
// part is written as two zeros, and two zeros read back as 0.
void WriteTimeStamp(TDataStream& stream, TDateTime dateTime);
TDateTime ReadTimeStamp(TDataStream& stream);

// TNote.SaveToStream: the note's record with its whole subtree. The property lists written are
// first rid of their empty and null values. An active progress moves one position per note.
void SaveNote(TDataStream& stream, TNote& note, TKProgress* progress = nullptr);

// TNoteList.SaveToStream: the children record.
void SaveNoteList(TDataStream& stream, TNoteList& list, TKProgress* progress = nullptr);

// A note record with its subtree as a new note; the title is taken as stored. A note whose
// record is cut short is never inserted anywhere: the stream error goes to the caller and what
// was read is destroyed.
std::unique_ptr<TNote> ReadNote(TDataStream& stream, TKProgress* progress = nullptr);

// TNote.LoadFromStream: reads a note record into an existing note (the root of a document):
// its fields are replaced and the children read are moved under it. The note is left unchanged
// when the record is damaged.
void LoadNote(TDataStream& stream, TNote& note, TKProgress* progress = nullptr);

// TNoteList.LoadFromStream: a children record into the list. The list takes the stored sort
// order (a value above 4 is taken as soString) and is sorted once at the end. A count that the
// rest of the stream cannot hold raises EReadError "Stream read error" before any room is taken.
void LoadNoteList(TDataStream& stream, TNoteList& list, TKProgress* progress = nullptr);

} // namespace vesk
