#pragma once

#include "widgets/RichTextDocument.h"
#include "core/VFont.h"
#include "richtext/RichFormat.h"

#include <QTextEdit>
#include <string>
#include <string_view>

// The rich-text editor of a note's body. Its content is the rich-text model shown through a
// QTextDocument (RichTextDocument converts), so RTF goes in and out through the project's own
// reader and writer, on the clipboard too. Positions and lengths in this interface are model
// positions (a paragraph break counts two, CR LF), so that a note's caret position and the
// search module's match positions mean the same here as in the model's editor.
namespace vesk {

class TKRichEdit : public QTextEdit {
    Q_OBJECT

public:
    // The most that typing, pasting and dropping may bring the content to. Loading a body
    // (SetRTF) is bounded by the model's reader instead, so a longer body still loads whole.
    static constexpr int kMaxTypedLength = 1024000;

    explicit TKRichEdit(QWidget* parent = nullptr);

    // The laid-out line (counted over the whole content from 0) that holds the selection start,
    // and the selection start's distance from that line's first character.
    int CaretLine() const;
    int CaretColumn() const;

    int SelStart() const;
    int SelLength() const;
    // Clamped to the content; an edge inside a paragraph break moves out of it, the start before
    // the break and the end after it.
    void SetSelection(int start, int length);

    bool CanUndo() const;
    bool CanRedo() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanDelete() const;

    std::string GetRTF() const;
    // Replaces the content (RTF, or plain Windows-1252 text when it is not RTF); the caret goes
    // to the start, the undo history is emptied and the content is not modified.
    void SetRTF(std::string_view rtf);
    // Windows-1252, paragraphs ended by CR LF.
    std::string GetPlainText() const;
    // The selection's part of GetPlainText.
    std::string SelectedPlainText() const;
    int GetTextLength() const;

    void Reset(const TVFont& font);
    // Replaces the selection, as RTF when the text is RTF and as plain Windows-1252 text
    // otherwise. Raises EOutOfResources "Failed to import text to RichEdit", leaving the content
    // as it was, when the result would pass kMaxTypedLength.
    void ImportText(std::string_view text);
    // Replaces the selection with the text as it stands, RTF markup too; the same limit holds.
    void ImportPlainText(std::string_view text);
    void CaretToEnd();

    bool Modified() const;
    void SetModified(bool modified);

    void SetReadOnlyLook(bool readOnly);

    // The format of the selection's first character, or the typing format without a selection.
    CharFormat SelAttributes() const;
    // The fields in mask (CharFormatField bits) over the selection, or of the typing format.
    void SetSelAttributes(const CharFormat& format, unsigned mask);
    // The format of the paragraph holding the selection start.
    ParaFormat ParagraphFormat() const;
    // Every paragraph the selection touches; a selection that ends at the start of a paragraph
    // leaves that paragraph alone.
    void SetParagraphFormat(const ParaFormat& format);

    // Whether every style named in styleMask (cffBold, cffItalic, cffUnderline, cffStrikeOut) is
    // on over the whole selection, or in the typing format without one.
    bool SelectionConsistently(unsigned styleMask) const;

signals:
    void OnVScroll();
    void OnHScroll();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Whether adding added positions in place of the selection stays within kMaxTypedLength.
    bool hasRoomFor(std::size_t added) const;
    // How many positions may replace the selection within kMaxTypedLength.
    std::size_t roomForSelection() const;
    void insertInPlaceOfSelection(const RichText& incoming);
    // The format that text put in place of the selection takes.
    CharFormat typingFormat() const;
    RichTextDocument converter() const { return RichTextDocument(dotsPerInch_); }

    CharFormat default_;
    double dotsPerInch_;
};

} // namespace vesk
