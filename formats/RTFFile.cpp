/*
 * Exports the whole note tree as one RTF document, and recognises RTF files by their opening bytes
 * while refusing to load them.
 */
#include "formats/RTFFile.h"

#include "core/DocView.h"
#include "core/VUtility.h"
#include "formats/ClipFormats.h"
#include "formats/NoteRtf.h"
#include "storage/Stream.h"
#include "util/Exceptions.h"

#include <string_view>

namespace vesk {

TRTFTemplate::TRTFTemplate()
    : TKDocTemplate("RTF", "Rich Text Files", "*.rtf", "rtf", cfRichText, tfExport)
{
}

bool TRTFTemplate::CanRead(TStream& stream)
{
    constexpr std::string_view signature = "{\\rtf1";
    // The buffer is exactly as long as the signature, so a stream shorter than six bytes gives a
    // shorter view that can never compare equal.
    char start[signature.size()];
    return std::string_view(start, stream.ReadUpTo(start, sizeof start)) == signature;
}

void TRTFTemplate::Read(TDocIOContext&)
{
    throw EInvalidOperation("RTF Load not supported");
}

void TRTFTemplate::Write(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "RTFFile");
    TNoteRtfWriter writer(FontToCharFormat(document.TextFont()));
    writer.WriteNoteRtf(document.Root());
    // The RTF is built wholly in memory, then written to the stream in one call.
    const std::string rtf = writer.Rtf();
    context.Stream->WriteBuffer(rtf.data(), rtf.size());
}

} // namespace vesk
