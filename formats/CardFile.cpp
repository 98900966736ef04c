#include "formats/CardFile.h"

#include "core/DocView.h"
#include "core/VUtility.h"
#include "storage/DataStream.h"
#include "native/NoteRecords.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

namespace {

constexpr std::size_t signatureSize = 3;
constexpr int indexReservedSize = 6;
constexpr std::size_t indexOffsetAt = 6;
constexpr std::size_t indexLineAt = 11;

// Object formats of an OLE 1 object stream.
constexpr std::int32_t oleLinked = 1;
constexpr std::int32_t oleEmbedded = 2;
constexpr std::int32_t oleStatic = 3;

// The version field of an OLE 1 object or presentation. Its low word is 1 in the layout this
// reader was made for; the OLE 1 libraries themselves write 0x0501 there (bytes 01 05), which
// must not turn every real object into a damaged one.
bool isOleVersion(std::int32_t version)
{
    const std::uint32_t low = static_cast<std::uint32_t>(version) & 0xFFFF;
    return low == 0x0001 || low == 0x0501;
}

// Presentation classes whose data is a picture with its two extents.
bool isPictureClass(std::string_view name)
{
    return name == "METAFILEPICT" || name == "BITMAP" || name == "DIB";
}

class CardReader {
public:
    CardReader(TCardTemplate& format, TDocIOContext& context)
        : format_(format)
        , document_(NotesDocument(context, "CardFile"))
        , progress_(context.Progress)
        , data_(*context.Stream)
        , size_(data_.Size())
    {
    }

    void read()
    {
        char signature[signatureSize] = {};
        data_.ReadBuffer(signature, sizeof signature);
        const std::string_view kind(signature, sizeof signature);
        const bool withObjects = kind == CardOleSignature;
        if (kind == CardUnicodeSignature)
            throw EFileFormat("UNICODE Cardfiles are not supported");
        if (!withObjects && kind != CardSignature)
            throw EFileFormat("Not a recognised Cardfile");
        if (withObjects)
            data_.ReadInteger(); // the last object id, of no use here

        const std::uint16_t count = data_.ReadWord();
        const std::int64_t indexStart = data_.Position();
        need(CardIndexEntrySize * count);
        // A file of no cards imports nothing; the progress range cannot be empty.
        if (progress_)
            progress_->SetLimit(std::max<std::int32_t>(count, 1));

        for (std::int64_t i = 0; i < count; ++i) {
            data_.SetPosition(indexStart + CardIndexEntrySize * i);
            data_.Skip(indexReservedSize);
            const auto offset = static_cast<std::uint32_t>(data_.ReadInteger());
            if (data_.ReadByte() != 0)
                throw ECorruptFile("Illegal data in file");
            char line[CardIndexLineSize] = {};
            data_.ReadBuffer(line, sizeof line);

            if (offset > size_)
                throw EReadError("Stream read error");
            data_.SetPosition(offset);
            if (withObjects) {
                if (data_.ReadWord() != 0)
                    skipObject();
            } else {
                skip(data_.ReadWord()); // the picture
            }
            std::string text;
            data_.ReadWordString(text);

            auto note
                = std::make_unique<TNote>(CleanTitle(std::string_view(line, strnlen(line, sizeof line))));
            note->SetText(std::move(text));
            document_.AddNote(std::move(note));
            AdvanceProgress(progress_);
        }
        document_.SetTemplate(&format_);
    }

private:
    // Lengths come from the file: one that runs past its end means the file ends early, found
    // before anything is skipped or taken.
    void need(std::int64_t count)
    {
        if (count < 0 || count > size_ - data_.Position())
            throw EReadError("Stream read error");
    }

    void skip(std::int64_t count)
    {
        need(count);
        data_.Skip(count);
    }

    // An integer length and that many characters.
    void skipText() { skip(data_.ReadInteger()); }

    // An integer length and the characters, of which a writer may have counted a closing 0 byte:
    // the name is what comes before the first 0.
    std::string readName()
    {
        const std::int32_t length = data_.ReadInteger();
        need(length);
        std::string name(static_cast<std::size_t>(length), '\0');
        data_.ReadBuffer(name.data(), name.size());
        name.resize(strnlen(name.data(), name.size()));
        return name;
    }

    // The object id, then an OLE 1 object stream.
    void skipObject()
    {
        data_.ReadInteger();
        if (!isOleVersion(data_.ReadInteger()))
            throw ECorruptFile("Error skipping OLE object");
        const std::int32_t format = data_.ReadInteger();
        skipText(); // class name
        if (format == oleStatic) {
            data_.ReadInteger(); // width
            data_.ReadInteger(); // height
            skip(data_.ReadInteger());
            return;
        }
        skipText(); // topic
        skipText(); // item
        if (format == oleEmbedded) {
            skip(data_.ReadInteger()); // native data
        } else if (format == oleLinked) {
            skipText(); // network name
            data_.ReadInteger();
            data_.ReadInteger();
        }
        skipPresentation();
    }

    void skipPresentation()
    {
        if (!isOleVersion(data_.ReadInteger()))
            throw ECorruptFile("Error skipping presentation object");
        data_.ReadInteger(); // format id
        if (isPictureClass(readName())) {
            data_.ReadInteger(); // width
            data_.ReadInteger(); // height
        } else if (data_.ReadInteger() == 0) {
            // A registered clipboard format is named rather than numbered.
            skipText();
        }
        skip(data_.ReadInteger());
    }

    TCardTemplate& format_;
    TVeskDocument& document_;
    TKProgress* progress_;
    TDataStream data_;
    std::int64_t size_;
};

void putInteger(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

TCardTemplate::TCardTemplate()
    : TKDocTemplate("Cardfile", "MS Cardfiles", "*.crd", "crd", 0, tfImport | tfExport)
{
}

bool TCardTemplate::CanRead(TStream& stream)
{
    char signature[signatureSize] = {};
    const std::string_view kind(signature, stream.ReadUpTo(signature, sizeof signature));
    return kind == CardSignature || kind == CardOleSignature;
}

void TCardTemplate::Read(TDocIOContext& context)
{
    if (context.Progress) {
        context.Progress->SetTitle("Loading...");
        context.Progress->Start();
    }
    CardReader(*this, context).read();
    if (context.Progress)
        context.Progress->Finish();
}

void TCardTemplate::Write(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "CardFile");
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Saving...");
        progress->Start();
    }

    const std::vector<TNote*> notes = document.AllNotes();
    const std::size_t count = std::min(notes.size(), CardMaxCards);
    if (progress)
        progress->SetLimit(static_cast<std::int32_t>(count));

    TDataStream data(*context.Stream);
    data.WriteBuffer(CardSignature, signatureSize);
    data.WriteWord(static_cast<std::uint16_t>(count));
    // The index lists where each card's data begins, known only once it is written: a
    // placeholder now, the real entries at the end.
    const std::int64_t indexStart = data.Position();
    std::string index(static_cast<std::size_t>(CardIndexEntrySize) * count, '\0');
    data.WriteBuffer(index.data(), index.size());

    for (std::size_t i = 0; i < count; ++i) {
        const TNote& note = *notes[i];
        const std::size_t entry = i * CardIndexEntrySize;
        putInteger(index, entry + indexOffsetAt, static_cast<std::uint32_t>(data.Position()));
        const std::string title = note.Title().substr(0, CardMaxIndexLine);
        index.replace(entry + indexLineAt, title.size(), title);

        data.WriteWord(0); // no picture
        data.WriteWordString(TVHelper::Helper().RtfToText(note.Text()).substr(0, CardMaxText));
        AdvanceProgress(progress);
    }

    const std::int64_t end = data.Position();
    data.SetPosition(indexStart);
    data.WriteBuffer(index.data(), index.size());
    data.SetPosition(end);
    if (progress)
        progress->Finish();
}

} // namespace vesk
