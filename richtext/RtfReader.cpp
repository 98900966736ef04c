#include "richtext/RtfReader.h"

#include "richtext/CodePageDecoder.h"
#include "richtext/RtfKeyword.h"
#include "util/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vesk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxKeywordLength = 32;
constexpr std::size_t kMaxFonts = 4096;
constexpr std::size_t kMaxColours = 4096;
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
    // The destination that a \ud inside a \upr group reads into.
    Destination pairOuter = Destination::Text;
    CharState chars;
    ParaFormat para;
    int unicodeSkip = 1;
    int codePage = 1252;
    // Inside \pn: whether the paragraph gets a bullet.
    bool numberingBullet = false;
};

struct Font {
    std::string face;
    int charset = -1; // -1: not given
    int codePage = 0; // 0: from the charset
};

std::int32_t clampIndent(std::int32_t value)
{
    return std::clamp(value, -kMaxIndent, kMaxIndent);
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    Parser(std::string_view input, const CharFormat& defaults, std::size_t maxLength)
        : in_(input)
        , defaults_(defaults)
        , maxLength_(maxLength)
    {
        st_.chars.halfPoints = defaults.halfPoints;
        st_.chars.bold = defaults.bold;
        st_.chars.italic = defaults.italic;
        st_.chars.underline = defaults.underline;
        st_.chars.strikeOut = defaults.strikeOut;
        initialChars_ = st_.chars;
    }

    RtfReadResult run();

private:
    // Input.
    void openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char symbol);
    void textByte(unsigned char byte);
    void skipGroupContent();
    void leaveSkippedGroup();
    void pairKeyword(RtfKeyword word);
    std::size_t skipBinary(std::size_t position, std::int64_t count) const;

    // Keywords.
    void keyword(RtfKeyword word, bool hasParameter, std::int32_t parameter);
    void enterDestination(RtfKeyword word);
    void unicodeCharacter(std::int32_t value);
    void refreshCodePage();

    // Output.
    void emit(char32_t c);
    void dropPendingHigh();
    void emitByte(unsigned char byte);
    void decodePendingBytes();
    void flush();
    void endParagraph(bool withBreak);
    CharFormat resolve(const CharState& chars) const;
    bool room(std::size_t positions);

    // Tables.
    void fontTableByte(unsigned char byte);
    void finishFontEntry();
    void finishColour();

    std::string_view in_;
    std::size_t pos_ = 0;
    bool stop_ = false;
    bool finished_ = false;
    CharFormat defaults_;
    CharState initialChars_;
    std::size_t maxLength_;
    bool truncated_ = false;

    State st_;
    std::vector<State> stack_;
    bool ignorableNext_ = false;

    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    std::unordered_map<int, Font> fonts_;
    std::vector<TextColour> colours_;
    // Converters and byte tables outlive one document: opening them costs more than reading a
    // note. The model runs on one thread; each thread gets its own.
    static thread_local CodePageDecoder decoder_;
    // The byte table of st_.codePage, nullptr when it is a multi-byte one.
    const CodePageDecoder::ByteTable* bytes_ = nullptr;

    std::optional<int> fontEntry_;
    Font fontBuilding_;
    std::string fontNameBytes_;
    std::u32string fontName_;
    TextColour colourBuilding_;

    int skipFallback_ = 0;
    char32_t pendingHigh_ = 0;
    bool cellTabPending_ = false;
    std::string pendingBytes_;
    std::u32string pendingText_;
    std::vector<Paragraph> paragraphs_;
    Paragraph current_;
    std::vector<TextRun> numberRuns_;
    std::size_t numberLength_ = 0;
    std::size_t length_ = 0; // positions in paragraphs_, current_ and numberRuns_
};

thread_local CodePageDecoder Parser::decoder_;

RtfReadResult Parser::run()
{
    refreshCodePage();
    // Nothing counts before the document's opening brace.
    pos_ = in_.find('{');
    if (pos_ == std::string_view::npos)
        pos_ = in_.size();
    while (pos_ < in_.size() && !stop_) {
        const char c = in_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            openGroup();
            break;
        case '}':
            ++pos_;
            closeGroup();
            break;
        case '\\':
            ++pos_;
            if (pos_ < in_.size() && isLetter(in_[pos_]))
                controlWord();
            else if (pos_ < in_.size())
                controlSymbol(in_[pos_++]);
            break;
        case '\r':
        case '\n':
            ++pos_;
            break;
        default:
            ++pos_;
            textByte(static_cast<unsigned char>(c));
            break;
        }
    }
    if (!finished_) {
        flush();
        endParagraph(false);
    }
    return RtfReadResult { RichText::fromParagraphs(std::move(paragraphs_)), truncated_ };
}

void Parser::openGroup()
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

void Parser::closeGroup()
{
    flush();
    skipFallback_ = 0;
    ignorableNext_ = false;
    if (stack_.empty())
        return;
    if (stack_.size() == 1) {
        // The document's own group ends: what it said last holds for its last paragraph.
        stop_ = true;
        return;
    }
    const State closed = std::move(st_);
    st_ = std::move(stack_.back());
    stack_.pop_back();
    if (closed.destination == Destination::FontTable)
        finishFontEntry();
    if (closed.destination == Destination::ColourTable && st_.destination != Destination::ColourTable)
        finishColour();
    if (closed.destination == Destination::Numbering && st_.destination != Destination::Numbering)
        st_.para.bullet = closed.numberingBullet;
    refreshCodePage();
}

// Passes over the rest of the current group, nested groups and escaped braces included, and
// over the data of \bin, which may hold any byte. The closing brace is consumed.
void Parser::skipGroupContent()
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
void Parser::leaveSkippedGroup()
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

void Parser::pairKeyword(RtfKeyword word)
{
    if (stack_.empty() || stack_.back().destination != Destination::Pair)
        return; // a word of the \upr group itself
    if (word == RtfKeyword::UnicodeTwin)
        st_.destination = st_.pairOuter;
    else
        leaveSkippedGroup();
}

std::size_t Parser::skipBinary(std::size_t position, std::int64_t count) const
{
    if (count <= 0)
        return position;
    return position + std::min<std::size_t>(static_cast<std::size_t>(count), in_.size() - position);
}

void Parser::controlWord()
{
    const std::size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_]))
        ++pos_;
    const std::string_view name = in_.substr(start, std::min(pos_ - start, kMaxKeywordLength));

    bool hasParameter = false;
    bool negative = false;
    std::int64_t value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
        hasParameter = true;
        value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), std::int64_t { INT32_MAX } + 1);
        ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
    if (negative)
        value = -value;
    const auto parameter = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));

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
    if (word != RtfKeyword::Unicode)
        skipFallback_ = 0;
    keyword(word, hasParameter, parameter);
}

void Parser::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\'': {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
            value = value * 16 + hexValue(in_[pos_++]);
            ++digits;
        }
        if (digits == 0)
            return;
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        if (st_.destination == Destination::FontTable)
            fontNameBytes_ += static_cast<char>(value);
        else
            emitByte(static_cast<unsigned char>(value));
        return;
    }
    case '*':
        ignorableNext_ = true;
        return;
    case '\\':
    case '{':
    case '}':
        skipFallback_ = 0;
        textByte(static_cast<unsigned char>(symbol));
        return;
    case '~':
        skipFallback_ = 0;
        emit(0x00A0);
        return;
    case '_':
        skipFallback_ = 0;
        emit(0x2011);
        return;
    case '\r':
    case '\n':
        skipFallback_ = 0;
        flush();
        endParagraph(true);
        return;
    default:
        // \- (optional hyphen), \: (index subentry), \| (formula) and unknown symbols show nothing.
        skipFallback_ = 0;
        return;
    }
}

void Parser::textByte(unsigned char byte)
{
    ignorableNext_ = false;
    if (skipFallback_ > 0) {
        --skipFallback_;
        return;
    }
    switch (st_.destination) {
    case Destination::FontTable:
        fontTableByte(byte);
        return;
    case Destination::ColourTable:
        if (byte == ';')
            finishColour();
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

void Parser::keyword(RtfKeyword word, bool hasParameter, std::int32_t parameter)
{
    using enum RtfKeyword;
    const bool on = !hasParameter || parameter != 0;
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

    case Ansi:
        documentCodePage_ = 1252;
        break;
    case Mac:
        documentCodePage_ = 10000;
        break;
    case Pc:
        documentCodePage_ = 437;
        break;
    case Pca:
        documentCodePage_ = 850;
        break;
    case AnsiCodePage:
        if (parameter > 0)
            documentCodePage_ = parameter;
        break;
    case DefaultFont:
        defaultFont_ = parameter;
        break;
    case UnicodeSkip:
        st_.unicodeSkip = std::clamp(parameter, 0, 255);
        return;
    case Unicode:
        if (hasParameter)
            unicodeCharacter(parameter);
        return;

    case Font:
        if (st_.destination == Destination::FontTable) {
            finishFontEntry();
            fontEntry_ = parameter;
            fontBuilding_ = {};
            return;
        }
        flush();
        st_.chars.font = parameter;
        break;
    case FontCharset:
        if (fontEntry_)
            fontBuilding_.charset = parameter;
        return;
    case FontCodePage:
        if (fontEntry_)
            fontBuilding_.codePage = parameter;
        return;
    case Red:
        colourBuilding_.automatic = false;
        colourBuilding_.red = static_cast<std::uint8_t>(std::clamp(parameter, 0, 255));
        return;
    case Green:
        colourBuilding_.automatic = false;
        colourBuilding_.green = static_cast<std::uint8_t>(std::clamp(parameter, 0, 255));
        return;
    case Blue:
        colourBuilding_.automatic = false;
        colourBuilding_.blue = static_cast<std::uint8_t>(std::clamp(parameter, 0, 255));
        return;

    case Plain:
        flush();
        st_.chars = initialChars_;
        break;
    case FontSize:
        flush();
        st_.chars.halfPoints = parameter > 0 ? std::clamp(parameter, kMinHalfPoints, kMaxHalfPoints)
                                             : initialChars_.halfPoints;
        return;
    case Bold:
        flush();
        st_.chars.bold = on;
        return;
    case Italic:
        flush();
        st_.chars.italic = on;
        return;
    case Underline:
        flush();
        st_.chars.underline = on;
        return;
    case UnderlineNone:
        flush();
        st_.chars.underline = false;
        return;
    case Strike:
        flush();
        st_.chars.strikeOut = on;
        return;
    case Colour:
        flush();
        st_.chars.colour = parameter;
        return;
    case Hidden:
        flush();
        st_.chars.hidden = on;
        return;

    case ParagraphDefault:
        st_.para = ParaFormat {};
        return;
    case AlignLeft:
        st_.para.alignment = TextAlignment::Left;
        return;
    case AlignRight:
        st_.para.alignment = TextAlignment::Right;
        return;
    case AlignCentre:
        st_.para.alignment = TextAlignment::Centre;
        return;
    case AlignJustify:
        st_.para.alignment = TextAlignment::Justify;
        return;
    case LeftIndent:
        st_.para.leftIndent = clampIndent(parameter);
        return;
    case RightIndent:
        st_.para.rightIndent = clampIndent(parameter);
        return;
    case FirstIndent:
        st_.para.firstLineIndent = clampIndent(parameter);
        return;
    case TabStop:
        st_.para.addTabStop(std::clamp(parameter, 0, kMaxIndent));
        return;
    case BulletLevel:
    case NumberLevel:
        if (st_.destination == Destination::Numbering)
            st_.numberingBullet = word == BulletLevel;
        else
            st_.para.bullet = word == BulletLevel;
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
        if (cellTabPending_) {
            cellTabPending_ = false;
            emit(U'\t');
        }
        cellTabPending_ = true;
        return;
    case Tab:
        emit(U'\t');
        return;
    case EmDash:
        emit(0x2014);
        return;
    case EnDash:
        emit(0x2013);
        return;
    case EmSpace:
        emit(0x2003);
        return;
    case EnSpace:
        emit(0x2002);
        return;
    case QuarterEmSpace:
        emit(0x2005);
        return;
    case Bullet:
        emit(0x2022);
        return;
    case LeftQuote:
        emit(0x2018);
        return;
    case RightQuote:
        emit(0x2019);
        return;
    case LeftDoubleQuote:
        emit(0x201C);
        return;
    case RightDoubleQuote:
        emit(0x201D);
        return;
    case Binary:
    case Unknown:
        return;
    }
    refreshCodePage();
}

void Parser::enterDestination(RtfKeyword word)
{
    flush();
    switch (word) {
    case RtfKeyword::FontTable:
        st_.destination = Destination::FontTable;
        break;
    case RtfKeyword::ColourTable:
        st_.destination = Destination::ColourTable;
        colourBuilding_ = {};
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

void Parser::unicodeCharacter(std::int32_t value)
{
    skipFallback_ = st_.unicodeSkip;
    char32_t c = static_cast<char32_t>(value < 0 ? value + 0x10000 : value);
    if (value < -0x8000 || c > 0x10FFFF)
        c = kReplacement;
    if (st_.destination == Destination::FontTable) {
        if (fontEntry_) {
            decoder_.decode(CodePageDecoder::codePageOfCharset(fontBuilding_.charset, documentCodePage_),
                fontNameBytes_, fontName_);
            fontNameBytes_.clear();
            fontName_ += c;
        }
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
        c = decoder_.decodeByte(kSymbolFaceCodePage, static_cast<unsigned char>(c - 0xF000));
    emit(c);
}

void Parser::refreshCodePage()
{
    const int font = st_.chars.font >= 0 ? st_.chars.font : defaultFont_;
    const auto found = fonts_.find(font);
    if (found == fonts_.end()) {
        st_.codePage = documentCodePage_;
    } else {
        const Font& f = found->second;
        if (f.codePage > 0)
            st_.codePage = f.codePage;
        else if (f.charset == kSymbolCharset)
            st_.codePage = f.face == "Symbol" ? kSymbolFaceCodePage : kPrivateSymbolCodePage;
        else
            st_.codePage = CodePageDecoder::codePageOfCharset(f.charset, documentCodePage_);
    }
    bytes_ = decoder_.byteTable(st_.codePage);
}

void Parser::dropPendingHigh()
{
    if (pendingHigh_) {
        pendingHigh_ = 0;
        emit(kReplacement);
    }
}

void Parser::emit(char32_t c)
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
    if (!room(pendingText_.size() + 1))
        return;
    pendingText_ += c;
}

void Parser::emitByte(unsigned char byte)
{
    if (st_.destination != Destination::Text && st_.destination != Destination::NumberText)
        return;
    if (!bytes_) {
        dropPendingHigh();
        pendingBytes_ += static_cast<char>(byte);
        return;
    }
    emit((*bytes_)[byte]);
}

void Parser::decodePendingBytes()
{
    if (pendingBytes_.empty())
        return;
    std::u32string decoded;
    decoder_.decode(st_.codePage, pendingBytes_, decoded);
    pendingBytes_.clear();
    for (char32_t c : decoded)
        emit(c);
}

bool Parser::room(std::size_t positions)
{
    if (length_ + positions <= maxLength_)
        return true;
    truncated_ = true;
    stop_ = true;
    return false;
}

void Parser::flush()
{
    decodePendingBytes();
    dropPendingHigh();
    if (pendingText_.empty())
        return;
    length_ += pendingText_.size();
    TextRun run { std::move(pendingText_), resolve(st_.chars) };
    pendingText_.clear();
    if (st_.destination == Destination::NumberText) {
        numberLength_ += run.text.size();
        numberRuns_.push_back(std::move(run));
    } else {
        current_.runs.push_back(std::move(run));
    }
}

void Parser::endParagraph(bool withBreak)
{
    cellTabPending_ = false;
    if (withBreak && !room(RichText::kBreakLength))
        withBreak = false;
    current_.format = st_.para;
    current_.markFormat = resolve(st_.chars);
    if (st_.para.bullet) {
        // The bullet is the paragraph's format; its \pntext is only a picture of it.
        length_ -= numberLength_;
    } else {
        current_.runs.insert(current_.runs.begin(), std::make_move_iterator(numberRuns_.begin()),
            std::make_move_iterator(numberRuns_.end()));
    }
    numberRuns_.clear();
    numberLength_ = 0;
    paragraphs_.push_back(std::move(current_));
    current_ = Paragraph {};
    if (withBreak) {
        length_ += RichText::kBreakLength;
    } else {
        stop_ = true;
        finished_ = true;
    }
}

CharFormat Parser::resolve(const CharState& chars) const
{
    CharFormat format = defaults_;
    const auto found = fonts_.find(chars.font >= 0 ? chars.font : defaultFont_);
    if (found != fonts_.end()) {
        if (!found->second.face.empty())
            format.face = found->second.face;
        if (found->second.charset >= 0)
            format.charset = static_cast<std::uint8_t>(std::clamp(found->second.charset, 0, 255));
    }
    format.halfPoints = chars.halfPoints;
    format.bold = chars.bold;
    format.italic = chars.italic;
    format.underline = chars.underline;
    format.strikeOut = chars.strikeOut;
    format.colour = chars.colour >= 0 && static_cast<std::size_t>(chars.colour) < colours_.size()
        ? colours_[static_cast<std::size_t>(chars.colour)]
        : TextColour {};
    return format;
}

void Parser::fontTableByte(unsigned char byte)
{
    if (!fontEntry_)
        return;
    if (byte == ';')
        finishFontEntry();
    else if (byte >= 0x20)
        fontNameBytes_ += static_cast<char>(byte);
}

void Parser::finishFontEntry()
{
    if (!fontEntry_)
        return;
    const int codePage = fontBuilding_.codePage > 0
        ? fontBuilding_.codePage
        : CodePageDecoder::codePageOfCharset(fontBuilding_.charset, documentCodePage_);
    // Font names of symbol fonts are written in the document's code page, not in the symbols.
    const bool symbolic = codePage == kPrivateSymbolCodePage;
    std::u32string name = fontName_;
    decoder_.decode(symbolic ? documentCodePage_ : codePage, fontNameBytes_, name);
    while (!name.empty() && (name.back() == U' ' || name.back() == U';'))
        name.pop_back();
    const auto first = name.find_first_not_of(U' ');
    for (std::size_t i = first == std::u32string::npos ? name.size() : first; i < name.size(); ++i)
        cp1252::appendUtf8(fontBuilding_.face, name[i]);
    if (fonts_.size() < kMaxFonts || fonts_.count(*fontEntry_))
        fonts_[*fontEntry_] = std::move(fontBuilding_);
    fontBuilding_ = {};
    fontEntry_.reset();
    fontNameBytes_.clear();
    fontName_.clear();
}

void Parser::finishColour()
{
    if (colours_.size() < kMaxColours)
        colours_.push_back(colourBuilding_);
    colourBuilding_ = {};
}

} // namespace

bool RtfReader::isRtf(std::string_view text)
{
    return text.substr(0, 5) == "{\\rtf";
}

RtfReadResult RtfReader::read(std::string_view rtf, const CharFormat& defaults, std::size_t maxLength)
{
    return Parser(rtf, defaults, maxLength).run();
}

} // namespace vesk
