#pragma once

#include "richtext/RichText.h"

#include <QFont>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <cstddef>
#include <cstdint>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// Carries the rich-text model into a QTextDocument and back, for the editor and for printing.
// Everything the model holds survives the trip: text, runs (face, size, styles, colour, charset),
// paragraph formats (alignment, indents, tab stops, bullets) and the format of each paragraph
// mark, which Qt keeps as the block's character format.
//
// Lengths: the model counts twips, Qt counts the pixels of the device the document is laid out
// for, so the conversions take that device's dots per inch; going there and back is exact to the
// twip. Positions: the model counts code points and two for a paragraph break, Qt counts UTF-16
// units and one for a break; PositionToQt and PositionFromQt translate.
namespace vesk {

class RichTextDocument {
public:
    // The characters that QTextDocument would take as structure (block and frame separators)
    // are stored as U+FFFD, so that a position means the same on both sides.
    static constexpr char32_t kReplacementCharacter = U'\uFFFD';

    explicit RichTextDocument(double dotsPerInch);
    // The logical resolution of the primary screen, which QTextEdit lays out for.
    static double ScreenDotsPerInch();

    // Replaces the document's content; the caller decides about undo and the modified flag.
    void Load(QTextDocument& document, const RichText& text) const;
    // Inserts at the cursor (replacing its selection), joining the model's paragraphs to the
    // text around the cursor as RichText::insert does; the cursor ends after the inserted text.
    void Insert(QTextCursor& cursor, const RichText& text) const;
    RichText Read(const QTextDocument& document) const;

    QTextBlockFormat ToQt(const ParaFormat& format) const;
    ParaFormat FromQt(const QTextBlock& block) const;
    // Sets the block's format and list membership; a bullet joins the list of the block before
    // when that one is a bullet too.
    void ApplyParagraph(QTextCursor& cursor, const ParaFormat& format) const;

    static QTextCharFormat ToQt(const CharFormat& format);
    // Properties the Qt format does not set come from fallback (the document's default font).
    static CharFormat FromQt(const QTextCharFormat& format, const CharFormat& fallback);
    // Changes the fields named in mask (CharFormatField bits), leaving every other property.
    static void Apply(QTextCharFormat& target, const CharFormat& source, unsigned mask);
    static CharFormat FromFont(const QFont& font);
    static QFont ToFont(const CharFormat& format);

    // A model position past the end means the end; one inside a break moves before it, or past
    // it when up is set, as RichText::snap has it.
    static int PositionToQt(const QTextDocument& document, std::size_t position, bool up = false);
    static std::size_t PositionFromQt(const QTextDocument& document, int position);
    // The model length of the whole content.
    static std::size_t Length(const QTextDocument& document);
    // Code points in a stretch of UTF-16 text; a surrogate half alone counts one.
    static std::size_t CodePoints(QStringView text);

private:
    double twipsToPixels(std::int32_t twips) const;
    std::int32_t pixelsToTwips(double pixels) const;
    static void insertRuns(QTextCursor& cursor, const std::vector<TextRun>& runs);

    double dotsPerInch_;
};

} // namespace vesk
