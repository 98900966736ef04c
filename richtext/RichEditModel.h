#pragma once

#include "richtext/RichText.h"

#include <cstddef>
#include <string>
#include <string_view>

// The part of the rich-text editor control that has no window: its content, selection,
// modified flag and formats, and the operations that pass RTF and plain text in and out. The
// hidden converter of the text helpers uses it as it stands; the desktop editor keeps the same
// operations over its own document, converting through the model.
//
// Texts in and out are Windows-1252 bytes like every other text of the model, except where a
// name says UTF-8. Positions and lengths follow RichText's rule: a paragraph break counts two.
namespace vesk {

class RichEditModel {
public:
    // The most the control holds, in positions. Loading stops there, as streaming into the
    // platform's control stopped at its text limit; it also bounds the memory a body can take.
    static constexpr std::size_t kMaxTextLength = 4 * 1024 * 1024;

    RichEditModel();

    // Empties the control and makes it ready for a new note: the default and the typing format
    // take the font, the paragraph format becomes the plain one (left-aligned, no bullet, no
    // indents, no tab stops), the caret goes to the start and the modified flag is cleared.
    void Reset(const CharFormat& font);
    // Empties the content (keeping the default format) and clears the modified flag.
    void Clear();

    std::string GetRTF() const;
    // Replaces the whole content. A text that is not RTF is taken as plain text. Whatever lies
    // beyond kMaxTextLength is dropped. Clears the modified flag and puts the caret at the start.
    void SetRTF(std::string_view text);
    // Lines end in CR LF.
    std::string GetPlainText() const;
    std::string GetPlainTextUtf8() const;
    std::size_t GetTextLength() const { return content_.length(); }

    // Replaces the selection with the text, read as RTF when it is RTF, else as plain text, and
    // leaves the caret after it. Raises the out-of-resources error "Failed to import text to
    // RichEdit" when the result would not fit in the control; the content stays as it was.
    void ImportText(std::string_view text);
    void CaretToEnd();

    std::size_t SelStart() const { return selStart_; }
    std::size_t SelLength() const { return selLength_; }
    // Clamped to the content; a selection edge in the middle of a paragraph break moves out of it.
    void SetSelection(std::size_t start, std::size_t length);
    void SelectAll();
    std::string SelText() const;
    // Replaces the selection with plain text in the typing format; the caret follows it.
    void SetSelText(std::string_view text);

    const CharFormat& DefaultAttributes() const { return default_; }
    void SetDefaultAttributes(const CharFormat& format);
    // The format of the selection's first character, or the typing format when it is empty.
    CharFormat SelAttributes() const;
    // Changes the fields in mask over the selection; with an empty selection, the typing format.
    void SetSelAttributes(const CharFormat& format, unsigned mask = cffAll);
    // The format of the paragraph holding the selection start.
    ParaFormat ParagraphFormat() const;
    // Sets the format of every paragraph the selection touches.
    void SetParagraphFormat(const ParaFormat& format);

    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Lines are paragraphs: the model lays nothing out, so nothing wraps.
    std::size_t LineCount() const { return content_.paragraphs().size(); }
    std::string Line(std::size_t index) const;
    // Removes the line with its break (the one before it when it is the last line).
    void DeleteLine(std::size_t index);

    const RichText& Content() const { return content_; }
    // Replaces the content with what the desktop editor holds; selection and flag stay as given.
    void SetContent(RichText content);

private:
    void replaceSelection(const RichText& text);
    void caretMoved();

    CharFormat default_;
    CharFormat typing_;
    RichText content_;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
    bool modified_ = false;
};

} // namespace vesk
