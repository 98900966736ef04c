/*
 * A QTextEdit that plays the part of the model's rich-edit control. It reads and writes the body
 * as RTF through a converter between the QTextDocument and a RichText model. It reports and takes
 * selections in model positions, which differ from Qt positions at surrogate pairs and paragraph
 * breaks. Typing, input methods, pastes, drops and imports all check the text they add against
 * kMaxTypedLength, less what the selection leaves standing, and refuse the whole addition rather
 * than cut it. Text without a format of its own takes default_, which Reset sets from a font.
 */
#include "app/KRichEdit.h"

#include "core/VUtility.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace vesk {

namespace {

const QString kRtfMimeType = QStringLiteral("text/rtf");
const QString kPlainMimeType = QStringLiteral("text/plain");

// These are the only flags SelectionConsistently tests; face, size and colour in a mask are
// ignored there.
constexpr unsigned kStyleFields = cffBold | cffItalic | cffUnderline | cffStrikeOut;

bool hasStyles(const CharFormat& format, unsigned styles)
{
    // True when every requested style is on; flags not in styles go unchecked, so styles of 0
    // gives true.
    return (!(styles & cffBold) || format.bold) && (!(styles & cffItalic) || format.italic)
        && (!(styles & cffUnderline) || format.underline) && (!(styles & cffStrikeOut) || format.strikeOut);
}

// The text fragments of the document between two Qt positions, each cut to the range.
template <typename Visit> void forEachPiece(const QTextDocument& document, int from, int to, Visit visit)
{
    // The walk starts at the block holding from and stops at the first block starting after to.
    // Fragments outside the range come out with start >= end and are skipped.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            // A visitor that returns false ends the whole walk at once.
            if (start < end && !visit(start, end, fragment.charFormat()))
                return;
        }
    }
}

} // namespace

TKRichEdit::TKRichEdit(QWidget* parent)
    : QTextEdit(parent)
    , dotsPerInch_(RichTextDocument::ScreenDotsPerInch())
{
    setTabChangesFocus(false);
    // Default tab stops every half inch, where the word processors whose text we show put them.
    setTabStopDistance(dotsPerInch_ / 2);
    document()->setDefaultFont(RichTextDocument::ToFont(default_));
    setCurrentCharFormat(RichTextDocument::ToQt(default_));
    // Scroll bar moves are passed on as the OnVScroll and OnHScroll signals.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit OnVScroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit OnHScroll(); });
}

namespace {

struct LinePlace {
    int line = 0;
    int start = 0; // Qt position of the line's first character
};

// Lines as laid out for the editor's width. A block the layout has not reached counts as one
// line starting at the block.
LinePlace linePlace(const QTextDocument& document, int position)
{
    const QTextBlock target = document.findBlock(position);
    // Asking for the block's rectangle makes the layout reach it.
    document.documentLayout()->blockBoundingRect(target);
    LinePlace place;
    for (QTextBlock block = document.begin(); block.isValid() && block != target; block = block.next())
        place.line += std::max(1, block.layout() ? block.layout()->lineCount() : 0);
    place.start = target.position();
    const QTextLayout* layout = target.layout();
    if (layout && layout->lineCount() > 0) {
        // The position is made relative to the block before the layout is asked which line holds
        // it.
        const QTextLine line = layout->lineForTextPosition(position - target.position());
        if (line.isValid()) {
            place.line += line.lineNumber();
            place.start += line.textStart();
        }
    }
    return place;
}

} // namespace

int TKRichEdit::CaretLine() const
{
    // Lines count from 0 at the document's first line and are taken at the selection's start, not
    // at the caret end.
    return linePlace(*document(), textCursor().selectionStart()).line;
}

int TKRichEdit::CaretColumn() const
{
    const int position = textCursor().selectionStart();
    const LinePlace place = linePlace(*document(), position);
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    // The column is RichTextDocument::CodePoints of the laid-out line's text before the
    // selection's start, so a wrapped line restarts at column 0.
    return static_cast<int>(RichTextDocument::CodePoints(
        QStringView(text).mid(place.start - block.position(), position - place.start)));
}

int TKRichEdit::SelStart() const
{
    // Converted to a model position, which differs from the Qt one wherever surrogate pairs or
    // breaks come before it.
    return static_cast<int>(RichTextDocument::PositionFromQt(*document(), textCursor().selectionStart()));
}

int TKRichEdit::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return static_cast<int>(RichTextDocument::PositionFromQt(*document(), cursor.selectionEnd())
        - RichTextDocument::PositionFromQt(*document(), cursor.selectionStart()));
}

void TKRichEdit::SetSelection(int start, int length)
{
    // Negative values count as 0: SetSelection(-3, 5) selects model positions 0 to 5.
    const auto first = static_cast<std::size_t>(std::max(start, 0));
    const std::size_t last = first + static_cast<std::size_t>(std::max(length, 0));
    QTextCursor cursor(document());
    cursor.setPosition(RichTextDocument::PositionToQt(*document(), first));
    cursor.setPosition(
        RichTextDocument::PositionToQt(*document(), last, length > 0), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool TKRichEdit::CanUndo() const
{
    return document()->isUndoAvailable();
}

bool TKRichEdit::CanRedo() const
{
    return document()->isRedoAvailable();
}

bool TKRichEdit::CanCopy() const
{
    return textCursor().hasSelection();
}

bool TKRichEdit::CanPaste() const
{
    // A read-only editor never pastes, whatever the clipboard holds.
    if (isReadOnly())
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Only RTF or plain text counts, the two formats that insertFromMimeData reads.
    return data && (data->hasFormat(kPlainMimeType) || data->hasFormat(kRtfMimeType));
}

bool TKRichEdit::CanDelete() const
{
    return textCursor().hasSelection() && !isReadOnly();
}

std::string TKRichEdit::GetRTF() const
{
    return RtfWriter::write(converter().Read(*document()));
}

void TKRichEdit::SetRTF(std::string_view rtf)
{
    // The model's editor decides what is RTF, how plain text becomes paragraphs and where a body
    // too long for the control is cut, so that both editors load a body alike.
    RichEditModel model;
    // The model is reset to default_ first, so text without its own format takes the editor's
    // default.
    model.Reset(default_);
    model.SetRTF(rtf);
    // Loading is not an edit: undoing it would leave the note empty.
    document()->setUndoRedoEnabled(false);
    converter().Load(*document(), model.Content());
    document()->setUndoRedoEnabled(true);
    // The caret goes to the start and the modified flag is cleared, so a freshly loaded body
    // counts as unchanged.
    setTextCursor(QTextCursor(document()));
    document()->setModified(false);
}

std::string TKRichEdit::GetPlainText() const
{
    return converter().Read(*document()).ansiText();
}

std::string TKRichEdit::SelectedPlainText() const
{
    return GetPlainText().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

int TKRichEdit::GetTextLength() const
{
    return static_cast<int>(RichTextDocument::Length(*document()));
}

void TKRichEdit::Reset(const TVFont& font)
{
    default_ = FontToCharFormat(font);
    // Undo is off while the document is cleared and formatted, so it cannot take the note back to
    // the text it had before.
    document()->setUndoRedoEnabled(false);
    clear();
    document()->setDefaultFont(RichTextDocument::ToFont(default_));
    QTextCursor cursor(document());
    // The empty first paragraph gets the default character format and a default paragraph format,
    // so its mark matches what typing there produces.
    cursor.setBlockCharFormat(RichTextDocument::ToQt(default_));
    converter().ApplyParagraph(cursor, ParaFormat {});
    cursor.setPosition(0);
    setTextCursor(cursor);
    setCurrentCharFormat(RichTextDocument::ToQt(default_));
    document()->setUndoRedoEnabled(true);
    document()->setModified(false);
}

void TKRichEdit::ImportText(std::string_view text)
{
    // Text that is not RTF goes the plain-text way.
    if (!RtfReader::isRtf(text)) {
        ImportPlainText(text);
        return;
    }
    RtfReadResult read = RtfReader::read(text, typingFormat(), roomForSelection());
    // A read cut short at the room left throws rather than insert part of the import.
    if (read.truncated)
        throw EOutOfResources("Failed to import text to RichEdit");
    insertInPlaceOfSelection(read.text);
}

void TKRichEdit::ImportPlainText(std::string_view text)
{
    const std::size_t room = roomForSelection();
    // Every byte but NUL takes a position, so a text with more bytes than room is refused
    // before it is built.
    bool fits = static_cast<std::size_t>(text.size() - std::count(text.begin(), text.end(), '\0')) <= room;
    RichText incoming(typingFormat(), ParagraphFormat());
    if (fits) {
        incoming.insertText(0, cp1252::toUtf32(text), typingFormat());
        // The built text is checked again, because the byte count alone does not settle its model
        // length.
        fits = incoming.length() <= room;
    }
    if (!fits)
        throw EOutOfResources("Failed to import text to RichEdit");
    insertInPlaceOfSelection(incoming);
}

std::size_t TKRichEdit::roomForSelection() const
{
    // The selection is subtracted because the new text replaces it. With a limit of 100, a
    // document of 90 with 10 selected has room for 20.
    const std::size_t kept = RichTextDocument::Length(*document()) - static_cast<std::size_t>(SelLength());
    // Clamped at 0 when the document is already at or past the limit, so the subtraction never
    // wraps round.
    return kept < kMaxTypedLength ? kMaxTypedLength - kept : 0;
}

void TKRichEdit::insertInPlaceOfSelection(const RichText& incoming)
{
    QTextCursor cursor = textCursor();
    converter().Insert(cursor, incoming);
    // The cursor is set back after Insert, so the editor's caret follows wherever the converter
    // left it.
    setTextCursor(cursor);
}

void TKRichEdit::CaretToEnd()
{
    moveCursor(QTextCursor::End);
}

bool TKRichEdit::Modified() const
{
    return document()->isModified();
}

void TKRichEdit::SetModified(bool modified)
{
    document()->setModified(modified);
}

void TKRichEdit::SetReadOnlyLook(bool readOnly)
{
    setReadOnly(readOnly);
    // A locked note can still be read with the keyboard and copied from.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QPalette standard = QApplication::palette(this);
    QPalette look = palette();
    // A locked note's background takes the standard palette's Button colour, and an editable
    // note's takes its Base colour.
    look.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Button : QPalette::Base));
    setPalette(look);
}

CharFormat TKRichEdit::SelAttributes() const
{
    const QTextCursor selection = textCursor();
    // With no selection, the format that typing would take is reported.
    if (!selection.hasSelection())
        return RichTextDocument::FromQt(currentCharFormat(), default_);
    // A cursor just after the first selected character reports that character's format.
    QTextCursor probe(document());
    probe.setPosition(selection.selectionStart() + 1);
    return RichTextDocument::FromQt(probe.charFormat(), default_);
}

void TKRichEdit::SetSelAttributes(const CharFormat& format, unsigned mask)
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) {
        // With no selection only the typing format changes, so the next typed text takes it.
        QTextCharFormat typing = currentCharFormat();
        RichTextDocument::Apply(typing, format, mask);
        setCurrentCharFormat(typing);
        return;
    }
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    // Collected first: changing formats while walking the fragments would move them under us.
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    // Each piece keeps its own format with only the masked fields replaced, so other differences
    // across the selection survive.
    forEachPiece(*document(), from, to, [&](int start, int end, QTextCharFormat piece) {
        RichTextDocument::Apply(piece, format, mask);
        pieces.push_back({ start, end, piece });
        return true;
    });
    // A paragraph mark inside the selection changes too, as the model's does.
    std::vector<Piece> marks;
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        // The walk stops at the first block whose mark, its last position, lies at or after the
        // selection's end.
        if (block.position() + block.length() - 1 >= to)
            break;
        QTextCharFormat mark = block.charFormat();
        RichTextDocument::Apply(mark, format, mask);
        marks.push_back({ block.position(), block.position(), mark });
    }
    QTextCursor edit(document());
    // All changes go into one edit block, so a single undo reverses them.
    edit.beginEditBlock();
    for (const Piece& piece : pieces) {
        edit.setPosition(piece.from);
        edit.setPosition(piece.to, QTextCursor::KeepAnchor);
        edit.setCharFormat(piece.format);
    }
    for (const Piece& mark : marks) {
        edit.setPosition(mark.from);
        edit.setBlockCharFormat(mark.format);
    }
    edit.endEditBlock();
}

ParaFormat TKRichEdit::ParagraphFormat() const
{
    return converter().FromQt(document()->findBlock(textCursor().selectionStart()));
}

void TKRichEdit::SetParagraphFormat(const ParaFormat& format)
{
    const QTextCursor selection = textCursor();
    const QTextBlock first = document()->findBlock(selection.selectionStart());
    QTextBlock last = document()->findBlock(selection.selectionEnd());
    // A selection that ends exactly at a block's start leaves that block out, so selecting a line
    // with its break changes one paragraph, not two.
    if (selection.hasSelection() && last != first && selection.selectionEnd() == last.position())
        last = last.previous();
    const RichTextDocument convert = converter();
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        edit.setPosition(block.position());
        convert.ApplyParagraph(edit, format);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

bool TKRichEdit::SelectionConsistently(unsigned styleMask) const
{
    const unsigned styles = styleMask & kStyleFields;
    // A mask with no style flag answers false, so a face or size mask never shows as checked.
    if (styles == 0)
        return false;
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return hasStyles(RichTextDocument::FromQt(currentCharFormat(), default_), styles);
    bool consistent = true;
    bool anyText = false;
    forEachPiece(*document(), selection.selectionStart(), selection.selectionEnd(),
        [&](int, int, const QTextCharFormat& piece) {
            anyText = true;
            // The walk stops at the first piece missing a style, so consistent is false only when
            // such a piece exists.
            consistent = hasStyles(RichTextDocument::FromQt(piece, default_), styles);
            return consistent;
        });
    // A selection of nothing but paragraph breaks shows the format typing there would take.
    return anyText ? consistent : hasStyles(typingFormat(), styles);
}

QMimeData* TKRichEdit::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const std::size_t from = RichTextDocument::PositionFromQt(*document(), selection.selectionStart());
    const std::size_t to = RichTextDocument::PositionFromQt(*document(), selection.selectionEnd());
    // The selection is converted to model positions and copied from the model, so the RTF keeps
    // the selection's formats.
    const RichText part = converter().Read(*document()).copy(from, to - from);
    auto* data = new QMimeData;
    const std::string rtf = RtfWriter::write(part);
    data->setData(kRtfMimeType, QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    // Programs on this desktop expect plain text with bare line feeds.
    data->setText(
        QString::fromStdString(part.utf8Text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return data;
}

bool TKRichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRtfMimeType) || source->hasFormat(kPlainMimeType);
}

void TKRichEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    // The same room that roomForSelection computes: the limit less what stays after the selection
    // is replaced.
    const std::size_t kept = RichTextDocument::Length(*document()) - static_cast<std::size_t>(SelLength());
    const std::size_t room = kept < kMaxTypedLength ? kMaxTypedLength - kept : 0;
    const CharFormat format = typingFormat();
    const QByteArray rtf = source->data(kRtfMimeType);
    const std::string_view rtfText(rtf.constData(), static_cast<std::size_t>(rtf.size()));
    RichText incoming;
    bool fits = true;
    // RTF wins when the data holds text that reads as RTF; plain text is used only otherwise.
    if (RtfReader::isRtf(rtfText)) {
        // The read is limited to the room left and sets truncated when more text was there.
        RtfReadResult read = RtfReader::read(rtfText, format, room);
        fits = !read.truncated;
        incoming = std::move(read.text);
    } else if (source->hasFormat(kPlainMimeType)) {
        const QList<uint> codePoints = source->text().toUcs4();
        incoming = RichText(format, ParagraphFormat());
        incoming.insertText(0, std::u32string(codePoints.begin(), codePoints.end()), format);
        fits = incoming.length() <= room;
    } else {
        return;
    }
    // Pasting or dropping past the limit is refused whole rather than cut somewhere the user
    // did not choose; the clipboard still holds it.
    if (!fits) {
        QApplication::beep();
        return;
    }
    QTextCursor cursor = textCursor();
    converter().Insert(cursor, incoming);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TKRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    std::size_t added = 0;
    const QString text = event->text();
    // Enter adds a break of RichText::kBreakLength, and printable text or a tab adds its code
    // points. Other keys add nothing and pass unchecked.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        added = RichText::kBreakLength;
    else if (!text.isEmpty() && (text.front().isPrint() || text.front() == u'\t'))
        added = RichTextDocument::CodePoints(text);
    if (added > 0 && !hasRoomFor(added)) {
        QApplication::beep();
        // The refused key is accepted, so neither the editor nor its parents act on it.
        event->accept();
        return;
    }
    // A tab always goes into the text; Qt would indent a list item instead.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TKRichEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    // Only a committed string adds text; preedit updates always go through.
    if (!isReadOnly() && !committed.isEmpty() && !hasRoomFor(RichTextDocument::CodePoints(committed))) {
        QApplication::beep();
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

bool TKRichEdit::hasRoomFor(std::size_t added) const
{
    // Qt's count with each break counted twice is never below the model length (a surrogate
    // pair counts two there, one here), so most keys need no walk through the text.
    const auto upperBound
        = static_cast<std::size_t>(document()->characterCount() - 1 + document()->blockCount() - 1);
    if (upperBound + added <= kMaxTypedLength)
        return true;
    const std::size_t kept = RichTextDocument::Length(*document()) - static_cast<std::size_t>(SelLength());
    // Only near the limit is the exact model length computed, less the selection that the new text
    // replaces.
    return kept + added <= kMaxTypedLength;
}

CharFormat TKRichEdit::typingFormat() const
{
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return RichTextDocument::FromQt(currentCharFormat(), default_);
    QTextCursor probe(document());
    // Unlike SelAttributes, this probe sits at the selection's start, so it reports the format of
    // the character just before the selection.
    probe.setPosition(selection.selectionStart());
    return RichTextDocument::FromQt(probe.charFormat(), default_);
}

} // namespace vesk
