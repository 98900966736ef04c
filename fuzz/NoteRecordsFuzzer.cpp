// Note and children records: the body of a native document and of the note clipboard format.
// The last input byte chooses the reader; the rest is the record. A tree that loads must be in
// shape, and writing it out, reading that back and writing again must give the same bytes.

#include "FuzzSupport.h"
#include "storage/DataStream.h"
#include "native/NoteRecords.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vesk;
using namespace vesk::fuzz;

namespace {

std::string SavedNote(TNote& note)
{
    TMemoryStream stream;
    TDataStream data(stream);
    SaveNote(data, note);
    return Bytes(stream);
}

std::unique_ptr<TNote> ReadBack(const std::string& bytes)
{
    TMemoryStream stream;
    Fill(stream, { reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
    TDataStream data(stream);
    return ReadNote(data);
}

void CheckRoundTrip(TNote& note)
{
    CheckTree(note);
    std::string first;
    // A property value of a type the program cannot hold is read but refused on writing.
    if (Refused([&] { first = SavedNote(note); }))
        return;
    std::unique_ptr<TNote> again = ReadBack(first);
    CheckTree(*again);
    const std::string second = SavedNote(*again);
    std::unique_ptr<TNote> third = ReadBack(second);
    if (SavedNote(*third) != second)
        Fault("note record changed on its second way through a stream");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        auto top = std::make_unique<TNote>("Top \xe9t\xe9");
        top->SetId(7);
        top->SetText("{\\rtf1 body}");
        top->SetFlag(nfMarked, true);
        top->Properties().SetInteger(5, 12);
        top->Properties().SetString(6, "value");
        auto child = std::make_unique<TNote>("10 child");
        child->SetId(8);
        child->GetChildren().Insert(std::make_unique<TNote>("grandchild"), -1);
        top->GetChildren().SetSortOrder(soNumeric);
        top->GetChildren().Insert(std::move(child), -1);
        top->GetChildren().Insert(std::make_unique<TNote>("2 second"), -1);
        const std::string record = SavedNote(*top);
        seeds.add("note", record + '\0');
        seeds.add("load-note", record + '\1');

        TMemoryStream stream;
        TDataStream data(stream);
        SaveNoteList(data, top->GetChildren());
        seeds.add("children", Bytes(stream) + '\2');
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const auto reader = input.ConsumeIntegralInRange<std::uint8_t>(0, 2);
    const std::vector<std::uint8_t> record = input.ConsumeRemainingBytes<std::uint8_t>();
    TMemoryStream stream;
    Fill(stream, record);
    TDataStream data(stream);
    switch (reader) {
    case 0: {
        std::unique_ptr<TNote> note;
        if (!Refused([&] { note = ReadNote(data); }))
            CheckRoundTrip(*note);
        break;
    }
    case 1: {
        // Into an existing root with children of its own, which a damaged record must leave as
        // they were.
        TNote root("DOCUMENT");
        root.GetChildren().Insert(std::make_unique<TNote>("kept"), -1);
        const std::string before = SavedNote(root);
        if (Refused([&] { LoadNote(data, root); }) && SavedNote(root) != before)
            Fault("a damaged record changed the note it was loaded into");
        CheckRoundTrip(root);
        break;
    }
    default: {
        TNote owner("owner");
        Refused([&] { LoadNoteList(data, owner.GetChildren()); });
        CheckTree(owner);
        break;
    }
    }
    return 0;
}
