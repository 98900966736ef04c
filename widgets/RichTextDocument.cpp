/*
 * Converts between the model's rich text and a QTextDocument. On the model side, paragraphs hold
 * formatted runs, lengths are in twips, and positions count code points with kBreakLength between
 * paragraphs. On the Qt side, blocks and fragments use pixels and UTF-16 positions. Load replaces
 * a whole document and Insert splices text at a cursor; both build blocks through ApplyParagraph
 * and insertRuns inside one edit block, and Read walks blocks and fragments back into paragraphs
 * and runs. The Position functions translate offsets in either direction by walking the blocks.
 * Pixel conversions use the resolution fixed at construction, so indents read back unchanged only
 * when Read uses the same resolution as Load.
 */
#include "widgets/RichTextDocument.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace vesk {

namespace {

// Qt's formats carry no charset; the RTF writer still wants the one a symbol font was read with.
constexpr int kCharsetProperty = QTextFormat::UserProperty + 1;
// A bullet paragraph keeps Qt's first-line indent at 0 so that the text's first line starts at
// the left indent with the bullet drawn before it, where the word processors draw it; the model's
// first-line indent waits here for the trip back.
constexpr int kBulletFirstLineIndentProperty = QTextFormat::UserProperty + 2;

// A twip is 1/1440 inch, so at 96 dpi 720 twips are 48 pixels.
constexpr double kTwipsPerInch = 1440.0;

// The UTF-16 surrogate ranges are D800–DBFF for high units and DC00–DFFF for low units.
bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// UTF-16 units taken by the first count code points of text.
int unitsOf(QStringView text, std::size_t count)
{
    // A valid pair takes two units and anything else one, a lone surrogate included, as CodePoints
    // counts it; the walk stops at the text's end. Example: "a😀b" with a count of 2 gives 3.
    qsizetype at = 0;
    for (; count > 0 && at < text.size(); --count)
        at += isHighSurrogate(text[at].unicode()) && at + 1 < text.size()
                && isLowSurrogate(text[at + 1].unicode())
            ? 2
            : 1;
    return static_cast<int>(at);
}

std::size_t textLength(const QTextBlock& block)
{
    // block.length() includes the block's trailing separator, so one less is the number of UTF-16
    // units in its text.
    return static_cast<std::size_t>(block.length() - 1);
}

QString toQString(std::u32string_view text)
{
    // This works on a copy. On insertion, U+2029 and the frame marks U+FDD0 and U+FDD1 would each
    // start a new block, so each becomes the replacement character.
    std::u32string safe(text);
    for (char32_t& c : safe) {
        if (c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1)
            c = RichTextDocument::kReplacementCharacter;
    }
    return QString::fromUcs4(safe.data(), static_cast<qsizetype>(safe.size()));
}

std::u32string fromQString(const QString& text)
{
    // Each valid surrogate pair becomes one code point; a lone surrogate or a NUL becomes the
    // replacement character, so the model never holds half a pair. Example: D83D DE00 gives
    // U+1F600.
    std::u32string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        char32_t c = unit;
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit) || unit == 0) {
            c = RichTextDocument::kReplacementCharacter;
        }
        out += c;
    }
    return out;
}

QTextListFormat bulletListFormat()
{
    QTextListFormat format;
    // The model keeps only a bullet flag, so every list made here uses the same disc style.
    format.setStyle(QTextListFormat::ListDisc);
    // Indents are the paragraph's own margins; a list indent would add Qt's indent width on top.
    format.setIndent(0);
    return format;
}

} // namespace

// A non-positive resolution would make pixelsToTwips divide by zero or flip the sign of lengths,
// so 96 is used instead.
RichTextDocument::RichTextDocument(double dotsPerInch)
    : dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 96.0)
{
}

double RichTextDocument::ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 96 is used as well.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

void RichTextDocument::Load(QTextDocument& document, const RichText& text) const
{
    QTextCursor cursor(&document);
    // Cleared inside the edit block, the load reaches the layout as one new text, which it lays
    // out a screen at a time, rather than as a change that it lays out whole at once.
    cursor.beginEditBlock();
    document.clear();
    // clear() leaves one empty block, which the first paragraph takes over; each later paragraph
    // opens a new block. The paragraph mark's format becomes the block's character format.
    bool first = true;
    for (const Paragraph& paragraph : text.paragraphs()) {
        if (first)
            cursor.setBlockCharFormat(ToQt(paragraph.markFormat));
        else
            cursor.insertBlock(QTextBlockFormat(), ToQt(paragraph.markFormat));
        first = false;
        // This runs once the block exists, because bullet handling looks at the previous block to
        // join its list.
        ApplyParagraph(cursor, paragraph.format);
        insertRuns(cursor, paragraph.runs);
    }
    cursor.endEditBlock();
}

void RichTextDocument::Insert(QTextCursor& cursor, const RichText& text) const
{
    const std::vector<Paragraph>& incoming = text.paragraphs();
    cursor.beginEditBlock();
    // Because the removal happens inside the same edit block, one undo restores the selection and
    // removes the insert.
    cursor.removeSelectedText();
    // A single paragraph only adds runs at the cursor, and the block keeps its paragraph and mark
    // formats.
    if (incoming.size() == 1) {
        insertRuns(cursor, incoming.front().runs);
        cursor.endEditBlock();
        return;
    }
    // The paragraph the text goes into takes the first incoming paragraph's formats; the part
    // after the cursor ends the last incoming paragraph and keeps its own.
    const ParaFormat tailFormat = FromQt(cursor.block());
    const QTextCharFormat tailMark = cursor.block().charFormat();
    // The tail formats were captured above because this call and the next overwrite the block's
    // formats.
    ApplyParagraph(cursor, incoming.front().format);
    cursor.setBlockCharFormat(ToQt(incoming.front().markFormat));
    insertRuns(cursor, incoming.front().runs);
    for (std::size_t i = 1; i < incoming.size(); ++i) {
        const bool last = i + 1 == incoming.size();
        // insertBlock splits the block at the cursor and moves the text after it into the new
        // block, so the last new block holds the last incoming runs followed by the old tail.
        // Example: "AB|CD" with P1 and P2 gives "AB" plus P1 in P1's format, then P2 plus "CD" in
        // the old block's formats. The last incoming paragraph's own formats are not used.
        cursor.insertBlock(QTextBlockFormat(), last ? tailMark : ToQt(incoming[i].markFormat));
        ApplyParagraph(cursor, last ? tailFormat : incoming[i].format);
        insertRuns(cursor, incoming[i].runs);
    }
    cursor.endEditBlock();
}

RichText RichTextDocument::Read(const QTextDocument& document) const
{
    // Any property a fragment does not set comes from the document's default font.
    const CharFormat fallback = FromFont(document.defaultFont());
    std::vector<Paragraph> paragraphs;
    paragraphs.reserve(static_cast<std::size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        paragraph.format = FromQt(block);
        paragraph.markFormat = FromQt(block.charFormat(), fallback);
        // Each fragment becomes one run, so an empty block gives a paragraph with no runs.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            paragraph.runs.push_back(
                TextRun { fromQString(fragment.text()), FromQt(fragment.charFormat(), fallback) });
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return RichText::fromParagraphs(std::move(paragraphs));
}

QTextBlockFormat RichTextDocument::ToQt(const ParaFormat& format) const
{
    QTextBlockFormat result;
    switch (format.alignment) {
    case TextAlignment::Left:
        result.setAlignment(Qt::AlignLeft);
        break;
    case TextAlignment::Right:
        result.setAlignment(Qt::AlignRight);
        break;
    case TextAlignment::Centre:
        result.setAlignment(Qt::AlignHCenter);
        break;
    case TextAlignment::Justify:
        result.setAlignment(Qt::AlignJustify);
        break;
    }
    // Model lengths are in twips, while Qt margins are in pixels at dotsPerInch_.
    result.setLeftMargin(twipsToPixels(format.leftIndent));
    result.setRightMargin(twipsToPixels(format.rightIndent));
    result.setTopMargin(twipsToPixels(format.spaceBefore));
    result.setBottomMargin(twipsToPixels(format.spaceAfter));
    // A bullet paragraph stores its first-line indent in twips, unconverted, so FromQt returns it
    // without a rounding trip through pixels.
    if (format.bullet) {
        result.setTextIndent(0);
        result.setProperty(kBulletFirstLineIndentProperty, format.firstLineIndent);
    } else {
        result.setTextIndent(twipsToPixels(format.firstLineIndent));
    }
    // Every stop becomes a left tab at its converted position.
    QList<QTextOption::Tab> tabs;
    for (std::int32_t stop : format.tabStops)
        tabs.append(QTextOption::Tab(twipsToPixels(stop), QTextOption::LeftTab));
    result.setTabPositions(tabs);
    return result;
}

ParaFormat RichTextDocument::FromQt(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    ParaFormat result;
    const Qt::Alignment alignment = format.alignment();
    // Centre is tested first, then Justify, then Right; if none is set, ParaFormat's default
    // alignment stays.
    if (alignment & Qt::AlignHCenter)
        result.alignment = TextAlignment::Centre;
    else if (alignment & Qt::AlignJustify)
        result.alignment = TextAlignment::Justify;
    else if (alignment & Qt::AlignRight)
        result.alignment = TextAlignment::Right;
    // Qt's indent levels (a list's, or a paragraph indented with Qt's own commands) count as
    // margin, as the layout draws them.
    const int levels = format.indent() + (list ? list->format().indent() : 0);
    // Example at 96 dpi: a margin of 0, list indent 1 and indent width 40 give 40 pixels, which is
    // 600 twips. Without a document, a width of 40 is assumed.
    const double indentWidth = block.document() ? block.document()->indentWidth() : 40.0;
    result.leftIndent = pixelsToTwips(format.leftMargin() + levels * indentWidth);
    result.rightIndent = pixelsToTwips(format.rightMargin());
    result.spaceBefore = pixelsToTwips(format.topMargin());
    result.spaceAfter = pixelsToTwips(format.bottomMargin());
    result.bullet = list != nullptr;
    // The stored twips are used only while the block is still in a list; otherwise the pixel text
    // indent is converted.
    if (list && format.hasProperty(kBulletFirstLineIndentProperty))
        result.firstLineIndent = format.intProperty(kBulletFirstLineIndentProperty);
    else
        result.firstLineIndent = pixelsToTwips(format.textIndent());
    // Only each tab's position is read back, not its kind.
    for (const QTextOption::Tab& tab : format.tabPositions())
        result.addTabStop(pixelsToTwips(tab.position));
    return result;
}

void RichTextDocument::ApplyParagraph(QTextCursor& cursor, const ParaFormat& format) const
{
    cursor.setBlockFormat(ToQt(format));
    if (!format.bullet)
        return;
    // A bullet paragraph joins the previous block's list, so consecutive bullets form one list; a
    // bullet after a non-bullet paragraph starts a new list.
    const QTextBlock previous = cursor.block().previous();
    if (previous.isValid() && previous.textList())
        previous.textList()->add(cursor.block());
    else
        cursor.createList(bulletListFormat());
}

QTextCharFormat RichTextDocument::ToQt(const CharFormat& format)
{
    QTextCharFormat result;
    // cffAll writes every attribute, so the result depends on nothing but format.
    Apply(result, format, cffAll);
    return result;
}

void RichTextDocument::Apply(QTextCharFormat& target, const CharFormat& source, unsigned mask)
{
    // Each mask bit decides whether its attribute is written; attributes left out keep whatever
    // target already holds.
    if (mask & cffFace)
        target.setFontFamilies(QStringList { QString::fromStdString(source.face) });
    if (mask & cffSize)
        target.setFontPointSize(source.halfPoints / 2.0);
    if (mask & cffBold)
        target.setFontWeight(source.bold ? QFont::Bold : QFont::Normal);
    if (mask & cffItalic)
        target.setFontItalic(source.italic);
    if (mask & cffUnderline)
        target.setFontUnderline(source.underline);
    if (mask & cffStrikeOut)
        target.setFontStrikeOut(source.strikeOut);
    if (mask & cffColour) {
        // An automatic colour clears the foreground, so the text is drawn in the default colour.
        if (source.colour.automatic)
            target.clearForeground();
        else
            target.setForeground(QColor(source.colour.red, source.colour.green, source.colour.blue));
    }
    if (mask & cffCharset) {
        // ANSI needs no property, because FromQt reads an absent property as kAnsiCharset.
        if (source.charset == kAnsiCharset)
            target.clearProperty(kCharsetProperty);
        else
            target.setProperty(kCharsetProperty, static_cast<int>(source.charset));
    }
}

CharFormat RichTextDocument::FromQt(const QTextCharFormat& format, const CharFormat& fallback)
{
    // The result starts from fallback, and only properties the format sets explicitly override it.
    CharFormat result = fallback;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            result.face = families.first().toStdString();
    }
    if (format.hasProperty(QTextFormat::FontPointSize))
        result.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
    if (format.hasProperty(QTextFormat::FontWeight))
        result.bold = format.fontWeight() >= QFont::DemiBold;
    if (format.hasProperty(QTextFormat::FontItalic))
        result.italic = format.fontItalic();
    // Underline may be stored either as a style or as the plain flag, so either property counts.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        result.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        result.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor colour = format.foreground().color();
        // Only red, green and blue are kept; alpha is dropped.
        result.colour = TextColour::Rgb(static_cast<std::uint8_t>(colour.red()),
            static_cast<std::uint8_t>(colour.green()), static_cast<std::uint8_t>(colour.blue()));
    }
    // The charset is not taken from fallback: an absent property always means ANSI.
    result.charset = format.hasProperty(kCharsetProperty)
        ? static_cast<std::uint8_t>(format.intProperty(kCharsetProperty))
        : kAnsiCharset;
    return result;
}

CharFormat RichTextDocument::FromFont(const QFont& font)
{
    CharFormat result;
    if (!font.families().isEmpty())
        result.face = font.families().first().toStdString();
    // pointSizeF is -1 for a font sized in pixels, so halfPoints then keeps CharFormat's default.
    // The colour and charset always keep their defaults.
    if (font.pointSizeF() > 0)
        result.halfPoints = static_cast<int>(std::lround(font.pointSizeF() * 2));
    result.bold = font.weight() >= QFont::DemiBold;
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    return result;
}

QFont RichTextDocument::ToFont(const CharFormat& format)
{
    QFont font(QString::fromStdString(format.face));
    // The size is at least 1 pt, so halfPoints of 0 or 1 still give a usable font.
    font.setPointSizeF(std::max(1.0, format.halfPoints / 2.0));
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    font.setStrikeOut(format.strikeOut);
    return font;
}

int RichTextDocument::PositionToQt(const QTextDocument& document, std::size_t position, bool up)
{
    // Model positions count code points, with kBreakLength between paragraphs, while Qt counts
    // UTF-16 units with one unit for each block separator. The walk subtracts each block and its
    // break until the position falls inside one.
    QTextBlock block = document.begin();
    for (;;) {
        const QString text = block.text();
        const std::size_t length = CodePoints(text);
        // A position equal to length is the end of this block's text.
        if (position <= length)
            return block.position() + unitsOf(text, position);
        const QTextBlock next = block.next();
        // A position past the last block gives the end of the document's text.
        if (!next.isValid())
            return block.position() + static_cast<int>(textLength(block));
        // A position inside a break goes to the start of the next block when up is set, and
        // otherwise to the end of this block's text.
        if (position < length + RichText::kBreakLength)
            return up ? next.position() : block.position() + static_cast<int>(textLength(block));
        position -= length + RichText::kBreakLength;
        block = next;
    }
}

std::size_t RichTextDocument::PositionFromQt(const QTextDocument& document, int position)
{
    std::size_t start = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int offset = position - block.position();
        // An offset up to the text's length, or any offset in the last block, ends the walk. A
        // negative offset counts as 0, and in the last block an offset beyond the text counts as
        // the whole text.
        if (offset <= static_cast<int>(textLength(block)) || !block.next().isValid())
            return start
                + CodePoints(QStringView(text).left(std::clamp(offset, 0, static_cast<int>(text.size()))));
        // Each earlier block adds its code points and one break.
        start += CodePoints(text) + RichText::kBreakLength;
    }
    return start;
}

std::size_t RichTextDocument::Length(const QTextDocument& document)
{
    std::size_t length = 0;
    // Breaks lie only between blocks, so the last block adds none, and a document with one empty
    // block has length 0.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        length += CodePoints(block.text()) + (block.next().isValid() ? RichText::kBreakLength : 0);
    return length;
}

std::size_t RichTextDocument::CodePoints(QStringView text)
{
    std::size_t pairs = 0;
    // Valid pairs are counted and subtracted from the units, so a lone surrogate counts as one
    // code point, as in unitsOf. Example: "a😀b" has 4 units and 1 pair, which gives 3.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (isHighSurrogate(text[i].unicode()) && isLowSurrogate(text[i + 1].unicode())) {
            ++pairs;
            ++i;
        }
    }
    return static_cast<std::size_t>(text.size()) - pairs;
}

double RichTextDocument::twipsToPixels(std::int32_t twips) const
{
    // Example: 720 × 96 / 1440 = 48 pixels.
    return twips * dotsPerInch_ / kTwipsPerInch;
}

std::int32_t RichTextDocument::pixelsToTwips(double pixels) const
{
    // Rounding to the nearest twip lets a length converted to pixels come back as the same twips.
    return static_cast<std::int32_t>(std::lround(pixels * kTwipsPerInch / dotsPerInch_));
}

void RichTextDocument::insertRuns(QTextCursor& cursor, const std::vector<TextRun>& runs)
{
    // Each run is inserted with its own complete format, so nothing from the format at the cursor
    // carries over.
    for (const TextRun& run : runs)
        cursor.insertText(toQString(run.text), ToQt(run.format));
}

} // namespace vesk
