/*
 * Text helpers that work on Windows-1252 text with CR LF line ends: TVHelper turns note bodies
 * that start with the RTF signature into plain text, and the free functions map a document font to
 * a character format, count and rejoin lines, group digits, read whole files and escape
 * ampersands. RtfToUtf8Text is the only function here that writes to the shared Editor; RtfToText
 * reads through RtfReader.
 */
#include "core/VUtility.h"

#include "core/Prompts.h"
#include "richtext/RtfReader.h"
#include "storage/Stream.h"
#include "util/BaseUtil.h"
#include "util/Cp1252.h"

namespace vesk {

namespace {

// Only this exact prefix marks a body as RTF, so a body with blanks before it, or in another case,
// is taken as plain text.
constexpr std::string_view kRtfSignature = "{\\rtf1";

} // namespace

TVHelper& TVHelper::Helper()
{
    static TVHelper helper;
    return helper;
}

bool TVHelper::IsRtfBody(std::string_view text)
{
    return text.starts_with(kRtfSignature);
}

std::string TVHelper::RtfToText(const std::string& text)
{
    if (!IsRtfBody(text))
        return text;
    return RtfReader::readPlainText(text, RichEditModel::kMaxTextLength);
}

std::string TVHelper::RtfToUtf8Text(const std::string& text)
{
    if (!text.starts_with(kRtfSignature))
        return cp1252::toUtf8(text);
    Editor.SetRTF(text);
    return Editor.GetPlainTextUtf8();
}

CharFormat FontToCharFormat(const TVFont& font)
{
    CharFormat format;
    format.face = cp1252::toUtf8(font.Name);
    // Points become half points, so a size of 8 becomes 16.
    format.halfPoints = font.Size * 2;
    format.bold = font.Has(fsBold);
    format.italic = font.Has(fsItalic);
    format.underline = font.Has(fsUnderline);
    format.strikeOut = font.Has(fsStrikeOut);
    // A plain colour 0x00BBGGRR is split low byte first, so 0x00336699 gives red 0x99, green 0x66
    // and blue 0x33; a system colour leaves the format's colour unset.
    if (!IsSystemColor(font.Color)) {
        format.colour = TextColour::Rgb(static_cast<std::uint8_t>(font.Color & 0xFF),
            static_cast<std::uint8_t>((font.Color >> 8) & 0xFF),
            static_cast<std::uint8_t>((font.Color >> 16) & 0xFF));
    }
    return format;
}

TTextCounts CountText(const std::string& text)
{
    TTextCounts counts;
    // Counts bytes, so each CR LF adds two: "ab cd\r\n\r\nx" has 10 characters, 3 words and 2
    // lines, because the empty middle line is not counted.
    counts.Characters = static_cast<int>(text.size());
    bool inWord = false;
    bool lineHasText = false;
    for (char c : text) {
        if (c == '\r') {
            if (lineHasText)
                ++counts.Lines;
            lineHasText = false;
        }
        if (IsWhite(c)) {
            inWord = false;
            continue;
        }
        lineHasText = true;
        if (!inWord)
            ++counts.Words;
        inWord = true;
    }
    if (lineHasText)
        ++counts.Lines;
    return counts;
}

std::string FormatThousands(std::int64_t n)
{
    return FormatThousands(n, FormatSettings().ThousandSeparator);
}

std::string FormatThousands(std::int64_t n, const std::string& separator)
{
    // The digits come from to_string rather than from negating n, so INT64_MIN also works; with
    // "," as separator, "-1234567" gets separators before digits 2 and 5 and becomes "-1,234,567".
    const std::string digits = std::to_string(n);
    const std::size_t first = n < 0 ? 1 : 0;
    std::string out = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

void FillText(std::string& text)
{
    std::size_t p = 0;
    for (;;) {
        std::size_t cr = text.find("\r\n", p);
        if (cr == std::string::npos || cr + 2 == text.size())
            return;
        const char next = text[cr + 2];
        if (IsWhite(next)) {
            if (next == '\r') {
                // An empty line follows: drop this break and keep the empty line's as the
                // one break between the paragraphs.
                text.erase(cr, 2);
                // Skipping the kept break means "a\r\n\r\nb" ends as "a\r\nb", with b still on its
                // own line.
                p = cr + 2;
            } else {
                p = cr + 3;
            }
        } else {
            text[cr] = ' ';
            text.erase(cr + 1, 1);
            p = cr + 1;
        }
    }
}

std::string LoadTextFile(const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::OpenRead);
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    file.ReadBuffer(text.data(), text.size());
    return text;
}

void NotYetImplemented()
{
    prompts().message(MessageKind::Information, "Feature Not Yet Implemented", "");
}

std::string DoubleAmpersands(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

} // namespace vesk
