#include "native/Vesk2File.h"

#include "core/DocView.h"
#include "core/FontText.h"
#include "core/Prompts.h"
#include "native/NoteRecords.h"
#include "storage/BufferStream.h"
#include "storage/CRC32.h"
#include "storage/CryptReadAhead.h"
#include "storage/CryptStream.h"
#include "storage/DataStream.h"
#include "storage/OlePropSet.h"
#include "storage/StrongCrypt.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <sodium.h>
#include <string>

namespace vesk {

namespace {

constexpr std::uint32_t optionEncrypted = 0x01;
constexpr const char* kUpgradeNeeded = "This file cannot be read by this version of Vesk+ - upgrade?";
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

std::string askPassword(const TVeskDocument& document)
{
    std::optional<std::string> password = prompts().password(cp1252::fromUtf8(document.Title()));
    if (!password)
        throw EBadPassword("File is password-protected");
    return std::move(*password);
}

// The strong variant's clear header: every byte of it is authenticated with the first chunk.
std::string strongHeader(TKeyLimits limits, const TStrongSalt& salt, const TStrongCheck& check)
{
    TMemoryStream memory;
    TDataStream data(memory);
    data.WriteInteger(static_cast<std::int32_t>(Vesk2Magic));
    data.WriteWord(Vesk2StrongVersion);
    data.WriteInteger(optionEncrypted);
    data.WriteInteger(static_cast<std::int32_t>(limits.OpsLimit));
    data.WriteInteger(static_cast<std::int32_t>(limits.MemLimitKiB));
    data.WriteBuffer(salt.data(), salt.size());
    data.WriteBuffer(check.data(), check.size());
    const auto bytes = memory.Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The memory stream owns its bytes; they held plain contents.
void wipe(TMemoryStream& memory)
{
    sodium_memzero(const_cast<std::byte*>(memory.Memory()), static_cast<std::size_t>(memory.Size()));
    memory.Clear();
}

void readBody(TDataStream& data, TVeskDocument& document, TKProgress* progress)
{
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

void writeBody(TDataStream& data, TVeskDocument& document, TKProgress* progress)
{
    TKPropertyList& properties = document.Properties();
    properties.SetInteger(pidNextId, document.NextId());
    properties.SetInteger(pidNoteCount, document.NoteCount());
    for (const DocumentFont& font : documentFonts)
        properties.SetString(font.id, FontToText((document.*font.font)()));
    properties.SaveToStream(data);

    SaveNote(data, document.Root(), progress);
}

// The summary inside the sealed contents: its length, then the property set.
void readInnerSummary(TDataStream& data, TDocIOContext& context)
{
    const auto size = static_cast<std::uint32_t>(data.ReadInteger());
    if (size > data.Size() - data.Position())
        throw ECorruptFile(kDamagedEncryptedFile);
    std::string bytes(size, '\0');
    data.ReadBuffer(bytes.data(), size);
    TMemoryStream memory;
    memory.WriteBuffer(bytes.data(), size);
    WipeString(bytes);
    memory.SetPosition(0);
    TSummaryInformation summary;
    summary.LoadFromStream(memory);
    wipe(memory);
    if (TSummaryInformation* target = context.Document->SummaryInfo())
        *target = summary;
}

void writeInnerSummary(TDataStream& data, TDocIOContext& context)
{
    TMemoryStream memory;
    if (TSummaryInformation* summary = context.Document->SummaryInfo())
        summary->SaveToStream(memory);
    data.WriteInteger(static_cast<std::int32_t>(memory.Size()));
    data.WriteBuffer(memory.Memory(), static_cast<std::size_t>(memory.Size()));
    wipe(memory);
}

} // namespace

TVesk2Template::TVesk2Template(std::uint16_t noteClipFormat, TKeyLimits writeLimits)
    : TKDocTemplate(
        "Vesk2", "Vesk+ Files", "*.vesk", "vesk", noteClipFormat, tfNative | tfCompound | tfImport | tfExport)
    , writeLimits_(writeLimits)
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
    // The header comes a few bytes at a time; the deciphering reader, when it is slid in, goes
    // above the buffer and takes the rest of the file from it.
    data.AddFilter<TBufferStream>();
    if (static_cast<std::uint32_t>(data.ReadInteger()) != Vesk2Magic)
        throw EFileFormat("Not a Vesk+ file");
    const std::uint16_t version = data.ReadWord();
    if (version == Vesk2StrongVersion) {
        readStrong(data, context);
        return;
    }
    if (version < Vesk2FirstVersion || version > Vesk2LastVersion)
        throw EFileFormat(kUpgradeNeeded);
    const auto options = static_cast<std::uint32_t>(data.ReadInteger());
    document.SetEncrypted((options & optionEncrypted) != 0);
    document.SetStrongEncryption(false);
    const auto check = static_cast<std::uint32_t>(data.ReadInteger());

    // A mistyped password is asked for again, up to three tries in all.
    std::string key;
    for (int tries = 1; document.Encrypted(); ++tries) {
        document.SetPassword(askPassword(document));
        key = CompatiblePassword(document.Password());
        if (passwordCheck(key) == check)
            break;
        if (tries == passwordTries)
            throw EBadPassword(kIncorrectPassword);
    }
    data.Skip(Vesk2HeaderSize - 14);

    if (document.Encrypted())
        data.AddFilter<TCryptReadAhead>().Start(key);
    readBody(data, document, progress);
}

void TVesk2Template::readStrong(TDataStream& data, TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "Vesk2File");
    const auto options = static_cast<std::uint32_t>(data.ReadInteger());
    TKeyLimits limits;
    limits.OpsLimit = static_cast<std::uint32_t>(data.ReadInteger());
    limits.MemLimitKiB = static_cast<std::uint32_t>(data.ReadInteger());
    TStrongSalt salt;
    data.ReadBuffer(salt.data(), salt.size());
    TStrongCheck check;
    data.ReadBuffer(check.data(), check.size());
    // Version 512 is always sealed; other options would be a later variant.
    if (options != optionEncrypted)
        throw EFileFormat(kUpgradeNeeded);
    // Before the password is asked for: a file that demands too much is refused outright.
    if (!TStrongKey::LimitsAccepted(limits))
        throw EFileFormat(kKeyLimitsRefused);

    const std::string header = strongHeader(limits, salt, check);
    std::string sealed;
    char chunk[16384];
    while (const std::size_t count = data.ReadUpTo(chunk, sizeof chunk))
        sealed.append(chunk, count);

    // A mistyped password is asked for again, up to three tries in all.
    std::string password;
    std::optional<TStrongKey> key;
    for (int tries = 1;; ++tries) {
        password = askPassword(document);
        key.emplace(password, salt, limits);
        if (sodium_memcmp(key->Check().data(), check.data(), check.size()) == 0)
            break;
        WipeString(password);
        if (tries == passwordTries)
            throw EBadPassword(kIncorrectPassword);
    }
    std::string plain = key->Open(header, sealed);
    try {
        TMemoryStream memory;
        memory.WriteBuffer(plain.data(), plain.size());
        WipeString(plain);
        memory.SetPosition(0);
        TDataStream body(memory);
        readInnerSummary(body, context);
        readBody(body, document, context.Progress);
        wipe(memory);
    } catch (...) {
        WipeString(plain);
        WipeString(password);
        throw;
    }
    document.SetEncrypted(true);
    document.SetStrongEncryption(true);
    document.SetPassword(std::move(password));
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

    if (document.Encrypted() && document.StrongEncryption()) {
        writeStrong(context);
        return;
    }

    TDataStream data(*context.Stream);
    TBufferStream& buffer = data.AddFilter<TBufferStream>();
    const bool encrypted = document.Encrypted();
    // Before the first byte: a password this cipher cannot take leaves the target untouched.
    const std::string key = encrypted ? CompatiblePassword(document.Password()) : std::string();
    data.WriteInteger(static_cast<std::int32_t>(Vesk2Magic));
    data.WriteWord(Vesk2Version);
    data.WriteInteger(encrypted ? optionEncrypted : 0);
    data.WriteInteger(static_cast<std::int32_t>(encrypted ? passwordCheck(key) : randomCheck()));
    for (int i = 0; i < reservedIntegers; ++i)
        data.WriteInteger(0);

    if (encrypted)
        data.AddFilter<TCryptStream>().SetPassword(key);

    writeBody(data, document, progress);
    // Here rather than in the destructor, where a full disk could not be reported.
    buffer.Flush();
    if (progress)
        progress->Finish();
}

void TVesk2Template::writeStrong(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "Vesk2File");
    std::string sealed;
    std::string header;
    {
        const TStrongSalt salt = RandomStrongSalt();
        const TStrongKey key(document.Password(), salt, writeLimits_);
        header = strongHeader(writeLimits_, salt, key.Check());
        // The plain contents stay in memory; only the sealed bytes reach the stream (and so any
        // temporary file the save goes through).
        TMemoryStream memory;
        {
            TDataStream body(memory);
            TBufferStream& buffer = body.AddFilter<TBufferStream>();
            writeInnerSummary(body, context);
            writeBody(body, document, context.Progress);
            buffer.Flush();
        }
        const auto plain = memory.Bytes();
        sealed
            = key.Seal(header, std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
        wipe(memory);
    }
    context.Stream->WriteBuffer(header.data(), header.size());
    context.Stream->WriteBuffer(sealed.data(), sealed.size());
    if (context.Progress)
        context.Progress->Finish();
}

bool TVesk2Template::SummaryInClear(const TKDocument& document) const
{
    const auto* notes = dynamic_cast<const TVeskDocument*>(&document);
    return !(notes && notes->Encrypted() && notes->StrongEncryption());
}

} // namespace vesk
