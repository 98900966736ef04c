#include "native/Vesk1File.h"

#include "core/DocView.h"
#include "core/Prompts.h"
#include "core/VUtility.h"
#include "native/NoteRecords.h"
#include "storage/CRC32.h"
#include "storage/CryptStream.h"
#include "storage/DataStream.h"
#include "storage/OlePropSet.h"
#include "storage/ZCrypt.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vesk {

namespace {

// The fixed part of a note record's payload: title length, text length, check value.
constexpr std::uint32_t notePayloadFields = 8;
// The fixed part of a summary record's payload before its title: note count, a zero word,
// created, last saved, revision and the title's length byte.
constexpr std::uint32_t summaryPayloadFields = 17;
constexpr int passwordTries = 3;

TVeskDocument& notesDocument(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "Vesk1File");
    VESK_ASSERT("Vesk1File", document.SummaryInfo() != nullptr);
    return document;
}

std::uint8_t checkByte(std::uint32_t check, int shift)
{
    return static_cast<std::uint8_t>((check >> shift) & 0xFF);
}

// Dates before 1970 give negative counts; dates past 2038 do not fit the stored 32 bits and are
// held at its end rather than wrapped into the past.
std::int32_t unixSeconds(TDateTime dateTime)
{
    const std::int64_t seconds = DateTimeToUnix(dateTime);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void writeRecordHeader(TDataStream& data, std::uint16_t type, std::uint32_t length)
{
    data.WriteWord(Vesk1RecordMark);
    data.WriteWord(type);
    data.WriteInteger(static_cast<std::int32_t>(length));
}

class Vesk1Reader {
public:
    Vesk1Reader(TVesk1Template& format, TDocIOContext& context)
        : format_(format)
        , document_(notesDocument(context))
        , progress_(context.Progress)
        , data_(*context.Stream)
    {
    }

    void read()
    {
        if (data_.ReadWord() != Vesk1Signature)
            throw EFileFormat("Incorrect file format");
        if (data_.ReadWord() != Vesk1Kind)
            throw EFileFormat("Not a Vesk file");
        if (data_.ReadWord() >= 6)
            throw EFileFormat("Newer version required");
        for (;;) {
            if (data_.ReadWord() != Vesk1RecordMark)
                throw ECorruptFile("Bad record header");
            const std::uint16_t type = data_.ReadWord();
            const auto length = static_cast<std::uint32_t>(data_.ReadInteger());
            switch (type) {
            case v1End:
                document_.SetTemplate(&format_);
                return;
            case v1Options:
                readOptions(length);
                break;
            case v1Note:
                readNote(length);
                break;
            case v1Summary:
                readSummary(length);
                break;
            default:
                data_.Skip(length);
                break;
            }
        }
    }

private:
    void askPassword()
    {
        std::optional<std::string> password = prompts().password(cp1252::fromUtf8(document_.Title()));
        if (!password || password->empty())
            throw EBadPassword("Password required to access this file");
        document_.SetPassword(*password);
    }

    void readOptions(std::uint32_t length)
    {
        const std::uint16_t count = data_.ReadWord();
        // A file of no notes cannot come from a writer, which always stores the root; read it
        // rather than fail on a progress range of 0.
        if (progress_)
            progress_->SetLimit(std::max<std::int32_t>(count, 1));
        const std::uint8_t damaged = data_.ReadByte();
        const std::uint8_t cipher = data_.ReadByte();
        if (damaged != 0)
            throw ECorruptFile("File may be corrupted");
        if (cipher != v1NoCipher) {
            document_.SetEncrypted(true);
            if (cipher == v1LegacyCipher)
                schedule_ = TKeySchedule::Legacy;
            if (document_.Password().empty())
                askPassword();
        }
        if (length > 4)
            data_.Skip(length - 4);
    }

    void readNote(std::uint32_t length)
    {
        const std::uint16_t titleLength = data_.ReadWord();
        const std::uint16_t textLength = data_.ReadWord();
        const auto check = static_cast<std::uint32_t>(data_.ReadInteger());
        const bool encrypted = document_.Encrypted();
        const std::uint32_t expected
            = notePayloadFields + titleLength + textLength + (encrypted ? Vesk1CipherHeaderSize : 0);
        // Some writers counted the record without its eight bytes of fields.
        if (length != expected && length != expected - notePayloadFields)
            throw EDocView("Corrupt note?");

        // Every note record restarts the cipher, so each note deciphers on its own.
        TZCipher cipher(schedule_);
        if (encrypted) {
            std::array<std::uint8_t, Vesk1CipherHeaderSize> stored {};
            data_.ReadBuffer(stored.data(), stored.size());
            // The first note tells a mistyped password; it is asked for again there, up to three
            // tries in all. A later note that fails its check is damaged, not mistyped.
            for (int tries = 1;; ++tries) {
                std::array<std::uint8_t, Vesk1CipherHeaderSize> header = stored;
                cipher.InitKeys(CompatiblePassword(document_.Password()));
                cipher.DecodeBuffer(header.data(), header.size());
                if (header[10] == checkByte(check, 16) && header[11] == checkByte(check, 24))
                    break;
                if (passwordConfirmed_ || tries == passwordTries)
                    throw EBadPassword("Invalid password");
                askPassword();
            }
            passwordConfirmed_ = true;
        }
        std::string title(titleLength, '\0');
        data_.ReadBuffer(title.data(), title.size());
        std::string text(textLength, '\0');
        data_.ReadBuffer(text.data(), text.size());
        if (encrypted) {
            cipher.DecodeBuffer(title.data(), static_cast<std::int64_t>(title.size()));
            cipher.DecodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
        }

        // Taken as stored, as the native format takes its titles; only the length a note record
        // can hold is enforced.
        if (title.size() > MaxTitleLength)
            title.resize(MaxTitleLength);
        auto note = std::make_unique<TNote>(std::move(title));
        note->SetText(std::move(text));
        const TDateTime created = document_.SummaryInfo()->Created();
        note->SetCreated(created);
        note->SetModified(created);
        document_.AddNote(std::move(note));
        AdvanceProgress(progress_);
    }

    void readSummary(std::uint32_t length)
    {
        data_.ReadWord();
        data_.ReadWord();
        const std::int32_t created = data_.ReadInteger();
        const std::int32_t lastSaved = data_.ReadInteger();
        const std::int32_t revision = data_.ReadInteger();
        std::string title;
        data_.ReadString(title);
        TSummaryInformation& summary = *document_.SummaryInfo();
        summary.SetCreated(UnixToDateTime(created));
        summary.SetLastSaved(UnixToDateTime(lastSaved));
        summary.SetRevNumber(revision);
        summary.SetTitle(title);
        // A longer record keeps the framing: what follows its fields is skipped, not read as the
        // next record's header.
        const std::uint32_t used = summaryPayloadFields + static_cast<std::uint32_t>(title.size());
        if (length > used)
            data_.Skip(length - used);
    }

    TVesk1Template& format_;
    TVeskDocument& document_;
    TKProgress* progress_;
    TDataStream data_;
    // Set once a note has deciphered under the password.
    bool passwordConfirmed_ = false;
    // Chosen by the options record's cipher kind.
    TKeySchedule schedule_ = TKeySchedule::Standard;
};

} // namespace

TVesk1Template::TVesk1Template()
    : TKDocTemplate("Vesk1", "Vesk 1.x Files", "*.vesk", "vesk", 0, tfImport | tfExport)
{
}

bool TVesk1Template::CanRead(TStream& stream)
{
    std::uint8_t bytes[2] = {};
    if (stream.ReadUpTo(bytes, sizeof bytes) != sizeof bytes)
        return false;
    return (bytes[0] | bytes[1] << 8) == Vesk1Signature;
}

void TVesk1Template::Read(TDocIOContext& context)
{
    if (context.Progress) {
        context.Progress->SetTitle("Loading...");
        context.Progress->Start();
    }
    Vesk1Reader(*this, context).read();
    if (context.Progress)
        context.Progress->Finish();
}

void TVesk1Template::Write(TDocIOContext& context)
{
    TVeskDocument& document = notesDocument(context);
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Saving...");
        progress->Start();
    }

    const bool encrypted = document.Encrypted();
    // Before the first byte: a password this cipher cannot take leaves the target untouched.
    const std::string key = encrypted ? CompatiblePassword(document.Password()) : std::string();
    TDataStream data(*context.Stream);
    data.WriteWord(Vesk1Signature);
    data.WriteWord(Vesk1Kind);
    data.WriteWord(Vesk1Version);

    std::vector<TNote*> notes = document.AllNotes();
    const auto count = static_cast<std::uint16_t>(std::min(notes.size(), Vesk1MaxNotes));
    if (progress)
        progress->SetLimit(count);

    writeRecordHeader(data, v1Options, 4);
    data.WriteWord(count);
    data.WriteByte(0);
    data.WriteByte(encrypted ? v1StandardCipher : v1NoCipher);

    const TSummaryInformation& summary = *document.SummaryInfo();
    // A summary read from a native file may carry a longer title than the record's one byte can.
    const std::string summaryTitle = summary.Title().substr(0, Vesk1MaxTitle);
    writeRecordHeader(
        data, v1Summary, summaryPayloadFields + static_cast<std::uint32_t>(summaryTitle.size()));
    data.WriteWord(count);
    data.WriteWord(0);
    data.WriteInteger(unixSeconds(summary.Created()));
    data.WriteInteger(unixSeconds(summary.LastSaved()));
    data.WriteInteger(summary.RevNumber());
    data.WriteString(summaryTitle);

    std::mt19937 random { std::random_device {}() };
    for (std::size_t i = 0; i < count; ++i) {
        const TNote& note = *notes[i];
        std::string title = note.GetPath().substr(0, Vesk1MaxTitle);
        std::string text = TVHelper::Helper().RtfToText(note.Text()).substr(0, Vesk1MaxText);
        std::uint32_t check = UpdateCRC32(0xFFFFFFFF, title.data(), title.size());
        check = ~UpdateCRC32(check, text.data(), text.size());

        const auto length = static_cast<std::uint32_t>(
            notePayloadFields + title.size() + text.size() + (encrypted ? Vesk1CipherHeaderSize : 0));
        writeRecordHeader(data, v1Note, length);
        data.WriteWord(static_cast<std::uint16_t>(title.size()));
        data.WriteWord(static_cast<std::uint16_t>(text.size()));
        data.WriteInteger(static_cast<std::int32_t>(check));
        if (encrypted) {
            std::array<std::uint8_t, Vesk1CipherHeaderSize> header {};
            for (int b = 0; b < 10; ++b)
                header[b] = static_cast<std::uint8_t>(random());
            header[10] = checkByte(check, 16);
            header[11] = checkByte(check, 24);
            TZCipher cipher(key);
            cipher.EncodeBuffer(header.data(), header.size());
            cipher.EncodeBuffer(title.data(), static_cast<std::int64_t>(title.size()));
            cipher.EncodeBuffer(text.data(), static_cast<std::int64_t>(text.size()));
            data.WriteBuffer(header.data(), header.size());
        }
        data.WriteBuffer(title.data(), title.size());
        data.WriteBuffer(text.data(), text.size());
        AdvanceProgress(progress);
    }

    writeRecordHeader(data, v1End, 0);
    if (progress)
        progress->Finish();
}

} // namespace vesk
