/*
 * Encodes and decodes the summary-information property set byte by byte. SectionWriter collects
 * each property as its type code and payload, then lays out the section's size, count, id/offset
 * table and 4-byte-padded values. WritePropertySet puts the fixed header in front of that section.
 * ReadPropertySet walks the table through a TDataStream, seeking to each value, converting it with
 * readValue and passing it to the matching setter. The Load and Save methods add revision
 * counting, edit-time accounting and the resetting of Modified, in an order that matters because
 * several setters set Modified.
 */
#include "storage/OlePropSet.h"

#include "storage/DataStream.h"
#include "storage/OleStreams.h"
#include "util/Exceptions.h"
#include "util/Variant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace vesk {

namespace {

// {F29F85E0-4FF9-1068-AB91-08002B27B3D9} in its stored byte order.
constexpr std::array<std::uint8_t, 16> kSummaryFormatId
    = { 0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10, 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9 };

// Written through putU16, this becomes the bytes FE FF.
constexpr std::uint16_t kByteOrderMark = 0xFFFE;
// Low word: the Windows version number of the writer (10.0); high word 2: written on Windows.
constexpr std::uint32_t kSystemVersion = 0x0002000A;
// The fixed header takes 28 bytes: 2 for the byte order, 2 for the format, 4 for the version, 16
// for the class id and 4 for the section count. One 20-byte entry of format id and offset follows,
// so the section starts at byte 48.
constexpr std::uint32_t kSectionOffset = 28 + 20;

constexpr std::int16_t kAnsiCodePage = 1252;
constexpr std::int32_t kSystemDefaultLocale = 1024;

// The type codes stored in front of each value; readValue accepts only these six.
constexpr std::uint32_t vtI2 = 2;
constexpr std::uint32_t vtI4 = 3;
constexpr std::uint32_t vtUI2 = 18;
constexpr std::uint32_t vtUI4 = 19;
constexpr std::uint32_t vtLpstr = 30;
constexpr std::uint32_t vtFiletime = 64;

// Property ids as they appear in the section table. An id of 0 is skipped when reading.
constexpr std::uint32_t pidCodePage = 1;
constexpr std::uint32_t pidTitle = 2;
constexpr std::uint32_t pidSubject = 3;
constexpr std::uint32_t pidAuthor = 4;
constexpr std::uint32_t pidKeywords = 5;
constexpr std::uint32_t pidComments = 6;
constexpr std::uint32_t pidTemplate = 7;
constexpr std::uint32_t pidLastAuthor = 8;
constexpr std::uint32_t pidRevNumber = 9;
constexpr std::uint32_t pidEditTime = 10;
constexpr std::uint32_t pidLastPrinted = 11;
constexpr std::uint32_t pidCreated = 12;
constexpr std::uint32_t pidLastSaved = 13;
constexpr std::uint32_t pidPageCount = 14;
constexpr std::uint32_t pidWordCount = 15;
constexpr std::uint32_t pidCharCount = 16;
constexpr std::uint32_t pidAppName = 18;
constexpr std::uint32_t pidSecurity = 19;
constexpr std::uint32_t pidLocale = 0x80000000;

// Least significant byte first, the same order TDataStream uses: 0xFFFE gives FE FF.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    putU16(out, static_cast<std::uint16_t>(value));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

// One section: the properties in the order they are added, each value padded to a multiple of 4
// of its position in the section.
class SectionWriter {
public:
    void SmallInt(std::uint32_t id, std::int16_t value)
    {
        auto& bytes = begin(id, vtI2);
        putU16(bytes, static_cast<std::uint16_t>(value));
    }

    void Integer(std::uint32_t id, std::int32_t value)
    {
        auto& bytes = begin(id, vtI4);
        putU32(bytes, static_cast<std::uint32_t>(value));
    }

    void Text(std::uint32_t id, const std::string& value)
    {
        // The stored count is size + 1 to include the terminating 0, and it must fit in 32 bits.
        if (value.size() >= 0xFFFFFFFFu)
            throw EWriteError("Stream write error");
        auto& bytes = begin(id, vtLpstr);
        putU32(bytes, static_cast<std::uint32_t>(value.size() + 1));
        bytes.insert(bytes.end(), value.begin(), value.end());
        bytes.push_back(0);
    }

    void FileTime(std::uint32_t id, std::int64_t value)
    {
        auto& bytes = begin(id, vtFiletime);
        // The low half comes first, then the high half, as ReadFileTime expects.
        putU32(bytes, static_cast<std::uint32_t>(value));
        putU32(bytes, static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
    }

    std::vector<std::uint8_t> Bytes() const
    {
        const auto count = static_cast<std::uint32_t>(values_.size());
        // The section begins with its size and count (8 bytes), followed by one 8-byte id/offset
        // pair per property. Values therefore start at 8 + 8 * count; with 2 properties, at 24.
        std::uint32_t offset = 8 + 8 * count;
        std::vector<std::uint32_t> offsets;
        for (const auto& value : values_) {
            offsets.push_back(offset);
            // Once the loop ends, offset is the size of the whole section.
            offset += padded(value.bytes.size());
        }
        std::vector<std::uint8_t> out;
        out.reserve(offset);
        putU32(out, offset);
        putU32(out, count);
        for (std::size_t i = 0; i < values_.size(); ++i) {
            putU32(out, values_[i].id);
            putU32(out, offsets[i]);
        }
        for (const auto& value : values_) {
            out.insert(out.end(), value.bytes.begin(), value.bytes.end());
            // Pads each value with zero bytes up to its padded size, so the next value starts at
            // the offset recorded for it.
            out.resize(out.size() + padded(value.bytes.size()) - value.bytes.size(), 0);
        }
        return out;
    }

private:
    struct Value {
        std::uint32_t id;
        std::vector<std::uint8_t> bytes; // type and payload
    };

    static std::uint32_t padded(std::size_t size)
    {
        // Rounds up to a multiple of 4: 6 becomes 8, and 8 stays 8. A text "2" takes 4 + 4 + 2 =
        // 10 bytes and is padded to 12.
        return static_cast<std::uint32_t>((size + 3) & ~std::size_t { 3 });
    }

    std::vector<std::uint8_t>& begin(std::uint32_t id, std::uint32_t type)
    {
        // Every call appends a new entry, so adding an id twice gives two table entries.
        values_.push_back({ id, {} });
        putU32(values_.back().bytes, type);
        return values_.back().bytes;
    }

    std::vector<Value> values_;
};

std::uint32_t readU32(TDataStream& data)
{
    // Reinterprets the signed read as unsigned, so FF FF FF FF gives 0xFFFFFFFF.
    return static_cast<std::uint32_t>(data.ReadInteger());
}

// The value of one property, of the kind its type gives, as the platform's variant support
// would hold it before the field's setter converts it.
TVariant readValue(TDataStream& data, std::uint32_t id)
{
    const std::uint32_t type = readU32(data);
    switch (type) {
    case vtI2:
        return TVariant::Smallint(static_cast<std::int16_t>(data.ReadWord()));
    case vtUI2:
        // The unsigned word is widened into an Integer, so 65535 stays 65535 instead of becoming
        // -1 as a Smallint would.
        return TVariant::Integer(data.ReadWord());
    case vtI4:
    case vtUI4:
        return TVariant::Integer(data.ReadInteger());
    case vtLpstr: {
        std::string text;
        data.ReadPChar(text);
        // Word counts the zero bytes that pad a text to 4 bytes into its length ("2" as
        // 32 00 00 00), so the text ends at its first zero byte, as the platform's text
        // functions see it.
        text.resize(std::min(text.size(), text.find('\0')));
        return TVariant::String(std::move(text));
    }
    case vtFiletime: {
        std::int64_t fileTime = 0;
        data.ReadFileTime(fileTime);
        // The edit time is stored as a file-time interval, not a point in time, so it becomes
        // seconds rather than a date.
        if (id == pidEditTime)
            return TVariant::Integer(static_cast<std::int32_t>(IntervalToSeconds(fileTime)));
        return TVariant::Date(FileTimeToDateTime(fileTime));
    }
    default:
        throw EReadError("Unsupported property type: " + std::to_string(type));
    }
}

// Wraps around as the 32-bit revision counter of files written by Vesk+ 2.0 does, instead of
// overflowing.
std::int32_t nextRevision(std::int32_t revision)
{
    // Example: 2147483647 is followed by -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(revision) + 1);
}

} // namespace

// created_ is declared before editStart_ and is therefore initialized first, so editStart_ copies
// the time just taken.
TSummaryInformation::TSummaryInformation()
    : created_(Now())
    , editStart_(created_)
{
}

void TSummaryInformation::assignText(std::string& field, const std::string& value)
{
    // An equal value returns here, leaving Modified as it was.
    if (field == value)
        return;
    field = value;
    modified_ = true;
}

void TSummaryInformation::SetRevNumber(std::int32_t value)
{
    if (revNumber_ == value)
        return;
    revNumber_ = value;
    modified_ = true;
}

void TSummaryInformation::SetEditTime(std::int32_t value)
{
    if (editTime_ == value)
        return;
    editTime_ = value;
    modified_ = true;
}

void TSummaryInformation::SetLastPrinted(TDateTime value)
{
    if (lastPrinted_ == value)
        return;
    lastPrinted_ = value;
    modified_ = true;
}

void TSummaryInformation::SetLastSaved(TDateTime value)
{
    if (lastSaved_ == value)
        return;
    lastSaved_ = value;
    modified_ = true;
}

void TSummaryInformation::SetPageCount(std::int32_t value)
{
    pageCount_ = value;
    modified_ = true;
}

void TSummaryInformation::SetWordCount(std::int32_t value)
{
    wordCount_ = value;
    modified_ = true;
}

void TSummaryInformation::SetCharCount(std::int32_t value)
{
    charCount_ = value;
    modified_ = true;
}

void TSummaryInformation::SetSecurity(std::uint8_t value)
{
    // Only the four flag bits are kept: 0xFF becomes 15.
    security_ = value & secAllFlags;
    modified_ = true;
}

void TSummaryInformation::WritePropertySet(TStream& stream) const
{
    SectionWriter section;
    // The code page and locale are always written, although reading ignores them.
    section.SmallInt(pidCodePage, kAnsiCodePage);
    section.Integer(pidLocale, kSystemDefaultLocale);
    const std::pair<std::uint32_t, const std::string*> texts[] = {
        { pidTitle, &title_ },
        { pidSubject, &subject_ },
        { pidAuthor, &author_ },
        { pidKeywords, &keywords_ },
        { pidComments, &comments_ },
        { pidTemplate, &template_ },
        { pidLastAuthor, &lastAuthor_ },
    };
    // Empty texts are left out, whereas RevNumber and AppName below are written even when empty.
    for (const auto& [id, text] : texts)
        if (!text->empty())
            section.Text(id, *text);
    // The revision number is stored as text.
    section.Text(pidRevNumber, std::to_string(revNumber_));
    section.FileTime(pidEditTime, SecondsToInterval(editTime_));
    section.FileTime(pidLastPrinted, DateTimeToFileTime(lastPrinted_));
    section.FileTime(pidCreated, DateTimeToFileTime(created_));
    section.FileTime(pidLastSaved, DateTimeToFileTime(lastSaved_));
    section.Integer(pidPageCount, pageCount_);
    section.Integer(pidWordCount, wordCount_);
    section.Integer(pidCharCount, charCount_);
    section.Text(pidAppName, appName_);
    section.Integer(pidSecurity, security_);

    std::vector<std::uint8_t> bytes;
    putU16(bytes, kByteOrderMark);
    // Format word 0, which ReadPropertySet requires.
    putU16(bytes, 0);
    putU32(bytes, kSystemVersion);
    // The format id is written again as the class id.
    bytes.insert(bytes.end(), kSummaryFormatId.begin(), kSummaryFormatId.end());
    // Exactly one section follows.
    putU32(bytes, 1);
    bytes.insert(bytes.end(), kSummaryFormatId.begin(), kSummaryFormatId.end());
    putU32(bytes, kSectionOffset);
    const std::vector<std::uint8_t> body = section.Bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    // The whole set is built in memory before this single write, so a throw from
    // SectionWriter::Text leaves the stream untouched.
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TSummaryInformation::ReadPropertySet(TStream& stream)
{
    // Every offset is checked by the read that follows the seek: a value placed past the end of
    // the stream fails there with "Stream read error", and a string longer than what is left
    // fails before it can claim the memory.
    TDataStream data(stream);
    // Offsets in the set count from the start of the stream. Seeking the underlying stream
    // directly also moves data, because TDataStream forwards its reads to that stream.
    stream.Seek(0, TSeekOrigin::Beginning);
    const std::uint16_t byteOrder = data.ReadWord();
    const std::uint16_t format = data.ReadWord();
    data.ReadInteger(); // system version
    std::array<std::uint8_t, 16> id {};
    // The class id is read only to move past it and is then overwritten by the format id.
    data.ReadBuffer(id.data(), id.size()); // class id
    const std::uint32_t sectionCount = readU32(data);
    // Only the first section is read; any further sections are ignored.
    if (byteOrder != kByteOrderMark || format != 0 || sectionCount < 1)
        throw EReadError("Invalid property stream");

    data.ReadBuffer(id.data(), id.size());
    // Held as int64 so that section + offset cannot wrap at 32 bits.
    const std::int64_t section = readU32(data);
    if (id != kSummaryFormatId)
        throw EReadError("Invalid SummaryInformation");

    stream.Seek(section, TSeekOrigin::Beginning);
    readU32(data); // size of the section
    const std::uint32_t count = readU32(data);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each entry is sought again because readValue left the position at the previous value.
        // Entry i lies at section + 8 + 8i, so entry 2 is at section + 24.
        stream.Seek(section + 8 + 8 * std::int64_t { i }, TSeekOrigin::Beginning);
        const std::uint32_t property = readU32(data);
        const std::int64_t offset = readU32(data);
        if (property == 0)
            continue;
        stream.Seek(section + offset, TSeekOrigin::Beginning);
        const TVariant value = readValue(data, property);
        switch (property) {
        case pidTitle:
            SetTitle(value.ToString());
            break;
        case pidSubject:
            SetSubject(value.ToString());
            break;
        case pidAuthor:
            SetAuthor(value.ToString());
            break;
        case pidKeywords:
            SetKeywords(value.ToString());
            break;
        case pidComments:
            SetComments(value.ToString());
            break;
        case pidTemplate:
            SetTemplate(value.ToString());
            break;
        case pidLastAuthor:
            SetLastAuthor(value.ToString());
            break;
        case pidRevNumber:
            SetRevNumber(value.ToInteger());
            break;
        case pidEditTime:
            SetEditTime(value.ToInteger());
            break;
        case pidLastPrinted:
            SetLastPrinted(value.ToDouble());
            break;
        case pidCreated:
            SetCreated(value.ToDouble());
            break;
        case pidLastSaved:
            SetLastSaved(value.ToDouble());
            break;
        case pidPageCount:
            SetPageCount(value.ToInteger());
            break;
        case pidWordCount:
            SetWordCount(value.ToInteger());
            break;
        case pidCharCount:
            SetCharCount(value.ToInteger());
            break;
        case pidAppName:
            SetAppName(value.ToString());
            break;
        case pidSecurity:
            // Masked again here, so only the four flag bits of a larger stored value reach
            // SetSecurity.
            SetSecurity(static_cast<std::uint8_t>(value.ToInteger() & secAllFlags));
            break;
        default:
            break; // the code page, the locale, the thumbnail and anything unknown
        }
    }
}

void TSummaryInformation::LoadFromStorage(TKOleStorage& storage)
{
    std::unique_ptr<TKOleStream> stream;
    try {
        stream
            = std::make_unique<TKOleStream>(SummaryStreamName, storage, stgmReadWrite | stgmShareExclusive);
    } catch (const EOleSysError&) {
        // A read-only file refuses write access; reading is all that is needed.
        stream = std::make_unique<TKOleStream>(SummaryStreamName, storage, stgmRead | stgmShareExclusive);
    }
    // If the stream cannot be opened at all, the exception from the read-only attempt propagates
    // and nothing is read.
    LoadFromStream(*stream);
}

void TSummaryInformation::LoadFromStream(TStream& stream)
{
    ReadPropertySet(stream);
    // SetRevNumber sets Modified, so modified_ must be cleared after it, or a freshly loaded
    // summary would look changed. Resetting EditStart keeps time spent before the load out of
    // EditTime.
    SetRevNumber(nextRevision(revNumber_));
    modified_ = false;
    editStart_ = Now();
}

void TSummaryInformation::SaveToStorage(TKOleStorage& storage)
{
    TKOleStream stream(SummaryStreamName, storage, stgmCreate | stgmReadWrite | stgmShareExclusive);
    SaveToStream(stream);
}

void TSummaryInformation::SaveToStream(TStream& stream)
{
    const TDateTime now = Now();
    // Through whole milliseconds, so that the floating-point difference of two date-times does
    // not lose a second to rounding; a clock set back adds nothing.
    const double elapsedMs = std::round((now - editStart_) * 86400000.0);
    // Whole seconds only: 1999 ms counts as 1 second, and a negative difference counts as 0.
    const auto elapsedSeconds = static_cast<std::int64_t>(std::max(0.0, elapsedMs) / 1000.0);
    // EditTime is updated before writing, so the stored value includes the stretch that ends now.
    SetEditTime(static_cast<std::int32_t>(editTime_ + elapsedSeconds));
    // Restarting the stretch here means the next save counts only the time after this one.
    editStart_ = now;
    WritePropertySet(stream);
    // The revision is counted up after writing, so the file stores the number that was in memory
    // before the save.
    SetRevNumber(nextRevision(revNumber_));
    // Cleared after SetRevNumber, which would otherwise leave Modified set.
    modified_ = false;
}

} // namespace vesk
