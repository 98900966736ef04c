#include "search/ReplaceAllEditor.h"

#include "core/DocView.h"
#include "core/VUtility.h"
#include "core/VeskData.h"

#include <utility>

namespace vesk {

TReplaceAllEditor::TReplaceAllEditor(ISearchEditor& window)
    : window_(window)
{
}

void TReplaceAllEditor::Finish()
{
    if (!held_)
        return;
    TNote& last = *held_;
    const std::vector<Edit> edits = std::exchange(edits_, {});
    held_ = nullptr;
    window_.ShowNote(last);
    for (const Edit& edit : edits) {
        if (edit.replaced)
            window_.ReplaceSelection(edit.text);
        else
            window_.SetSelection(edit.start, edit.length);
    }
}

TNote* TReplaceAllEditor::CurrentNote()
{
    return held_ ? held_ : window_.CurrentNote();
}

void TReplaceAllEditor::ShowNote(TNote& note)
{
    if (&note == held_)
        return;
    if (held_)
        StoreHeld();
    else
        Document().StoreAllEdits();
    edits_.clear();
    plainTextRead_ = false;
    // The window still shows the note it showed before the walk went on to the model.
    if (&note == window_.CurrentNote()) {
        held_ = nullptr;
        return;
    }
    held_ = &note;
    model_.Reset(FontToCharFormat(Document().TextFont()));
    model_.SetRTF(note.Text());
    model_.SetSelection(static_cast<std::size_t>(note.CaretPos()), 0);
}

std::string TReplaceAllEditor::PlainText()
{
    if (!held_)
        return window_.PlainText();
    if (!plainTextRead_) {
        plainText_ = model_.GetPlainText();
        plainTextRead_ = true;
    }
    return plainText_;
}

int TReplaceAllEditor::SelStart()
{
    return held_ ? static_cast<int>(model_.SelStart()) : window_.SelStart();
}

int TReplaceAllEditor::SelLength()
{
    return held_ ? static_cast<int>(model_.SelLength()) : window_.SelLength();
}

void TReplaceAllEditor::SetSelection(int start, int length)
{
    if (!held_) {
        window_.SetSelection(start, length);
        return;
    }
    model_.SetSelection(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    edits_.push_back({ start, length, false, {} });
}

void TReplaceAllEditor::ReplaceSelection(std::string_view text)
{
    // A line break counts two positions, so a replacement takes at most two per byte. One that
    // may bring the note near the window's limit is made there, which refuses it as it will.
    if (held_ && model_.GetTextLength() - model_.SelLength() + 2 * text.size() > window_.TextLimit())
        Finish();
    if (!held_) {
        window_.ReplaceSelection(text);
        return;
    }
    model_.SetSelText(text);
    plainTextRead_ = false;
    edits_.push_back({ 0, 0, true, std::string(text) });
}

void TReplaceAllEditor::StoreHeld()
{
    // As the window's editor stores a note it leaves.
    if (model_.Modified()) {
        held_->SetText(model_.GetRTF());
        model_.SetModified(false);
        Document().SetModified(true);
    }
    held_->SetCaretPos(static_cast<std::int32_t>(model_.SelStart()));
}

} // namespace vesk
