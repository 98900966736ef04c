/*
 * Turns strftime formats and ICU patterns into pictures for FormatDateTime. Both conversions
 * append field codes directly and gather the text between fields into a literal run. Before each
 * field is appended, appendLiteral quotes that run where the picture would read it as codes.
 * Shorthand conversions and %r are expanded by recursing with a raised depth. IcuLongDateFormat
 * asks ICU for the locale's full date pattern and hands its UTF-8 text to IcuToPicture, while
 * WithoutSeconds edits a finished picture.
 */
#include "util/DatePicture.h"

#include "util/Cp1252.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace vesk {

namespace {

bool isAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// Literal text inside a picture: letters would be read as codes, so they go between double
// quotes, apostrophes with them; a double quote goes between apostrophes.
void appendLiteral(std::string& out, std::string_view text)
{
    // Quotes open and close around runs of letters and apostrophes only, so at o'clock becomes
    // "at" "o'clock". Other characters, / and : among them, stay outside the quotes, where
    // FormatDateTime reads / and : as the locale's separators.
    bool open = false;
    for (char c : text) {
        const bool protect = isAsciiLetter(static_cast<unsigned char>(c)) || c == '\'';
        if (protect != open)
            out += '"';
        open = protect;
        // A double quote closes any open run first and then stands between apostrophes, since
        // FormatDateTime ends quoted text only at the character that opened it.
        if (c == '"')
            out += "'\"'";
        else
            out += c;
    }
    if (open)
        out += '"';
}

struct PosixField {
    char conversion;
    std::string_view padded;
    std::string_view unpadded; // with the "-" flag
};

constexpr PosixField posixFields[] = {
    { 'a', "ddd", "ddd" },
    { 'A', "dddd", "dddd" },
    { 'b', "mmm", "mmm" },
    { 'h', "mmm", "mmm" },
    { 'B', "mmmm", "mmmm" },
    { 'd', "dd", "d" },
    { 'e', "d", "d" },
    { 'm', "mm", "m" },
    { 'y', "yy", "yy" },
    { 'g', "yy", "yy" },
    { 'Y', "yyyy", "yyyy" },
    { 'G', "yyyy", "yyyy" },
    { 'H', "hh", "h" },
    { 'I', "hh", "h" },
    { 'k', "h", "h" },
    { 'l', "h", "h" },
    { 'M', "nn", "n" },
    { 'S', "ss", "s" },
    { 'p', "ampm", "ampm" },
    { 'P', "ampm", "ampm" },
};

// Conversions that stand for a whole format.
struct PosixShorthand {
    char conversion;
    std::string_view format;
};

constexpr PosixShorthand posixShorthands[] = {
    { 'D', "%m/%d/%y" },
    { 'F', "%Y-%m-%d" },
    { 'R', "%H:%M" },
    { 'T', "%H:%M:%S" },
};

// Nested formats are followed twice at most, so a %r that names itself cannot loop.
void appendPosixPicture(std::string& out, std::string_view format, std::string_view amPmTimeFormat, int depth)
{
    std::string literal;
    // Literal text is flushed before every field and nested format, so the quoting covers only
    // text, never codes.
    auto flushLiteral = [&] {
        appendLiteral(out, literal);
        literal.clear();
    };
    auto nested = [&](std::string_view inner) {
        flushLiteral();
        // depth starts at 0, so nested formats are followed two levels deep and a third level adds
        // nothing.
        if (depth < 2)
            appendPosixPicture(out, inner, amPmTimeFormat, depth + 1);
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal += format[i];
            continue;
        }
        bool unpadded = false;
        // Flags are skipped and only - changes the result: "%-d.%m." gives d, the literal ".", mm
        // and ".", so "d.mm.".
        for (++i; i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos;
             ++i)
            unpadded = unpadded || format[i] == '-';
        // Field widths and the E and O modifiers change nothing a picture can show.
        while (
            i < format.size() && std::string_view("0123456789EO").find(format[i]) != std::string_view::npos)
            ++i;
        // A % at the very end has no conversion and is dropped.
        if (i >= format.size())
            break;
        const char conversion = format[i];
        // %% keeps a percent sign, and %n and %t, a newline and a tab, each become a space.
        if (conversion == '%' || conversion == 'n' || conversion == 't') {
            literal += conversion == '%' ? '%' : ' ';
            continue;
        }
        if (conversion == 'r') {
            nested(amPmTimeFormat);
            continue;
        }
        const auto field = std::find_if(std::begin(posixFields), std::end(posixFields),
            [conversion](const PosixField& f) { return f.conversion == conversion; });
        if (field != std::end(posixFields)) {
            flushLiteral();
            out += unpadded ? field->unpadded : field->padded;
            continue;
        }
        const auto shorthand = std::find_if(std::begin(posixShorthands), std::end(posixShorthands),
            [conversion](const PosixShorthand& s) { return s.conversion == conversion; });
        if (shorthand != std::end(posixShorthands))
            nested(shorthand->format);
        // Anything else (time zone, week and day numbers) has no picture code and is left out.
    }
    flushLiteral();
}

// The picture code of an ICU pattern field: a letter repeated count times.
std::string_view icuField(char32_t letter, int count)
{
    const bool one = count == 1;
    switch (letter) {
    case 'y':
    case 'Y':
    case 'u':
        return count == 2 ? "yy" : "yyyy";
    case 'M':
    case 'L':
        // Three M, or five and more, give the short month name.
        return count == 1 ? "m" : count == 2 ? "mm" : count == 4 ? "mmmm" : "mmm";
    case 'd':
        return one ? "d" : "dd";
    case 'E':
        return count == 4 ? "dddd" : "ddd";
    case 'c':
    case 'e':
        // One or two c or e are a numeric weekday, which a picture has no code for.
        return count < 3 ? "" : count == 4 ? "dddd" : "ddd";
    case 'h':
    case 'H':
    case 'k':
    case 'K':
        return one ? "h" : "hh";
    case 'm':
        return one ? "n" : "nn";
    case 's':
        return one ? "s" : "ss";
    case 'S':
        return one ? "z" : "zzz";
    case 'a':
    case 'b':
    case 'B':
        return "ampm";
    default:
        return ""; // era, zone, quarter, week...: nothing a picture can show
    }
}

std::string icuLocaleName(const std::string& posixLocale)
{
    // The encoding and modifier are cut off, so de_DE.UTF-8@euro gives de_DE; C, POSIX and an
    // empty name become en_US_POSIX.
    const std::string base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX")
        return "en_US_POSIX";
    return base;
}

} // namespace

std::string PosixToPicture(std::string_view format, std::string_view amPmTimeFormat)
{
    std::string picture;
    appendPosixPicture(picture, format, amPmTimeFormat, 0);
    return picture;
}

std::string IcuToPicture(std::string_view pattern)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    std::string picture;
    std::string literal;
    bool quoted = false;
    // Steps by code point. Field letters are ASCII, so their run is counted with charAt over
    // UTF-16 units, and i moves to the run's last letter before the step.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const char32_t c = static_cast<char32_t>(text.char32At(i));
        if (c == '\'') {
            // Two apostrophes are one literal apostrophe, inside quoted text or out, while a
            // single one toggles quoting.
            if (i + 1 < text.length() && text.charAt(i + 1) == '\'') {
                literal += '\'';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && isAsciiLetter(c)) {
            int count = 1;
            while (i + count < text.length() && text.charAt(i + count) == c)
                ++count;
            appendLiteral(picture, literal);
            literal.clear();
            picture += icuField(c, count);
            i += count - 1;
        } else {
            // Quoted text and other characters enter the literal as Windows-1252, with '?' where
            // the code page has no byte.
            const int byte = cp1252::fromUnicode(c);
            literal += static_cast<char>(byte < 0 ? '?' : byte);
        }
    }
    appendLiteral(picture, literal);
    return picture;
}

std::string IcuLongDateFormat(const std::string& posixLocale)
{
    const icu::Locale locale(icuLocaleName(posixLocale).c_str());
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
    // toPattern belongs to SimpleDateFormat, so any other kind of DateFormat gives an empty
    // picture.
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (!simple)
        return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string utf8;
    pattern.toUTF8String(utf8);
    return IcuToPicture(utf8);
}

std::string WithoutSeconds(std::string_view picture)
{
    char quote = 0;
    // Quoted text is skipped. Only the first s field is removed, together with the non-letter,
    // non-quote characters just before it, so "hh:nn:ss" becomes "hh:nn".
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == 's' || c == 'S') {
            std::size_t end = i;
            while (end < picture.size() && picture[end] == c)
                ++end;
            std::size_t start = i;
            while (start > 0 && !isAsciiLetter(static_cast<unsigned char>(picture[start - 1]))
                && !isQuote(picture[start - 1]))
                --start;
            std::string result(picture);
            result.erase(start, end - start);
            return result;
        }
    }
    return std::string(picture);
}

} // namespace vesk
