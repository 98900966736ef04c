// The note clipboard formats as another program may fill them: a block of the note format, of
// RTF or of text, read into a new note. The last input byte chooses the format; the rest is the
// block, held in memory of exactly its size so that a read past its end is caught. A note that
// was read must be a sound tree that renders again in every format; one from the note format
// must come back from its own rendering unchanged.

#include "FuzzSupport.h"
#include "core/VFont.h"
#include "formats/ClipFormats.h"
#include "formats/VClipboard.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vesk;
using namespace vesk::fuzz;

namespace {

constexpr std::uint16_t kFormats[] = { cfVeskNote, cfRichText, cfText };

const TVFont kTextFont { "Verdana", 10, 0, clWindowText };

std::string AsText(const std::vector<std::byte>& block)
{
    return { reinterpret_cast<const char*>(block.data()), block.size() };
}

void CheckRenderings(TNote& note, std::uint16_t format)
{
    for (std::uint16_t each : kFormats) {
        std::vector<std::byte> block;
        // A property value of a type the program cannot hold is read but refused on writing.
        if (Refused([&] { block = NoteToHandle(note, each, kTextFont); }) || each != cfVeskNote
            || format != cfVeskNote)
            continue;
        const std::unique_ptr<TNote> again = NoteFromHandle(block, cfVeskNote, kTextFont);
        CheckTree(*again);
        if (AsText(NoteToHandle(*again, cfVeskNote, kTextFont)) != AsText(block))
            Fault("note block changed on its way through the clipboard");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        auto note = std::make_unique<TNote>("Trip \xe9t\xe9");
        note->SetId(3);
        note->SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Pack {\\b boots}\\par Leave at six}");
        note->SetFlag(nfMarked, true);
        note->Properties().SetInteger(5, 12);
        note->Properties().SetString(6, "value");
        auto child = std::make_unique<TNote>("10 child");
        child->SetText("plain body\r\nover two lines");
        child->GetChildren().Insert(std::make_unique<TNote>("grandchild"), -1);
        note->GetChildren().SetSortOrder(soNumeric);
        note->GetChildren().Insert(std::move(child), -1);
        note->GetChildren().Insert(std::make_unique<TNote>("2 second"), -1);
        const char* names[] = { "note", "rtf", "text" };
        for (std::size_t i = 0; i < std::size(kFormats); ++i)
            seeds.add(names[i], AsText(NoteToHandle(*note, kFormats[i], kTextFont)) + static_cast<char>(i));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const std::uint16_t format
        = kFormats[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kFormats) - 1)];
    const std::vector<std::uint8_t> data = input.ConsumeRemainingBytes<std::uint8_t>();
    const std::vector<std::byte> block(reinterpret_cast<const std::byte*>(data.data()),
        reinterpret_cast<const std::byte*>(data.data()) + data.size());
    std::unique_ptr<TNote> note;
    if (Refused([&] { note = NoteFromHandle(block, format, kTextFont); }))
        return 0;
    CheckTree(*note);
    if (format != cfVeskNote && note->HasChildren())
        Fault("a note read from RTF or text has children");
    if (note->Title().size() > MaxTitleLength)
        Fault("title longer than a note record holds");
    CheckRenderings(*note, format);
    return 0;
}
