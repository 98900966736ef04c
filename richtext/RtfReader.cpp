#include "richtext/RtfReader.h"

#include "richtext/CodePageDecoder.h"
#include "richtext/PlainTextBuilder.h"
#include "richtext/RichTextBuilder.h"
#include "richtext/RtfKeyword.h"
#include "richtext/RtfTables.h"
#include "util/BaseUtil.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxKeywordLength = 32;
// Indents and tab stops beyond 22 inches are on no page; clamping keeps layout arithmetic safe.
constexpr std::int32_t kMaxIndent = 22 * 1440;
// Font sizes the rich-edit control accepts: 1 to 1638 points.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;

enum class Destination : std::uint8_t {
    Text,
    NumberText,
    Numbering,
    // A \upr group: its first part is passed over, its \ud part read into pairOuter.
    Pair,
    FontTable,
    ColourTable,
};

struct CharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    int colour = 0;
};

struct State {
    Destination destination = Destination::Text;
    Destination pairOuter = Destination::Text;
    CharState chars;
    ParaFormat para;
    int unicodeSkip = 1;
    int codePage = 1252;
    // Inside \pn: whether the paragraph gets a bullet.
    bool numberingBullet = false;
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::int32_t clampIndent(std::int32_t value)
{
    return std::clamp(value, -kMaxIndent, kMaxIndent);
}

// The first position from at on whose byte is a brace, a backslash or a control character.
// Text runs between control words are most of a body, so where the processor has SSE2 they are
// scanned sixteen bytes at a time.
std::size_t literalTextEnd(std::string_view in, std::size_t at)
{
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; at + 16 <= in.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.data() + at));
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl);
        const __m128i found
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), control));
        if (const int mask = _mm_movemask_epi8(found))
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (at < in.size()) {
        const char c = in[at];
        if (c == '{' || c == '}' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            break;
        ++at;
    }
    return at;
}

// The character a control word stands for, or 0.
char32_t namedCharacter(RtfKeyword word)
{
    switch (word) {
    case RtfKeyword::Tab:
        return U'\t';
    case RtfKeyword::EmDash:
        return 0x2014;
    case RtfKeyword::EnDash:
        return 0x2013;
    case RtfKeyword::EmSpace:
        return 0x2003;
    case RtfKeyword::EnSpace:
        return 0x2002;
    case RtfKeyword::QuarterEmSpace:
        return 0x2005;
    case RtfKeyword::Bullet:
        return 0x2022;
    case RtfKeyword::LeftQuote:
        return 0x2018;
    case RtfKeyword::RightQuote:
        return 0x2019;
    case RtfKeyword::LeftDoubleQuote:
        return 0x201C;
    case RtfKeyword::RightDoubleQuote:
        return 0x201D;
    default:
        return 0;
    }
}

// Converters and byte tables outlive one document: opening them costs more than reading a note.
// The model runs on one thread; each thread gets its own.
thread_local CodePageDecoder threadDecoder;

// Output is the RtfOutput the text goes to, known here so that its calls for each character
// compile inline.
template <class Output> class Parser {
public:
    Parser(std::string_view input, const CharFormat& defaults, Output& output)
        : in_(input)
        , defaults_(defaults)
        , text_(output)
        , tables_(threadDecoder)
    {
        st_.chars.halfPoints = defaults.halfPoints;
        st_.chars.bold = defaults.bold;
        st_.chars.italic = defaults.italic;
        st_.chars.underline = defaults.underline;
        st_.chars.strikeOut = defaults.strikeOut;
        initialChars_ = st_.chars;
    }

    // Whether the output ran out of room.
    bool run();

private:
    // Input.
    void openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char symbol);
    void textByte(unsigned char byte);
    bool takesLiteralText() const;
    void literalText();
    void skipGroupContent();
    void leaveSkippedGroup();
    std::size_t skipBinary(std::size_t position, std::int64_t count) const;

    // Control words.
    void keyword(RtfKeyword word, bool hasParameter, std::int32_t parameter);
    void enterDestination(RtfKeyword word);
    void pairKeyword(RtfKeyword word);
    bool documentKeyword(RtfKeyword word, std::int32_t parameter);
    bool charKeyword(RtfKeyword word, bool on, std::int32_t parameter);
    bool paraKeyword(RtfKeyword word, std::int32_t parameter);
    void unicodeCharacter(std::int32_t value);
    void refreshCodePage();

    // Output.
    void emit(char32_t c);
    void emitByte(unsigned char byte);
    void dropPendingHigh();
    void decodePendingBytes();
    void flush();
    void endParagraph(bool withBreak);
    CharFormat resolve(const CharState& chars) const;

    std::string_view in_;
    std::size_t pos_ = 0;
    bool stop_ = false;
    bool finished_ = false;
    // Stopped before the builder saw that the text would not fit.
    bool overflow_ = false;
    CharFormat defaults_;
    CharState initialChars_;

    State st_;
    std::vector<State> stack_;
    bool ignorableNext_ = false;

    // The byte table of st_.codePage, nullptr when that is a multi-byte code page.
    const CodePageDecoder::ByteTable* bytes_ = nullptr;

    Output& text_;
    RtfTables tables_;
    int skipFallback_ = 0;
    char32_t pendingHigh_ = 0;
    bool cellTabPending_ = false;
    // Bytes of a multi-byte code page, decoded together when something else comes.
    std::string pendingBytes_;
};

template <class Output> bool Parser<Output>::run()
{
    refreshCodePage();
    // Nothing counts before the document's opening brace.
    pos_ = std::min(in_.find('{'), in_.size());
    while (pos_ < in_.size() && !stop_) {
        const char c = in_[pos_++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            if (pos_ < in_.size() && isLetter(in_[pos_]))
                controlWord();
            else if (pos_ < in_.size())
                controlSymbol(in_[pos_++]);
            break;
        case '\r':
        case '\n':
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 && takesLiteralText())
                literalText();
            else
                textByte(static_cast<unsigned char>(c));
            break;
        }
    }
    if (!finished_) {
        flush();
        endParagraph(false);
    }
    return text_.full() || overflow_;
}

template <class Output> void Parser<Output>::openGroup()
{
    flush();
    skipFallback_ = 0;
    if (stack_.size() >= RtfReader::kMaxGroupDepth) {
        skipGroupContent();
        return;
    }
    stack_.push_back(st_);
    ignorableNext_ = false;
}

template <class Output> void Parser<Output>::closeGroup()
{
    flush();
    skipFallback_ = 0;
    ignorableNext_ = false;
    if (stack_.size() <= 1) {
        // The document's own group ends: what it said last holds for its last paragraph.
        stop_ = true;
        return;
    }
    const State closed = std::move(st_);
    st_ = std::move(stack_.back());
    stack_.pop_back();
    if (closed.destination == Destination::FontTable)
        tables_.endFont();
    if (closed.destination == Destination::ColourTable && st_.destination != Destination::ColourTable)
        tables_.endColour();
    if (closed.destination == Destination::Numbering && st_.destination != Destination::Numbering)
        st_.para.bullet = closed.numberingBullet;
    refreshCodePage();
}

// Passes over the rest of the current group, nested groups and escaped braces included, and
// over the data of \bin, which may hold any byte. The closing brace is consumed.
template <class Output> void Parser<Output>::skipGroupContent()
{
    std::size_t depth = 1;
    while (pos_ < in_.size()) {
        const char c = in_[pos_++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return;
        } else if (c == '\\' && pos_ < in_.size()) {
            if (!isLetter(in_[pos_])) {
                ++pos_;
                continue;
            }
            const std::size_t start = pos_;
            while (pos_ < in_.size() && isLetter(in_[pos_]))
                ++pos_;
            if (in_.substr(start, pos_ - start) != "bin")
                continue;
            std::int64_t count = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                count = std::min<std::int64_t>(count * 10 + (in_[pos_] - '0'), INT32_MAX);
                ++pos_;
            }
            if (pos_ < in_.size() && in_[pos_] == ' ')
                ++pos_;
            pos_ = skipBinary(pos_, count);
        }
    }
    stop_ = true;
}

// The current group turned out to be one that holds no body text.
template <class Output> void Parser<Output>::leaveSkippedGroup()
{
    flush();
    skipGroupContent();
    if (stack_.size() <= 1) {
        // That was the document's own group.
        stop_ = true;
        return;
    }
    st_ = std::move(stack_.back());
    stack_.pop_back();
    refreshCodePage();
}

template <class Output> std::size_t Parser<Output>::skipBinary(std::size_t position, std::int64_t count) const
{
    if (count <= 0)
        return position;
    return position + std::min<std::size_t>(static_cast<std::size_t>(count), in_.size() - position);
}

template <class Output> void Parser<Output>::controlWord()
{
    const std::size_t start = pos_;
    std::size_t at = pos_;
    while (at < in_.size() && isLetter(in_[at]))
        ++at;
    const std::string_view name = in_.substr(start, std::min(at - start, kMaxKeywordLength));

    bool hasParameter = false;
    bool negative = false;
    std::int64_t value = 0;
    if (at + 1 < in_.size() && in_[at] == '-' && isDigit(in_[at + 1])) {
        negative = true;
        ++at;
    }
    while (at < in_.size() && isDigit(in_[at])) {
        hasParameter = true;
        value = std::min<std::int64_t>(value * 10 + (in_[at] - '0'), std::int64_t { INT32_MAX } + 1);
        ++at;
    }
    if (at < in_.size() && in_[at] == ' ')
        ++at;
    pos_ = at;
    const auto parameter = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));

    const RtfKeyword word = lookupRtfKeyword(name);
    if (word == RtfKeyword::Binary) {
        // Binary data is never text, wherever it stands.
        pos_ = skipBinary(pos_, parameter);
        return;
    }
    const bool ignorable = std::exchange(ignorableNext_, false);
    if (st_.destination == Destination::Pair) {
        pairKeyword(word);
        return;
    }
    if (ignorable && word != RtfKeyword::Numbering) {
        // {\*\word ...}: a group that readers which do not know the word pass over.
        leaveSkippedGroup();
        return;
    }
    // A control word ends the characters that stand in for a \u character, even if fewer
    // than \uc said came: some writers give none.
    if (word != RtfKeyword::Unicode)
        skipFallback_ = 0;
    keyword(word, hasParameter, parameter);
}

template <class Output> void Parser<Output>::controlSymbol(char symbol)
{
    if (symbol == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < in_.size() && HexDigitValue(in_[pos_]) >= 0) {
            value = value * 16 + HexDigitValue(in_[pos_++]);
            ++digits;
        }
        if (digits == 0)
            return;
        if (skipFallback_ > 0)
            --skipFallback_;
        else if (st_.destination == Destination::FontTable)
            tables_.fontNameByte(static_cast<unsigned char>(value), true);
        else
            emitByte(static_cast<unsigned char>(value));
        return;
    }
    if (symbol == '*') {
        ignorableNext_ = true;
        return;
    }
    skipFallback_ = 0;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textByte(static_cast<unsigned char>(symbol));
        return;
    case '~':
        emit(0x00A0);
        return;
    case '_':
        emit(0x2011);
        return;
    case '\r':
    case '\n':
        flush();
        endParagraph(true);
        return;
    default:
        // \- (optional hyphen), \: (index subentry), \| (formula) and unknown symbols show nothing.
        return;
    }
}

template <class Output> void Parser<Output>::textByte(unsigned char byte)
{
    ignorableNext_ = false;
    if (skipFallback_ > 0) {
        --skipFallback_;
        return;
    }
    switch (st_.destination) {
    case Destination::FontTable:
        tables_.fontNameByte(byte, false);
        return;
    case Destination::ColourTable:
        if (byte == ';')
            tables_.endColour();
        return;
    case Destination::Text:
    case Destination::NumberText:
        if (byte == '\t')
            emit(U'\t');
        else if (byte >= 0x20)
            emitByte(byte);
        return;
    default:
        return;
    }
}

// Whether the text byte just read and those after it can go to the output together, all in the
// same way: text of a single-byte code page, nothing held back and nothing to skip.
template <class Output> bool Parser<Output>::takesLiteralText() const
{
    return (st_.destination == Destination::Text || st_.destination == Destination::NumberText)
        && skipFallback_ == 0 && bytes_ && !st_.chars.hidden && !pendingHigh_ && pendingBytes_.empty()
        && !cellTabPending_;
}

// The text byte just read, not a control character, and those after it up to the next brace,
// backslash or control character. Each gives at most one character, so when they all fit none can stop the
// output; when they do not, they go one by one as far as there is room.
template <class Output> void Parser<Output>::literalText()
{
    const std::size_t start = pos_ - 1;
    const std::size_t end = literalTextEnd(in_, pos_);
    pos_ = end;
    const std::string_view bytes = in_.substr(start, end - start);
    if (!text_.fits(bytes.size())) {
        for (pos_ = start; pos_ < end && !stop_;)
            textByte(static_cast<unsigned char>(in_[pos_++]));
        return;
    }
    ignorableNext_ = false;
    text_.putLiteral(bytes, *bytes_, st_.destination == Destination::NumberText);
}

template <class Output>
void Parser<Output>::keyword(RtfKeyword word, bool hasParameter, std::int32_t parameter)
{
    using enum RtfKeyword;
    switch (word) {
    case FontTable:
    case ColourTable:
    case NumberText:
    case Numbering:
    case NumberTextPart:
    case UnicodePair:
    case UnicodeTwin:
    case SkipGroup:
        enterDestination(word);
        return;
    case Unicode:
        if (hasParameter)
            unicodeCharacter(parameter);
        return;
    case Par:
    case Line:
    case Page:
    case Section:
        // The model has no line breaks within a paragraph, pages or sections: each of these
        // starts a new paragraph with the same formats.
        flush();
        endParagraph(true);
        return;
    case Row:
        cellTabPending_ = false;
        flush();
        endParagraph(true);
        return;
    case Cell:
        // The tab goes in only when more of the row follows, so a row ends without one.
        if (std::exchange(cellTabPending_, false))
            emit(U'\t');
        cellTabPending_ = true;
        return;
    default:
        break;
    }
    if (const char32_t c = namedCharacter(word)) {
        emit(c);
        return;
    }
    const bool on = !hasParameter || parameter != 0;
    if (documentKeyword(word, parameter) || charKeyword(word, on, parameter)
        || paraKeyword(word, parameter)) {
        // The code page follows the font and the document's defaults. The font table itself
        // changes only while it is the destination, and every way out of it refreshes.
        switch (word) {
        case Font:
        case Plain:
        case DefaultFont:
        case Ansi:
        case Mac:
        case Pc:
        case Pca:
        case AnsiCodePage:
            refreshCodePage();
            break;
        default:
            break;
        }
    }
}

template <class Output> void Parser<Output>::enterDestination(RtfKeyword word)
{
    flush();
    switch (word) {
    case RtfKeyword::FontTable:
        st_.destination = Destination::FontTable;
        break;
    case RtfKeyword::ColourTable:
        st_.destination = Destination::ColourTable;
        break;
    case RtfKeyword::NumberText:
        if (st_.destination == Destination::Text)
            st_.destination = Destination::NumberText;
        else
            leaveSkippedGroup();
        break;
    case RtfKeyword::Numbering:
        st_.destination = Destination::Numbering;
        st_.numberingBullet = false;
        break;
    case RtfKeyword::UnicodePair:
        // The ANSI half is passed over; its \ud twin holds the same in Unicode.
        st_.pairOuter = st_.destination;
        st_.destination = Destination::Pair;
        break;
    default:
        leaveSkippedGroup();
        break;
    }
}

template <class Output> void Parser<Output>::pairKeyword(RtfKeyword word)
{
    if (stack_.empty() || stack_.back().destination != Destination::Pair)
        return; // a word of the \upr group itself
    if (word == RtfKeyword::UnicodeTwin)
        st_.destination = st_.pairOuter;
    else
        leaveSkippedGroup();
}

// Words of the document and of its tables; false for other words.
template <class Output> bool Parser<Output>::documentKeyword(RtfKeyword word, std::int32_t parameter)
{
    switch (word) {
    case RtfKeyword::Ansi:
        tables_.setDocumentCodePage(1252);
        return true;
    case RtfKeyword::Mac:
        tables_.setDocumentCodePage(10000);
        return true;
    case RtfKeyword::Pc:
        tables_.setDocumentCodePage(437);
        return true;
    case RtfKeyword::Pca:
        tables_.setDocumentCodePage(850);
        return true;
    case RtfKeyword::AnsiCodePage:
        if (parameter > 0)
            tables_.setDocumentCodePage(parameter);
        return true;
    case RtfKeyword::DefaultFont:
        tables_.setDefaultFont(parameter);
        return true;
    case RtfKeyword::UnicodeSkip:
        st_.unicodeSkip = std::clamp(parameter, 0, 255);
        return true;
    case RtfKeyword::FontCharset:
        tables_.setFontCharset(parameter);
        return true;
    case RtfKeyword::FontCodePage:
        tables_.setFontCodePage(parameter);
        return true;
    case RtfKeyword::Red:
        tables_.setRed(parameter);
        return true;
    case RtfKeyword::Green:
        tables_.setGreen(parameter);
        return true;
    case RtfKeyword::Blue:
        tables_.setBlue(parameter);
        return true;
    default:
        return false;
    }
}

// Character formats; false for other words.
template <class Output> bool Parser<Output>::charKeyword(RtfKeyword word, bool on, std::int32_t parameter)
{
    switch (word) {
    case RtfKeyword::Font:
        if (st_.destination == Destination::FontTable) {
            tables_.startFont(parameter);
            return true;
        }
        flush();
        st_.chars.font = parameter;
        return true;
    case RtfKeyword::Plain:
        flush();
        st_.chars = initialChars_;
        return true;
    case RtfKeyword::FontSize:
        flush();
        st_.chars.halfPoints = parameter > 0 ? std::clamp(parameter, kMinHalfPoints, kMaxHalfPoints)
                                             : initialChars_.halfPoints;
        return true;
    case RtfKeyword::Bold:
        flush();
        st_.chars.bold = on;
        return true;
    case RtfKeyword::Italic:
        flush();
        st_.chars.italic = on;
        return true;
    case RtfKeyword::Underline:
        flush();
        st_.chars.underline = on;
        return true;
    case RtfKeyword::UnderlineNone:
        flush();
        st_.chars.underline = false;
        return true;
    case RtfKeyword::Strike:
        flush();
        st_.chars.strikeOut = on;
        return true;
    case RtfKeyword::Colour:
        flush();
        st_.chars.colour = parameter;
        return true;
    case RtfKeyword::Hidden:
        flush();
        st_.chars.hidden = on;
        return true;
    default:
        return false;
    }
}

// Paragraph formats, taken when the paragraph ends, as RTF has it; false for other words.
template <class Output> bool Parser<Output>::paraKeyword(RtfKeyword word, std::int32_t parameter)
{
    ParaFormat& para = st_.para;
    switch (word) {
    case RtfKeyword::ParagraphDefault:
        para = ParaFormat {};
        return true;
    case RtfKeyword::AlignLeft:
        para.alignment = TextAlignment::Left;
        return true;
    case RtfKeyword::AlignRight:
        para.alignment = TextAlignment::Right;
        return true;
    case RtfKeyword::AlignCentre:
        para.alignment = TextAlignment::Centre;
        return true;
    case RtfKeyword::AlignJustify:
        para.alignment = TextAlignment::Justify;
        return true;
    case RtfKeyword::LeftIndent:
        para.leftIndent = clampIndent(parameter);
        return true;
    case RtfKeyword::RightIndent:
        para.rightIndent = clampIndent(parameter);
        return true;
    case RtfKeyword::FirstIndent:
        para.firstLineIndent = clampIndent(parameter);
        return true;
    case RtfKeyword::TabStop:
        para.addTabStop(std::clamp(parameter, 0, kMaxIndent));
        return true;
    case RtfKeyword::BulletLevel:
    case RtfKeyword::NumberLevel:
        // Inside \pn the answer waits for the group's end, which carries it out to the paragraph.
        if (st_.destination == Destination::Numbering)
            st_.numberingBullet = word == RtfKeyword::BulletLevel;
        else
            para.bullet = word == RtfKeyword::BulletLevel;
        return true;
    default:
        return false;
    }
}

template <class Output> void Parser<Output>::unicodeCharacter(std::int32_t value)
{
    skipFallback_ = st_.unicodeSkip;
    char32_t c = static_cast<char32_t>(value < 0 ? value + 0x10000 : value);
    if (value < -0x8000 || c > 0x10FFFF)
        c = kReplacement;
    if (st_.destination == Destination::FontTable) {
        tables_.fontNameCharacter(c);
        return;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
        dropPendingHigh();
        pendingHigh_ = c;
        return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!pendingHigh_) {
            emit(kReplacement);
            return;
        }
        c = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (c - 0xDC00);
        pendingHigh_ = 0;
    }
    // Symbol fonts put their glyphs at U+F0xx; the Symbol face has proper characters for them.
    if (st_.codePage == kSymbolFaceCodePage && c >= 0xF020 && c <= 0xF0FF)
        c = threadDecoder.decodeByte(kSymbolFaceCodePage, static_cast<unsigned char>(c - 0xF000));
    emit(c);
}

template <class Output> void Parser<Output>::refreshCodePage()
{
    st_.codePage = tables_.codePageOf(st_.chars.font);
    bytes_ = threadDecoder.byteTable(st_.codePage);
}

template <class Output> void Parser<Output>::emit(char32_t c)
{
    if (st_.destination != Destination::Text && st_.destination != Destination::NumberText)
        return;
    // Breaks are paragraphs in the model, never characters.
    if (c == U'\r' || c == U'\n' || c == 0)
        return;
    dropPendingHigh();
    decodePendingBytes();
    if (st_.chars.hidden)
        return;
    if (cellTabPending_ && st_.destination == Destination::Text) {
        cellTabPending_ = false;
        emit(U'\t');
    }
    if (!text_.room(1)) {
        stop_ = true;
        return;
    }
    text_.put(c, st_.destination == Destination::NumberText);
}

template <class Output> void Parser<Output>::emitByte(unsigned char byte)
{
    if (st_.destination != Destination::Text && st_.destination != Destination::NumberText)
        return;
    if (!bytes_) {
        dropPendingHigh();
        // No character takes more than four bytes, so this many bytes make at least that many
        // characters; past the limit there is no need to gather more.
        if (!text_.fits(pendingBytes_.size() / 4 + 1)) {
            overflow_ = true;
            stop_ = true;
            return;
        }
        pendingBytes_ += static_cast<char>(byte);
        return;
    }
    emit((*bytes_)[byte]);
}

template <class Output> void Parser<Output>::dropPendingHigh()
{
    if (pendingHigh_) {
        pendingHigh_ = 0;
        emit(kReplacement);
    }
}

template <class Output> void Parser<Output>::decodePendingBytes()
{
    if (pendingBytes_.empty())
        return;
    std::u32string decoded;
    threadDecoder.decode(st_.codePage, pendingBytes_, decoded);
    pendingBytes_.clear();
    for (char32_t c : decoded)
        emit(c);
}

template <class Output> void Parser<Output>::flush()
{
    decodePendingBytes();
    dropPendingHigh();
    if (text_.runOpen())
        text_.endRun(st_.destination == Destination::NumberText, resolve(st_.chars));
}

template <class Output> void Parser<Output>::endParagraph(bool withBreak)
{
    cellTabPending_ = false;
    if (withBreak && !text_.room(RichText::kBreakLength))
        withBreak = false;
    text_.endParagraph(st_.para, text_.keepsFormats() ? resolve(st_.chars) : defaults_, withBreak);
    if (!withBreak) {
        stop_ = true;
        finished_ = true;
    }
}

template <class Output> CharFormat Parser<Output>::resolve(const CharState& chars) const
{
    CharFormat format = defaults_;
    tables_.applyFont(chars.font, format);
    format.halfPoints = chars.halfPoints;
    format.bold = chars.bold;
    format.italic = chars.italic;
    format.underline = chars.underline;
    format.strikeOut = chars.strikeOut;
    format.colour = tables_.colour(chars.colour);
    return format;
}

} // namespace

bool RtfReader::isRtf(std::string_view text)
{
    return text.substr(0, 5) == "{\\rtf";
}

RtfReadResult RtfReader::read(std::string_view rtf, const CharFormat& defaults, std::size_t maxLength)
{
    RichTextBuilder text(maxLength);
    const bool truncated = Parser(rtf, defaults, text).run();
    return RtfReadResult { text.finish(), truncated };
}

std::string RtfReader::readPlainText(std::string_view rtf, std::size_t maxLength)
{
    PlainTextBuilder text(maxLength, rtf.size());
    Parser(rtf, CharFormat {}, text).run();
    return text.finish();
}

} // namespace vesk
