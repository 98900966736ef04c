/*
 * Serialises a RichText model to RTF in two passes. collectTables first gathers each distinct font
 * (face plus charset) and each non-automatic colour in first-seen order. run then writes the
 * header and walks the paragraphs, writing each paragraph's format after \pard and each run's
 * character format only where it differs from current_. Table numbers are positions in fonts_ and
 * colours_, so both tables must be complete before any text is written. All emitters share open_:
 * a control word sets it, and literal text must then put a delimiting blank first.
 */
#include "richtext/RtfWriter.h"

#include "richtext/Utf8.h"
#include "util/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vesk {

namespace {

// Two formats share a font-table entry only when both face and charset match.
struct FontKey {
    std::string face;
    std::uint8_t charset;

    friend bool operator==(const FontKey&, const FontKey&) = default;
};

// This font is added only when some paragraph has a bullet; \pntext and \pnf then point at it.
const FontKey kBulletFont { "Symbol", kSymbolCharset };

class Writer {
public:
    explicit Writer(const RichText& text)
        : text_(text)
    {
    }

    std::string run();

private:
    void collectTables();
    std::size_t fontIndex(const FontKey& key) const;
    std::size_t colourIndex(const TextColour& colour) const;

    void header();
    void paragraphFormat(const ParaFormat& format);
    void charFormat(const CharFormat& format);
    void runText(const std::u32string& text, std::uint8_t charset);
    void unicode(char32_t c);
    void word(std::string_view name);
    void word(std::string_view name, long long parameter);
    void literal(char c);
    void hexByte(unsigned value);

    const RichText& text_;
    std::vector<FontKey> fonts_;
    std::vector<TextColour> colours_;
    // Empty until the first run, so the first charFormat call writes every property.
    std::optional<CharFormat> current_;
    std::string out_;
    // A control word was written last, so a blank must end it before literal text.
    bool open_ = false;
};

std::string Writer::run()
{
    collectTables();
    header();
    const auto& paragraphs = text_.paragraphs();
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const Paragraph& paragraph = paragraphs[p];
        paragraphFormat(paragraph.format);
        for (const TextRun& run : paragraph.runs) {
            charFormat(run.format);
            runText(run.text, run.format.charset);
        }
        // The mark format is written after the runs, so it is the format in force when \par ends
        // the paragraph. The last paragraph gets no \par.
        charFormat(paragraph.markFormat);
        if (p + 1 < paragraphs.size()) {
            word("par");
            out_ += "\r\n";
            // The line break also delimits the control word, so open_ can be cleared.
            open_ = false;
        }
    }
    out_ += "}\r\n";
    return std::move(out_);
}

void Writer::collectTables()
{
    auto addFont = [this](const CharFormat& format) {
        FontKey key { format.face, format.charset };
        // A linear search keeps first-seen order, and that order fixes each font's number.
        if (std::find(fonts_.begin(), fonts_.end(), key) == fonts_.end())
            fonts_.push_back(std::move(key));
    };
    auto addColour = [this](const TextColour& colour) {
        if (!colour.automatic && std::find(colours_.begin(), colours_.end(), colour) == colours_.end())
            colours_.push_back(colour);
    };
    bool bullets = false;
    for (const Paragraph& paragraph : text_.paragraphs()) {
        bullets = bullets || paragraph.format.bullet;
        for (const TextRun& run : paragraph.runs) {
            addFont(run.format);
            addColour(run.format.colour);
        }
        addFont(paragraph.markFormat);
        addColour(paragraph.markFormat.colour);
    }
    if (bullets && std::find(fonts_.begin(), fonts_.end(), kBulletFont) == fonts_.end())
        fonts_.push_back(kBulletFont);
}

std::size_t Writer::fontIndex(const FontKey& key) const
{
    // The key must already be in fonts_. collectTables adds every run and mark format, and the
    // bullet font when needed, so the result is a valid index.
    return static_cast<std::size_t>(std::find(fonts_.begin(), fonts_.end(), key) - fonts_.begin());
}

std::size_t Writer::colourIndex(const TextColour& colour) const
{
    if (colour.automatic)
        return 0;
    // Entry 0 is the empty automatic entry at the start of \colortbl, so collected colours count
    // from 1: the first one found is \cf1.
    return static_cast<std::size_t>(std::find(colours_.begin(), colours_.end(), colour) - colours_.begin())
        + 1;
}

void Writer::header()
{
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        out_ += '{';
        open_ = false;
        word("f", static_cast<long long>(i));
        word("fnil");
        word("fcharset", fonts_[i].charset);
        out_ += ' ';
        open_ = false;
        for (char32_t c : utf8::decode(fonts_[i].face)) {
            // A raw ';' would end the entry, so it is written as \'3b, which the reader keeps as
            // part of the name.
            if (c == U';')
                hexByte(';');
            else if (c >= 0x20 && c < 0x7F)
                literal(static_cast<char>(c));
            else
                unicode(c);
        }
        out_ += ";}";
        open_ = false;
    }
    out_ += "}\r\n";
    if (!colours_.empty()) {
        // The ';' right after \colortbl is the empty entry 0 that colourIndex reserves for the
        // automatic colour.
        out_ += "{\\colortbl ;";
        for (const TextColour& colour : colours_) {
            open_ = false;
            word("red", colour.red);
            word("green", colour.green);
            word("blue", colour.blue);
            out_ += ';';
        }
        out_ += "}\r\n";
    }
    open_ = false;
}

void Writer::paragraphFormat(const ParaFormat& format)
{
    // \pard resets all paragraph properties, so only values other than left alignment and zero are
    // written. No paragraph inherits the previous one's tab stops or bullet.
    word("pard");
    switch (format.alignment) {
    case TextAlignment::Left:
        break;
    case TextAlignment::Right:
        word("qr");
        break;
    case TextAlignment::Centre:
        word("qc");
        break;
    case TextAlignment::Justify:
        word("qj");
        break;
    }
    if (format.firstLineIndent != 0)
        word("fi", format.firstLineIndent);
    if (format.leftIndent != 0)
        word("li", format.leftIndent);
    if (format.rightIndent != 0)
        word("ri", format.rightIndent);
    if (format.spaceBefore != 0)
        word("sb", format.spaceBefore);
    if (format.spaceAfter != 0)
        word("sa", format.spaceAfter);
    for (std::int32_t stop : format.tabStops)
        word("tx", stop);
    if (format.bullet) {
        // The \pntext group shows the bullet to readers that do not know \pn.
        const long long symbol = static_cast<long long>(fontIndex(kBulletFont));
        // The visible bullet is byte B7 in the bullet font followed by a tab. The \*\pn group
        // after it carries the same bullet as list formatting.
        out_ += "{\\pntext";
        open_ = true;
        word("f", symbol);
        hexByte(0xB7);
        word("tab");
        out_ += "}{\\*\\pn\\pnlvlblt";
        open_ = true;
        word("pnf", symbol);
        word("pnindent", 0);
        out_ += "{\\pntxtb\\'B7}}";
        open_ = false;
    }
}

void Writer::charFormat(const CharFormat& format)
{
    const CharFormat* was = current_ ? &*current_ : nullptr;
    // The comparison runs across paragraph boundaries, because \pard does not reset character
    // properties.
    if (!was || was->face != format.face || was->charset != format.charset)
        word("f", static_cast<long long>(fontIndex(FontKey { format.face, format.charset })));
    if (!was || was->halfPoints != format.halfPoints)
        word("fs", format.halfPoints);
    if (!was || was->bold != format.bold)
        format.bold ? word("b") : word("b", 0);
    if (!was || was->italic != format.italic)
        format.italic ? word("i") : word("i", 0);
    if (!was || was->underline != format.underline)
        format.underline ? word("ul") : word("ulnone");
    if (!was || was->strikeOut != format.strikeOut)
        format.strikeOut ? word("strike") : word("strike", 0);
    if (!was || was->colour != format.colour)
        word("cf", static_cast<long long>(colourIndex(format.colour)));
    current_ = format;
}

void Writer::runText(const std::u32string& text, std::uint8_t charset)
{
    // Bytes are read in the code page of the font's charset, so only fonts in the ANSI code page
    // get \'hh; a symbol font would even turn plain letters into its own signs.
    const bool ansiBytes = charset == kAnsiCharset || charset == kDefaultCharset;
    const bool asciiLiteral = charset != kSymbolCharset;
    for (char32_t c : text) {
        if (c == U'\t') {
            word("tab");
        } else if (c >= 0x20 && c < 0x7F && asciiLiteral) {
            literal(static_cast<char>(c));
        } else if (ansiBytes) {
            const int byte = cp1252::fromUnicode(c);
            if (byte >= 0)
                hexByte(static_cast<unsigned>(byte));
            else
                unicode(c);
        } else {
            unicode(c);
        }
    }
}

void Writer::unicode(char32_t c)
{
    // The fallback '?' goes as \'3f: some readers take a literal fallback for the start of a
    // word and lose the rest of that word.
    auto unit = [this](unsigned value) {
        word("u", value >= 0x8000 ? static_cast<long long>(value) - 0x10000 : static_cast<long long>(value));
        hexByte('?');
    };
    if (c >= 0x10000) {
        const char32_t v = c - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    } else {
        unit(c);
    }
}

void Writer::word(std::string_view name)
{
    out_ += '\\';
    out_ += name;
    open_ = true;
}

void Writer::word(std::string_view name, long long parameter)
{
    word(name);
    // The digits belong to the control word, and open_ stays set so that a following literal still
    // gets its blank.
    out_ += std::to_string(parameter);
}

void Writer::literal(char c)
{
    // The reader treats this blank as the control word's delimiter, so it adds no text: word("f",
    // 3) followed by 'A' gives "\f3 A".
    if (open_) {
        out_ += ' ';
        open_ = false;
    }
    if (c == '\\' || c == '{' || c == '}')
        out_ += '\\';
    out_ += c;
}

void Writer::hexByte(unsigned value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += "\\'";
    out_ += kHex[(value >> 4) & 0xF];
    out_ += kHex[value & 0xF];
    // \'hh has a fixed length and needs no delimiter, so text can follow it directly.
    open_ = false;
}

} // namespace

std::string RtfWriter::write(const RichText& text)
{
    return Writer(text).run();
}

} // namespace vesk
