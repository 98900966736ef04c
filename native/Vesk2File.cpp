#include "native/Vesk2File.h"

#include "core/DocView.h"
#include "core/FontText.h"
#include "core/Prompts.h"
#include "native/NoteRecords.h"
#include "storage/BufferStream.h"
#include "storage/CRC32.h"
#include "storage/CryptStream.h"
#include "storage/DataStream.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace vesk {

namespace {

constexpr std::uint32_t optionEncrypted = 0x01;
constexpr int reservedIntegers = 13;
constexpr int passwordTries = 3;

struct DocumentFont {
    std::uint16_t id;
    TVFont& (TVeskDocument::*font)();
};

// In the order the reader applies them.
constexpr DocumentFont documentFonts[] = {
    { pidTextFont, &TVeskDocument::TextFont },
    { pidTreeFont, &TVeskDocument::TreeFont },
    { pidPrintTitleFont, &TVeskDocument::PrintTitleFont },
    { pidHeaderFooterFont, &TVeskDocument::HeaderFooterFont },
};

// The progress range is the note count plus the root. The count is a hint that a damaged file
// can set to anything, and a range below 1 would fail the load with "Illegal progress limit".
void setProgressLimit(TKProgress* progress, std::int32_t noteCount)
{
    if (progress)
        progress->SetLimit(std::clamp(noteCount, 0, std::numeric_limits<std::int32_t>::max() - 1) + 1);
}

std::uint32_t passwordCheck(const std::string& password)
{
    return CRC32(password.data(), password.size());
}

// Without a password the check field only has to look like one, so a reader cannot tell an
// unprotected file's field from a protected one's.
std::uint32_t randomCheck()
{
    std::random_device device;
    return std::uniform_int_distribution<std::uint32_t>()(device);
}

} // namespace

TVesk2Template::TVesk2Template(std::uint16_t noteClipFormat)
    : TKDocTemplate(
        "Vesk2", "Vesk+ Files", "*.vesk", "vesk", noteClipFormat, tfNative | tfCompound | tfImport | tfExport)
{
}

bool TVesk2Template::CanRead(TStream& stream)
{
    std::uint8_t bytes[4] = {};
    if (stream.ReadUpTo(bytes, sizeof bytes) != sizeof bytes)
        return false;
    const std::uint32_t magic = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t { bytes[3] } << 24;
    return magic == Vesk2Magic;
}

void TVesk2Template::Read(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "Vesk2File");
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Loading...");
        progress->Start();
    }

    TDataStream data(*context.Stream);
    // The records come a few bytes at a time; the cipher, when it is slid in, goes above the
    // buffer, so it deciphers exactly the bytes the records take.
    data.AddFilter<TBufferStream>();
    if (static_cast<std::uint32_t>(data.ReadInteger()) != Vesk2Magic)
        throw EFileFormat("Not a Vesk+ file");
    const std::uint16_t version = data.ReadWord();
    if (version < Vesk2FirstVersion || version > Vesk2LastVersion)
        throw EFileFormat("This file cannot be read by this version of Vesk+ - upgrade?");
    const auto options = static_cast<std::uint32_t>(data.ReadInteger());
    document.SetEncrypted((options & optionEncrypted) != 0);
    const auto check = static_cast<std::uint32_t>(data.ReadInteger());

    // A mistyped password is asked for again, up to three tries in all.
    for (int tries = 1; document.Encrypted(); ++tries) {
        std::optional<std::string> password = prompts().password(cp1252::fromUtf8(document.Title()));
        if (!password)
            throw EBadPassword("File is password-protected");
        document.SetPassword(*password);
        if (passwordCheck(*password) == check)
            break;
        if (tries == passwordTries)
            throw EBadPassword("Access Denied: Incorrect password");
    }
    data.Skip(Vesk2HeaderSize - 14);

    if (document.Encrypted()) {
        auto& cipher = data.AddFilter<TCryptStream>();
        cipher.SetPassword(document.Password());
        cipher.SetDecrypt(true);
    }

    TKPropertyList& properties = document.Properties();
    properties.LoadFromStream(data);
    document.SetNextId(properties.GetInteger(pidNextId, 1));
    document.SetNoteCount(properties.GetInteger(pidNoteCount, 0));
    setProgressLimit(progress, document.NoteCount());
    for (const DocumentFont& font : documentFonts) {
        const std::string text = properties.GetString(font.id, "");
        if (!text.empty())
            TextToFont((document.*font.font)(), text);
    }

    LoadNote(data, document.Root(), progress);
    if (progress)
        progress->Finish();
}

void TVesk2Template::Write(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "Vesk2File");
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Saving...");
        progress->Start();
    }
    setProgressLimit(progress, document.NoteCount());

    TDataStream data(*context.Stream);
    TBufferStream& buffer = data.AddFilter<TBufferStream>();
    const bool encrypted = document.Encrypted();
    data.WriteInteger(static_cast<std::int32_t>(Vesk2Magic));
    data.WriteWord(Vesk2Version);
    data.WriteInteger(encrypted ? optionEncrypted : 0);
    data.WriteInteger(
        static_cast<std::int32_t>(encrypted ? passwordCheck(document.Password()) : randomCheck()));
    for (int i = 0; i < reservedIntegers; ++i)
        data.WriteInteger(0);

    if (encrypted)
        data.AddFilter<TCryptStream>().SetPassword(document.Password());

    TKPropertyList& properties = document.Properties();
    properties.SetInteger(pidNextId, document.NextId());
    properties.SetInteger(pidNoteCount, document.NoteCount());
    for (const DocumentFont& font : documentFonts)
        properties.SetString(font.id, FontToText((document.*font.font)()));
    properties.SaveToStream(data);

    SaveNote(data, document.Root(), progress);
    // Here rather than in the destructor, where a full disk could not be reported.
    buffer.Flush();
    if (progress)
        progress->Finish();
}

} // namespace vesk
