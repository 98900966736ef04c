#include "core/VUtility.h"

#include "core/Prompts.h"
#include "storage/Stream.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace vesk {

namespace {

constexpr std::string_view kRtfSignature = "{\\rtf1";

bool isWhite(char c)
{
    return c == 8 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

// The thousands separator of the user's numeric locale, as Windows-1252. Narrow and thin spaces
// have no byte there; the no-break space stands in for them.
std::string localeThousandSeparator()
{
    locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale)
        return {};
    std::string separator = nl_langinfo_l(THOUSEP, locale);
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    if (!utf8)
        return separator;
    for (const char* thinSpace : { "\u202F", "\u2009" }) {
        for (auto at = separator.find(thinSpace); at != std::string::npos; at = separator.find(thinSpace))
            separator.replace(at, std::strlen(thinSpace), "\u00A0");
    }
    return cp1252::fromUtf8(separator);
}

} // namespace

TVHelper& TVHelper::Helper()
{
    static TVHelper helper;
    return helper;
}

std::string TVHelper::RtfToText(const std::string& text)
{
    if (!text.starts_with(kRtfSignature))
        return text;
    Editor.SetRTF(text);
    return Editor.GetPlainText();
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
    format.halfPoints = font.Size * 2;
    format.bold = font.Has(fsBold);
    format.italic = font.Has(fsItalic);
    format.underline = font.Has(fsUnderline);
    format.strikeOut = font.Has(fsStrikeOut);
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
    counts.Characters = static_cast<int>(text.size());
    bool inWord = false;
    bool lineHasText = false;
    for (char c : text) {
        if (c == '\r') {
            if (lineHasText)
                ++counts.Lines;
            lineHasText = false;
        }
        if (isWhite(c)) {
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
    return FormatThousands(n, localeThousandSeparator());
}

std::string FormatThousands(std::int64_t n, const std::string& separator)
{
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
        if (isWhite(next)) {
            if (next == '\r') {
                // An empty line follows: drop this break and keep the empty line's as the
                // one break between the paragraphs.
                text.erase(cr, 2);
                p = cr + 2;
            } else {
                p = cr + 3;
            }
        } else {
            text.replace(cr, 2, " ");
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
