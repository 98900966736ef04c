/*
 * Keeps a RichText together with a selection, a typing format, a default format and a modified
 * flag. Text passes in and out through RtfReader, RtfWriter and the Windows-1252 conversions.
 * Every change of content or selection ends in caretMoved, directly or through SetSelection, so
 * the typing format is read again from the content at the new caret. Insertions take their room as
 * kMaxTextLength minus the content outside the selection, since the selection is what they
 * replace.
 */
#include "richtext/RichEditModel.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <optional>

namespace vesk {

namespace {

// Plain text as the control takes it; nothing when it holds more than room positions. Each
// byte but NUL takes at least one position, so a text with more is refused before it is built.
std::optional<RichText> plainText(
    std::string_view text, const CharFormat& format, const ParaFormat& para, std::size_t room)
{
    // Non-NUL bytes give a lower bound on positions, so "a\0b" counts 2 and too long a text is
    // refused before it is built. The built text is checked again because it may take more
    // positions than bytes.
    const auto bytes = static_cast<std::size_t>(text.size() - std::count(text.begin(), text.end(), '\0'));
    if (bytes > room)
        return std::nullopt;
    RichText result(format, para);
    result.insertText(0, cp1252::toUtf32(text), format);
    if (result.length() > room)
        return std::nullopt;
    return result;
}

} // namespace

// default_ is declared before typing_ and content_, so it is already constructed when they copy
// it.
RichEditModel::RichEditModel()
    : typing_(default_)
    , content_(default_)
{
}

void RichEditModel::Reset(const CharFormat& font)
{
    content_ = RichText(font);
    default_ = font;
    typing_ = font;
    selStart_ = 0;
    selLength_ = 0;
    modified_ = false;
}

void RichEditModel::Clear()
{
    content_ = RichText(default_);
    typing_ = default_;
    selStart_ = 0;
    selLength_ = 0;
    modified_ = false;
}

std::string RichEditModel::GetRTF() const
{
    return RtfWriter::write(content_);
}

void RichEditModel::SetRTF(std::string_view text)
{
    if (RtfReader::isRtf(text)) {
        content_ = RtfReader::read(text, default_, kMaxTextLength).text;
    } else {
        RichText plain(default_);
        plain.insertText(0, cp1252::toUtf32(text.substr(0, kMaxTextLength)), default_);
        content_ = plain.length() > kMaxTextLength ? plain.copy(0, kMaxTextLength) : std::move(plain);
    }
    selStart_ = 0;
    selLength_ = 0;
    modified_ = false;
    caretMoved();
}

std::string RichEditModel::GetPlainText() const
{
    return content_.ansiText();
}

std::string RichEditModel::GetPlainTextUtf8() const
{
    return content_.utf8Text();
}

void RichEditModel::ImportText(std::string_view text)
{
    // The reader takes any RTF as far as it goes, so the one way left to fail is size; and a
    // text too long as RTF is no shorter as plain text, so there is no second try.
    const std::size_t room = kMaxTextLength - (content_.length() - selLength_);
    std::optional<RichText> incoming;
    if (RtfReader::isRtf(text)) {
        RtfReadResult read = RtfReader::read(text, typing_, room);
        // A truncated read is refused rather than kept in part; the throw comes before
        // replaceSelection, so content and selection stay unchanged.
        if (!read.truncated)
            incoming = std::move(read.text);
    } else {
        incoming = plainText(text, typing_, ParagraphFormat(), room);
    }
    if (!incoming)
        throw EOutOfResources("Failed to import text to RichEdit");
    replaceSelection(*incoming);
}

void RichEditModel::CaretToEnd()
{
    SetSelection(content_.length(), 0);
}

void RichEditModel::SetSelection(std::size_t start, std::size_t length)
{
    const std::size_t total = content_.length();
    start = std::min(start, total);
    // Comparing length with total - start avoids the overflow start + length would give for a huge
    // length, so SetSelection(0, SIZE_MAX) ends at total.
    const std::size_t end = content_.snap(length > total - start ? total : start + length, true);
    selStart_ = content_.snap(start, false);
    selLength_ = end - selStart_;
    caretMoved();
}

void RichEditModel::SelectAll()
{
    SetSelection(0, content_.length());
}

std::string RichEditModel::SelText() const
{
    return cp1252::fromUtf32(content_.text(selStart_, selLength_));
}

void RichEditModel::SetSelText(std::string_view text)
{
    const std::size_t room = kMaxTextLength - (content_.length() - selLength_);
    RichText piece(typing_, ParagraphFormat());
    // The bytes are cut to room first, then the piece is cut again in positions.
    piece.insertText(0, cp1252::toUtf32(text.substr(0, room)), typing_);
    replaceSelection(piece.length() > room ? piece.copy(0, room) : piece);
}

void RichEditModel::SetDefaultAttributes(const CharFormat& format)
{
    default_ = format;
    // Existing content keeps its formats; only empty content is rebuilt in the new default.
    if (content_.empty()) {
        content_ = RichText(format, ParagraphFormat());
        typing_ = format;
    }
}

CharFormat RichEditModel::SelAttributes() const
{
    // Reads at selStart_ + 1, one past the position caretMoved reads for the typing format.
    return selLength_ == 0 ? typing_ : content_.charFormatAt(selStart_ + 1);
}

void RichEditModel::SetSelAttributes(const CharFormat& format, unsigned mask)
{
    // With nothing selected only the typing format changes, and the modified flag stays as it was.
    if (selLength_ == 0) {
        applyCharFormat(typing_, format, mask);
        return;
    }
    content_.setCharFormat(selStart_, selLength_, format, mask);
    modified_ = true;
}

ParaFormat RichEditModel::ParagraphFormat() const
{
    return content_.paragraphs()[content_.locate(selStart_).paragraph].format;
}

void RichEditModel::SetParagraphFormat(const ParaFormat& format)
{
    content_.setParaFormat(selStart_, selLength_, format);
    modified_ = true;
}

std::string RichEditModel::Line(std::size_t index) const
{
    if (index >= LineCount())
        throw ERangeError("Line index out of bounds");
    const std::size_t start = content_.position(RichText::Location { index, 0 });
    return cp1252::fromUtf32(content_.text(start, content_.paragraphs()[index].length()));
}

void RichEditModel::DeleteLine(std::size_t index)
{
    if (index >= LineCount())
        throw ERangeError("Line index out of bounds");
    const std::size_t start = content_.position(RichText::Location { index, 0 });
    const std::size_t length = content_.paragraphs()[index].length();
    std::size_t at = start;
    if (index + 1 < LineCount()) {
        content_.erase(start, length + RichText::kBreakLength);
    } else if (index > 0) {
        at = start - RichText::kBreakLength;
        content_.erase(at, length + RichText::kBreakLength);
    } else {
        content_.erase(start, length);
    }
    modified_ = true;
    SetSelection(at, 0);
}

void RichEditModel::SetContent(RichText content)
{
    content_ = std::move(content);
    // Setting the selection again clamps it to the new content and refreshes the typing format.
    SetSelection(selStart_, selLength_);
}

void RichEditModel::replaceSelection(const RichText& text)
{
    content_.erase(selStart_, selLength_);
    // The position insert returns becomes the caret.
    selStart_ = content_.insert(selStart_, text);
    selLength_ = 0;
    modified_ = true;
    caretMoved();
}

void RichEditModel::caretMoved()
{
    typing_ = content_.charFormatAt(selStart_);
}

} // namespace vesk
