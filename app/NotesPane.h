#pragma once

#include "app/CommandState.h"
#include "core/KDocView.h"

#include <QWidget>

class QLabel;

// The notes document's view: the outline on one side of the splitter, the current note's title
// and body on the other. It follows the document's notifications, keeps the current and the
// previous note, and commits the editor's text to the note before anything else reads it. It
// changes notes only through the document's operations.
namespace vesk {

class TEditorZoom;
class TKRichEdit;
class TKTreeView;
class TNote;
class TVPSplitter;
class TVeskDocument;
class NoteTreeModel;

class TNotesPane : public QWidget, public IKView, public ICommandState {
    Q_OBJECT
public:
    explicit TNotesPane(QWidget* parent = nullptr);

    // IKView.
    void Notify(IKView* sender, int hint, TNote* note) override;
    void UpdateDocument() override;
    void Rebuild(bool clearOnly) override;
    void TitleChanged() override;
    bool IsModified() override;
    TKDocument* GetDocument() override;
    void SetDocument(TKDocument* document) override;
    bool CanCloseAlone() override { return false; }

    // ICommandState.
    bool HasDocument() const override;
    bool DocumentReadOnly() const override;
    bool DocumentModified() const override;
    bool HasNotes() const override;
    bool EditorFocused() const override;
    bool EditorReadOnly() const override;
    bool EditorCanUndo() const override;
    bool EditorCanRedo() const override;
    bool EditorCanCopy() const override;
    bool EditorCanPaste() const override;
    bool EditorCanDelete() const override;
    bool EditorHasSelection() const override;
    bool SelectionConsistently(unsigned styleMask) const override;
    bool ClipboardHasNote() const override;

    TKTreeView* Titles() const { return titles_; }
    NoteTreeModel* TitlesModel() const { return model_; }
    TKRichEdit* Editor() const { return editor_; }
    TEditorZoom* Zoom() const { return zoom_; }
    QLabel* TitlePanel() const { return titlePanel_; }
    TVPSplitter* Splitter() const { return splitter_; }

    // The notes document shown, or nullptr between documents.
    TVeskDocument* Document() const { return document_; }
    TNote* CurrentNote() const { return current_; }
    TNote* PreviousNote() const { return previous_; }
    // The note of the outline's current item.
    TNote* SelectedNote() const;
    bool TreeFocused() const;

    // Shows the note (nullptr: none) as the current one, committing the editor first.
    void ShowNote(TNote* note);
    // Loads the current note afresh, so that a changed lock or font takes effect at once.
    void ReloadNote();
    // Writes what the editor holds into the current note. Every command that takes whole notes
    // (cut, copy, delete, drag, move, paste, print, export) runs it first, so that the note it
    // takes carries the text just typed.
    void CommitEditor();

signals:
    // The window's caption for the document shown ("title - Vesk+"), and the document's title
    // alone, which the task bar shows.
    void documentTitleChanged(const QString& caption, const QString& title);
    // A document was opened, created or closed and the outline shows it afresh.
    void rebuilt();

private:
    void LoadNoteIntoEditor(TNote* note);
    void ShowNoEditor();
    void SelectInTree(TNote* note);
    void NoteDeleting(TNote* note);

    TVPSplitter* splitter_ = nullptr;
    TKTreeView* titles_ = nullptr;
    NoteTreeModel* model_ = nullptr;
    TKRichEdit* editor_ = nullptr;
    TEditorZoom* zoom_ = nullptr;
    QLabel* titlePanel_ = nullptr;

    TVeskDocument* document_ = nullptr;
    TNote* current_ = nullptr;
    TNote* previous_ = nullptr;
};

} // namespace vesk
