#pragma once

#include "core/DocView.h"
#include "core/KDocView.h"
#include "core/VUtility.h"
#include "core/VeskData.h"
#include "richtext/RichEditModel.h"
#include "search/SearchEditor.h"

#include <string>
#include <vector>

namespace vesk::testing {

// The main window as the search commands see it: the document's one view, with an editor that
// holds the current note as rich text and writes it back into the note when committed, as the
// real window does.
class FakeEditor final : public ISearchEditor, public IKView {
public:
    explicit FakeEditor(TVeskDocument& document)
        : document_(document)
    {
        document_.AddView(this);
    }

    // Selects text as the user would, without a search.
    void Select(int start, int length) { editor_.SetSelection(start, length); }
    std::string Selected() const { return editor_.SelText(); }

    // The notes shown one after another, the current one first.
    std::vector<TNote*> shown;
    std::vector<TNote*> marksChanged;
    // The walk goes on while it has come to fewer notes than this; a negative value never stops it.
    int stopAfter = -1;

    // ISearchEditor
    TVeskDocument& Document() override { return document_; }
    TNote* CurrentNote() override { return current_; }
    void ShowNote(TNote& note) override
    {
        if (&note == current_)
            return;
        document_.StoreAllEdits();
        current_ = &note;
        editor_.Reset(FontToCharFormat(document_.TextFont()));
        editor_.SetRTF(note.Text());
        editor_.SetSelection(static_cast<std::size_t>(note.CaretPos()), 0);
        shown.push_back(&note);
    }
    std::string PlainText() override { return editor_.GetPlainText(); }
    int SelStart() override { return static_cast<int>(editor_.SelStart()); }
    int SelLength() override { return static_cast<int>(editor_.SelLength()); }
    void SetSelection(int start, int length) override
    {
        editor_.SetSelection(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    }
    void ReplaceSelection(std::string_view text) override { editor_.SetSelText(text); }
    std::size_t TextLimit() override { return RichEditModel::kMaxTextLength; }
    void ShowBusy(bool) override { }
    bool WalkGoesOn(int notesSearched) override { return stopAfter < 0 || notesSearched < stopAfter; }

    // IKView
    void Notify(IKView*, int hint, TNote* note) override
    {
        if (hint == dvnMarkChanged)
            marksChanged.push_back(note);
    }
    void UpdateDocument() override
    {
        if (!current_)
            return;
        if (editor_.Modified()) {
            current_->SetText(editor_.GetRTF());
            editor_.SetModified(false);
            document_.SetModified(true);
        }
        current_->SetCaretPos(SelStart());
    }
    void Rebuild(bool) override { current_ = nullptr; }
    void TitleChanged() override { }
    bool IsModified() override { return editor_.Modified(); }
    TKDocument* GetDocument() override { return &document_; }
    void SetDocument(TKDocument*) override { }
    bool CanCloseAlone() override { return false; }

private:
    TVeskDocument& document_;
    TNote* current_ = nullptr;
    RichEditModel editor_;
};

} // namespace vesk::testing
