#include "formats/NoteRtf.h"

#include "core/VFont.h"
#include "core/VUtility.h"
#include "core/VeskData.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "storage/Stream.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace vesk {

namespace {

constexpr const char* kImportFailed = "Failed to import text to RichEdit";

// Plain text as rich text in one format, or an error when the editor could not hold it. Each
// byte but NUL takes at least one position, so a text with more is refused before it is built.
RichText plainRichText(std::string_view text, const CharFormat& format)
{
    const auto bytes = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
    if (bytes > RichEditModel::kMaxTextLength)
        throw EOutOfResources(kImportFailed);
    RichText result(format);
    result.insertText(0, cp1252::toUtf32(text), format);
    if (result.length() > RichEditModel::kMaxTextLength)
        throw EOutOfResources(kImportFailed);
    return result;
}

// RTF as the editor would take it, or plain text when it is not RTF.
RichText richTextOf(std::string_view text, const CharFormat& format)
{
    if (!RtfReader::isRtf(text))
        return plainRichText(text, format);
    RtfReadResult read = RtfReader::read(text, format, RichEditModel::kMaxTextLength);
    if (read.truncated)
        throw EOutOfResources(kImportFailed);
    return std::move(read.text);
}

void append(std::vector<Paragraph>& paragraphs, RichText text)
{
    std::vector<Paragraph> added = std::move(text).takeParagraphs();
    paragraphs.insert(
        paragraphs.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

std::string readAll(TStream& stream)
{
    std::string data;
    char chunk[64 * 1024];
    for (std::size_t count; (count = stream.Read(chunk, sizeof chunk)) != 0;)
        data.append(chunk, count);
    return data;
}

} // namespace

CharFormat HeadingFormat()
{
    CharFormat format;
    format.face = "Arial";
    format.halfPoints = 32;
    format.bold = true;
    format.underline = true;
    return format;
}

TNoteRtfWriter::TNoteRtfWriter(const CharFormat& bodyFormat)
    : bodyFormat_(bodyFormat)
{
}

void TNoteRtfWriter::WriteNoteRtf(const TNote& note)
{
    ForSubtree(note, [this](const TNote& each) { appendNote(each); });
}

std::string TNoteRtfWriter::Rtf()
{
    // Every note ends with a line break, so an empty line follows the last one.
    paragraphs_.push_back(Paragraph { ParaFormat {}, bodyFormat_, {} });
    return RtfWriter::write(RichText::fromParagraphs(std::exchange(paragraphs_, {})));
}

void TNoteRtfWriter::appendNote(const TNote& note)
{
    // A title is one line, but one read from a file may hold line feeds; each part becomes a
    // heading line of its own rather than breaking the rich text.
    const CharFormat heading = HeadingFormat();
    RichText title(heading);
    title.insertText(0, cp1252::toUtf32(note.Title()), heading);
    append(paragraphs_, std::move(title));
    appendBody(note.Text());
}

void TNoteRtfWriter::appendBody(const std::string& body)
{
    // Body text that names no format of its own is shown in the text font, not in the heading
    // style of the line above it.
    append(paragraphs_, richTextOf(body, bodyFormat_));
}

void NoteToRtf(TStream& stream, const TNote& note, const TVFont& textFont)
{
    TNoteRtfWriter writer(FontToCharFormat(textFont));
    writer.WriteNoteRtf(note);
    const std::string rtf = writer.Rtf();
    stream.WriteBuffer(rtf.data(), rtf.size());
}

void RtfToNote(TStream& stream, TNote& note, const TVFont& textFont)
{
    const CharFormat font = FontToCharFormat(textFont);
    std::string data = readAll(stream);
    // A clipboard block may run on past its text; plain text ends at its 0 byte, while RTF, which
    // may carry binary data, ends with its outer group.
    if (!RtfReader::isRtf(data))
        data.resize(std::min(data.find('\0'), data.size()));
    RichEditModel control;
    control.Reset(font);
    control.SetContent(richTextOf(data, font));
    note.SetTitle(control.Line(0));
    control.DeleteLine(0);
    note.SetText(control.GetRTF());
}

} // namespace vesk
