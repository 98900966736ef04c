/*
 * Converts a note and its subtree to and from the byte block of each clipboard format, going
 * through an in-memory stream in both directions. The format number picks the writer or reader,
 * and any unknown number raises EConvertError.
 */
#include "formats/VClipboard.h"

#include "core/VeskData.h"
#include "formats/ClipFormats.h"
#include "formats/NoteRtf.h"
#include "storage/DataStream.h"
#include "storage/KMemoryStream.h"
#include "native/NoteRecords.h"
#include "util/Exceptions.h"

namespace vesk {

namespace {

constexpr const char* kUnsupportedFormat = "Unsupported clipboard format";

} // namespace

std::vector<std::byte> NoteToHandle(
    TNote& note, std::uint16_t format, const TVFont& textFont, const TTextOptions& textOptions)
{
    TKMemoryStream stream;
    switch (format) {
    case cfVeskNote: {
        TDataStream data(stream);
        SaveNote(data, note);
        break;
    }
    case cfRichText:
        NoteToRtf(stream, note, textFont);
        break;
    case cfText: {
        WriteNoteText(stream, note, textOptions);
        // The 0 byte ends the text block; ReadTextBlock stops at it when the block is read back.
        const char end = '\0';
        stream.WriteBuffer(&end, 1);
        break;
    }
    default:
        throw EConvertError(kUnsupportedFormat);
    }
    // The bytes written to the stream become the returned block.
    return stream.DetachHandle();
}

std::unique_ptr<TNote> NoteFromHandle(
    std::span<const std::byte> block, std::uint16_t format, const TVFont& textFont)
{
    TKMemoryStream stream;
    stream.AttachHandle(block);
    switch (format) {
    case cfVeskNote: {
        TDataStream data(stream);
        return ReadNote(data);
    }
    case cfRichText: {
        auto note = std::make_unique<TNote>();
        RtfToNote(stream, *note, textFont);
        return note;
    }
    case cfText: {
        auto note = std::make_unique<TNote>();
        ReadNoteText(stream, *note);
        return note;
    }
    default:
        throw EConvertError(kUnsupportedFormat);
    }
}

} // namespace vesk
