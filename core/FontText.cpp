/*
 * Converts a font to and from the text form "size,colour,styles,face". FontToText writes the size
 * in decimal, the colour in upper-case hexadecimal, the style letters (or N), then the face.
 * TextToFont reads the same form with a scanner whose methods share one position in the text, so
 * they must be called in field order: size, comma, colour, comma, styles, comma, then the rest as
 * the face. The font is assigned only after every field has parsed, so a syntax error leaves it
 * untouched.
 */
#include "core/FontText.h"

#include "util/BaseUtil.h"
#include "util/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace vesk {

namespace {

[[noreturn]] void syntaxError()
{
    throw EConvertError("Syntax error");
}

bool isWhite(char c)
{
    // Backspace, tab, line feed, form feed, carriage return and space; code 11 is not among them.
    return c == 8 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

class FontTextScanner {
public:
    explicit FontTextScanner(std::string_view text)
        : text_(text)
    {
    }

    // Blanks before the number are allowed, as the program's other number scanners allow them.
    int size()
    {
        skipWhite();
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            negative = text_[pos_] == '-';
            ++pos_;
        }
        std::int64_t value = 0;
        std::size_t digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            // The bound is one above the 32-bit maximum so that "-2147483648" can be read; it also
            // stops a long run of digits before the 64-bit value could overflow.
            if (value > std::numeric_limits<std::int32_t>::max() + std::int64_t { 1 })
                syntaxError();
            ++pos_;
            ++digits;
        }
        // A lone sign, or no digits at all (for example ",FF,B,Arial"), is a syntax error.
        if (digits == 0)
            syntaxError();
        if (negative)
            value = -value;
        // Only reached for positive input: "2147483648" passes the digit loop but is rejected
        // here.
        if (value > std::numeric_limits<std::int32_t>::max())
            syntaxError();
        return static_cast<int>(value);
    }

    // Hexadecimal digits, optionally after "$"; more than eight digits wrap as the colour word
    // is 32 bits wide.
    TColor colour()
    {
        skipWhite();
        if (pos_ < text_.size() && text_[pos_] == '$')
            ++pos_;
        std::uint32_t value = 0;
        std::size_t digits = 0;
        while (pos_ < text_.size()) {
            const int digit = HexDigitValue(text_[pos_]);
            if (digit < 0)
                break;
            // Unsigned arithmetic wraps modulo 2^32, so "123456789" keeps its last eight digits
            // and gives 0x23456789.
            value = value * 16 + static_cast<std::uint32_t>(digit);
            ++pos_;
            ++digits;
        }
        if (digits == 0)
            syntaxError();
        return value;
    }

    void expectComma()
    {
        // No blanks are skipped before the comma, so "10 ,FF,N,Arial" is a syntax error.
        if (pos_ >= text_.size() || text_[pos_] != ',')
            syntaxError();
        ++pos_;
    }

    // Letters up to the next comma; letters other than B, I, U and S (such as N) add nothing.
    TFontStyles styles()
    {
        TFontStyles styles = 0;
        // Reaching the end of the text without a comma leaves the following expectComma to raise
        // the error.
        while (pos_ < text_.size() && text_[pos_] != ',') {
            switch (text_[pos_]) {
            case 'B':
            case 'b':
                styles |= fsBold;
                break;
            case 'I':
            case 'i':
                styles |= fsItalic;
                break;
            case 'U':
            case 'u':
                styles |= fsUnderline;
                break;
            case 'S':
            case 's':
                styles |= fsStrikeOut;
                break;
            default:
                break;
            }
            ++pos_;
        }
        return styles;
    }

    // The face is everything after the third comma, kept verbatim, including any further commas
    // and blanks.
    std::string_view rest() const { return text_.substr(pos_); }

private:
    void skipWhite()
    {
        while (pos_ < text_.size() && isWhite(text_[pos_]))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::string FontToText(const TVFont& font)
{
    char head[32];
    // The longest head, "-2147483648,FFFFFFFF,", is 21 characters, which fits the 32-byte buffer.
    std::snprintf(head, sizeof head, "%d,%X,", font.Size, static_cast<unsigned>(font.Color));
    std::string text = head;
    const std::size_t stylesStart = text.size();
    if (font.Has(fsBold))
        text += 'B';
    if (font.Has(fsItalic))
        text += 'I';
    if (font.Has(fsUnderline))
        text += 'U';
    if (font.Has(fsStrikeOut))
        text += 'S';
    // With no style set, N is written so that the styles field is never empty.
    if (text.size() == stylesStart)
        text += 'N';
    text += ',';
    text += font.Name;
    return text;
}

void TextToFont(TVFont& font, std::string_view text)
{
    if (text.empty())
        return;
    FontTextScanner scanner(text);
    const int size = scanner.size();
    scanner.expectComma();
    const TColor colour = scanner.colour();
    scanner.expectComma();
    const TFontStyles styles = scanner.styles();
    scanner.expectComma();

    font.Size = size;
    font.Color = colour;
    // Styles are added, not replaced: a bold font given "10,0,I,Arial" ends up bold and italic.
    font.Style |= styles;
    font.Name = std::string(scanner.rest());
}

} // namespace vesk
