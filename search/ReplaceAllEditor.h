#pragma once

#include "richtext/RichEditModel.h"
#include "search/SearchEditor.h"

#include <string>
#include <vector>

namespace vesk {

// Replace All's editor. The note the window shows is edited in the window; every other note the
// walk comes to is edited in a rich-text model, which writes it back into the note when the walk
// leaves it, as the window's editor does on leaving a note, without laying out any text. The
// last note the walk comes to goes through the window at the end (Finish), so that the window
// shows it with the caret and the undo history that a walk through the window alone leaves.
class TReplaceAllEditor final : public ISearchEditor {
public:
    explicit TReplaceAllEditor(ISearchEditor& window);

    TReplaceAllEditor(const TReplaceAllEditor&) = delete;
    TReplaceAllEditor& operator=(const TReplaceAllEditor&) = delete;

    // Shows the note held in the model in the window and does there what was done to it here;
    // the edits that follow are made in the window.
    void Finish();

    TVeskDocument& Document() override { return window_.Document(); }
    TNote* CurrentNote() override;
    void ShowNote(TNote& note) override;
    std::string PlainText() override;
    int SelStart() override;
    int SelLength() override;
    void SetSelection(int start, int length) override;
    void ReplaceSelection(std::string_view text) override;
    std::size_t TextLimit() override { return window_.TextLimit(); }
    void ShowBusy(bool busy) override { window_.ShowBusy(busy); }
    bool WalkGoesOn(int notesSearched) override { return window_.WalkGoesOn(notesSearched); }

private:
    // A selection made, or with replaced set, the selection of the moment replaced by text.
    struct Edit {
        int start = 0;
        int length = 0;
        bool replaced = false;
        std::string text;
    };

    void StoreHeld();

    ISearchEditor& window_;
    // The note in the model, or nullptr while the window's note is edited.
    TNote* held_ = nullptr;
    RichEditModel model_;
    std::vector<Edit> edits_;
    std::string plainText_;
    bool plainTextRead_ = false;
};

} // namespace vesk
