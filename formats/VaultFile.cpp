#include "formats/VaultFile.h"

#include "core/DocView.h"
#include "storage/DataStream.h"
#include "native/NoteRecords.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

namespace {

constexpr std::int64_t shortTextLimit = 256;
constexpr std::int64_t wordTextLimit = 65536;

// The stored length only chooses the form; the length inside the form counts the characters.
std::string readText(TDataStream& data)
{
    const std::int32_t length = data.ReadInteger();
    std::string text;
    if (length < shortTextLimit) {
        data.ReadString(text);
    } else {
        if (data.ReadByte() < VaultWordLengthMark)
            throw EDocView("Invalid text length");
        if (length < wordTextLimit) {
            data.ReadWordString(text);
        } else {
            if (data.ReadWord() < VaultLongLengthMark)
                throw EDocView("Invalid text length");
            data.ReadLongString(text);
        }
    }
    return text;
}

void writeText(TDataStream& data, const std::string& text)
{
    data.WriteInteger(static_cast<std::int32_t>(text.size()));
    if (text.size() < shortTextLimit) {
        data.WriteString(text);
        return;
    }
    data.WriteByte(VaultWordLengthMark);
    if (text.size() < wordTextLimit) {
        data.WriteWordString(text);
        return;
    }
    data.WriteWord(VaultLongLengthMark);
    data.WriteLongString(text);
}

// The parent of a note at `level` read after `previous` at `previousLevel`. Deeper than the note
// before: its child, however much deeper. As deep: its sibling. Shallower: the sibling of its
// ancestor that many levels up, but never above the top level. A first note has nothing to hang
// under, whatever its level: it goes to the top level.
TNote& parentFor(TNote& root, TNote* previous, int previousLevel, int level)
{
    if (!previous)
        return root;
    if (level > previousLevel)
        return *previous;
    TNote* step = previous;
    for (int q = previousLevel; q > level && step->ParentNote() != &root; --q)
        step = step->ParentNote();
    return *step->ParentNote();
}

} // namespace

TVaultTemplate::TVaultTemplate()
    : TKDocTemplate("Vault", "Vault Files", "*.vlt", "vlt", 0, tfImport | tfExport)
{
}

bool TVaultTemplate::CanRead(TStream& stream)
{
    std::uint8_t bytes[4] = {};
    if (stream.ReadUpTo(bytes, sizeof bytes) != sizeof bytes)
        return false;
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0])
        | static_cast<std::uint32_t>(bytes[1]) << 8 | static_cast<std::uint32_t>(bytes[2]) << 16
        | static_cast<std::uint32_t>(bytes[3]) << 24);
    return count >= 1 && count < VaultLongLengthMark;
}

void TVaultTemplate::Read(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "VaultFile");
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Loading...");
        progress->Start();
    }
    TNote& root = document.Root();
    root.GetChildren().SetSortOrder(soNone);

    TDataStream data(*context.Stream);
    const std::int32_t count = data.ReadInteger();
    // A count the file cannot hold fails at its end, one record after the last there is.
    if (progress)
        progress->SetLimit(std::max<std::int32_t>(count, 1));

    TNote* previous = nullptr;
    int previousLevel = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string title;
        data.ReadString(title);
        std::string text = readText(data);
        const int level = data.ReadWord();
        data.ReadWord();
        data.ReadWord();

        auto note = std::make_unique<TNote>(std::move(title));
        note->SetText(std::move(text));
        TNote* added = note.get();
        document.AddChild(std::move(note), &parentFor(root, previous, previousLevel, level));
        previous = added;
        previousLevel = level;
        AdvanceProgress(progress);
    }
    if (progress)
        progress->Finish();
}

void TVaultTemplate::Write(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "VaultFile");
    TKProgress* progress = context.Progress;
    const TNoteList* topLevel = document.Root().Children();
    const std::int32_t count = topLevel ? topLevel->TotalCount() : 0;
    if (progress) {
        progress->SetTitle("Saving...");
        progress->Start();
        progress->SetLimit(std::max<std::int32_t>(count, 1));
    }

    TDataStream data(*context.Stream);
    data.WriteInteger(count);

    // Pre-order with the lists being walked on a stack of our own, so that the depth of a note is
    // the height of the stack and a deep tree cannot exhaust the call stack.
    struct Walk {
        const TNoteList* list;
        int next;
    };
    std::vector<Walk> walks;
    if (topLevel)
        walks.push_back({ topLevel, 0 });
    while (!walks.empty()) {
        Walk& walk = walks.back();
        if (walk.next >= walk.list->Count()) {
            walks.pop_back();
            continue;
        }
        const TNote& note = *walk.list->Items(walk.next++);
        const bool hasChildren = note.HasChildren();
        data.WriteString(note.Title());
        writeText(data, note.Text());
        // Deeper than a word can say is beyond any outline a person keeps; such notes stay at the
        // deepest level the format has.
        data.WriteWord(static_cast<std::uint16_t>(
            std::min<std::size_t>(walks.size() - 1, std::numeric_limits<std::uint16_t>::max())));
        data.WriteWord(0);
        data.WriteWord(hasChildren ? VaultHasChildren : VaultNoChildren);
        AdvanceProgress(progress);
        if (hasChildren)
            walks.push_back({ note.Children(), 0 });
    }
    if (progress)
        progress->Finish();
}

} // namespace vesk
