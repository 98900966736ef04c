/*
 * The notes view's behaviour: the constructor builds the splitter, with the outline tree on one
 * side and, on the other, a framed column holding the title label above a margin strip and the
 * rich editor. ShowNote is the one path by which the shown note changes. It asks the document to
 * store pending edits, loads the new note or blanks the editor, moves current into previous and
 * keeps the tree's current item in step. Notify passes each document hint to the tree model and,
 * where the shown note is touched, to ShowNote. Rebuild empties the model and, unless asked only
 * to clear, builds it again from the document's root.
 */
#include "app/NotesPane.h"

#include "app/EditorZoom.h"
#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/NoteClipboard.h"
#include "app/NoteTreeModel.h"
#include "app/CommandRegistry.h"
#include "config/FontChoice.h"
#include "core/DocView.h"
#include "core/VUtility.h"
#include "util/AppInfo.h"
#include "util/Exceptions.h"
#include "widgets/ModelText.h"
#include "widgets/VPSplitter.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vesk {

TNotesPane::TNotesPane(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new TVPSplitter(this);
    splitter_->setObjectName(QStringLiteral("CSplitter"));
    layout->addWidget(splitter_);

    titles_ = new TKTreeView;
    titles_->setObjectName(QStringLiteral("CTitles"));
    // The model is a child of the tree view, so it is deleted with it.
    model_ = new NoteTreeModel(titles_);
    titles_->setModel(model_);
    titles_->setContextMenuPolicy(Qt::CustomContextMenu);
    titles_->setMinimumWidth(20);
    // Every current-item change of the tree, by the user or by SelectInTree, comes here; errors
    // thrown while showing the note go to RunReportingErrors instead of out of the signal.
    connect(titles_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        RunReportingErrors([this, index] { ShowNote(model_->NoteOf(index)); });
    });

    auto* panel2 = new QFrame;
    panel2->setObjectName(QStringLiteral("CPanel2"));
    panel2->setFrameShape(QFrame::StyledPanel);
    panel2->setFrameShadow(QFrame::Sunken);
    auto* column = new QVBoxLayout(panel2);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    titlePanel_ = new QLabel(panel2);
    titlePanel_->setObjectName(QStringLiteral("CTitlePanel"));
    // Titles are shown literally: no mnemonic, no markup.
    titlePanel_->setTextFormat(Qt::PlainText);
    titlePanel_->setMargin(3);
    titlePanel_->setBackgroundRole(QPalette::Button);
    titlePanel_->setAutoFillBackground(true);
    column->addWidget(titlePanel_);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* margin = new QWidget(panel2);
    margin->setObjectName(QStringLiteral("CMarginPanel"));
    margin->setFixedWidth(8);
    margin->setAutoFillBackground(true);
    margin->setBackgroundRole(QPalette::Base);
    row->addWidget(margin);
    editor_ = new TKRichEdit(panel2);
    editor_->setObjectName(QStringLiteral("CEditor"));
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    zoom_ = new TEditorZoom(*editor_);
    row->addWidget(editor_);
    column->addLayout(row);

    splitter_->SetLeftTopControl(titles_);
    splitter_->SetRightBottomControl(panel2);
    splitter_->SetPosition(252);
}

TKDocument* TNotesPane::GetDocument()
{
    return document_;
}

void TNotesPane::SetDocument(TKDocument* document)
{
    document_ = dynamic_cast<TVeskDocument*>(document);
}

bool TNotesPane::IsModified()
{
    // True only while a note is shown and the editor holds uncommitted changes; the document's own
    // flag is left to DocumentModified.
    return current_ && editor_->Modified();
}

void TNotesPane::TitleChanged()
{
    if (!document_)
        return;
    // File names are the system's bytes, not Windows-1252 text.
    const QString title = QFile::decodeName(QByteArray::fromStdString(document_->Title()));
    emit documentTitleChanged(title + QStringLiteral(" - ") + FromModelText(AppInfo().AppName), title);
}

void TNotesPane::UpdateDocument()
{
    if (!current_)
        return;
    // Text goes back only when the editor was changed; clearing its flag afterwards keeps the next
    // call from writing the same text again. The caret position is stored either way.
    if (editor_->Modified()) {
        current_->SetText(editor_->GetRTF());
        editor_->SetModified(false);
        if (document_)
            document_->SetModified(true);
    }
    current_->SetCaretPos(editor_->SelStart());
}

void TNotesPane::Rebuild(bool clearOnly)
{
    // Showing the root first runs ShowNote's commit of pending edits while the old tree is still
    // in place; when the root is already current, ShowNote returns without it.
    if (current_ && document_)
        ShowNote(&document_->Root());
    // Cleared directly, not through ShowNote, so no further commit is made into notes about to be
    // unlinked.
    current_ = nullptr;
    previous_ = nullptr;
    ShowNoEditor();
    // Emptied while the document still lives, so the notes lose their links to the items being
    // deleted.
    model_->SetRoot(nullptr);
    if (!clearOnly && document_) {
        // The marked list is collected afresh in tree order.
        document_->CollectMarks(&document_->Root(), false);
        document_->CollectMarks(&document_->Root(), true);
        model_->SetTreeFont(ToQFont(document_->TreeFont()));
        model_->SetRoot(&document_->Root());
        // IndexOf makes the root's item and its children's items, so it can be expanded.
        titles_->expand(model_->IndexOf(&document_->Root()));
        SelectInTree(&document_->Root());
        // After SelectInTree, the tree's signal has normally shown the root already and this call
        // returns at once; otherwise it shows it here.
        ShowNote(&document_->Root());
    }
    // Run when clearing too; with no document, TitleChanged returns without emitting.
    TitleChanged();
    emit rebuilt();
}

void TNotesPane::Notify(IKView*, int hint, TNote* note)
{
    switch (hint) {
    case dvnNoteAdded:
        // Only notes with a parent are added; the root is set by Rebuild.
        VESK_ASSERT("NotesPane", note && note->ParentNote());
        model_->NoteAdded(note);
        ShowNote(note);
        break;
    case dvnNoteDeleting:
        NoteDeleting(note);
        break;
    case dvnNoteRenamed:
        model_->NoteRenamed(note);
        ShowNote(note);
        // Set here as well because ShowNote returns early when the renamed note is already the
        // shown one, and the label would keep the old title.
        titlePanel_->setText(FromModelText(note->Title()));
        break;
    case dvnMarkChanged:
        model_->MarkChanged(note);
        break;
    case dvnNoteChanged:
        ShowNote(note);
        break;
    case dvnNoteMoved:
        model_->NoteMoved(note);
        // A note dropped on a collapsed row stays in sight.
        if (note == current_)
            titles_->scrollTo(model_->IndexOf(note));
        break;
    case dvnSortOrderChanged:
        model_->SortOrderChanged(note);
        break;
    case dvnHighlightChanged:
        model_->HighlightChanged(note);
        break;
    case dvnLockChanged:
        model_->LockChanged(note);
        break;
    case dvnNoteMovedUp:
        model_->MoveItemUp(note);
        break;
    case dvnNoteMovedDown:
        model_->MoveItemDown(note);
        break;
    default:
        // Any other hint goes to CheckDVNotify.
        CheckDVNotify(hint);
    }
}

void TNotesPane::NoteDeleting(TNote* note)
{
    // Called before the notes go: a previous note inside the deleted branch must not be kept.
    if (previous_ && previous_->IsWithin(note))
        previous_ = nullptr;
    const bool showsDeleted = current_ && current_->IsWithin(note);
    if (showsDeleted) {
        // The editor's text goes with the note; what it held must not be written into it later.
        editor_->SetModified(false);
    }
    // Blocks the tree's current-item moves while rows are removed, so they never reach ShowNote;
    // the next note is chosen below instead. The blocker lasts to the end of the method.
    const QSignalBlocker quiet(titles_->selectionModel());
    model_->NoteDeleting(note);
    if (showsDeleted) {
        // The tree's new current item is taken when it lies outside the deleted branch; otherwise
        // the deleted note's parent is shown.
        TNote* next = model_->NoteOf(titles_->currentIndex());
        if (!next || next->IsWithin(note))
            next = note->ParentNote();
        // With current_ cleared, ShowNote never moves the dying note into previous_, which is then
        // left empty.
        current_ = nullptr;
        ShowNote(next);
        previous_ = nullptr;
    }
}

TNote* TNotesPane::SelectedNote() const
{
    return model_->NoteOf(titles_->currentIndex());
}

bool TNotesPane::TreeFocused() const
{
    return titles_->hasFocus();
}

void TNotesPane::SelectInTree(TNote* note)
{
    const QModelIndex index = model_->IndexOf(note);
    titles_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    titles_->scrollTo(index);
}

void TNotesPane::ShowNote(TNote* note)
{
    // The same note is not reloaded, so typed text and the caret stay; nullptr twice is also a
    // no-op.
    if (note == current_)
        return;
    // Edits are stored before loading, so they land in the note being left.
    if (document_)
        document_->StoreAllEdits();
    if (note)
        LoadNoteIntoEditor(note);
    else
        ShowNoEditor();
    // current_ is set before SelectInTree, so the currentChanged signal it fires comes back into
    // ShowNote with the same note and returns at the first check.
    previous_ = current_;
    current_ = note;
    // The tree is moved only when it is not already on the note, as when the call came from the
    // tree's own signal.
    if (note && SelectedNote() != note)
        SelectInTree(note);
}

void TNotesPane::ReloadNote()
{
    // Going through nullptr gets past ShowNote's same-note check. Afterwards previous_ is nullptr:
    // the first call sets it to the shown note, and the second sets it back to the nullptr
    // current.
    TNote* shown = current_;
    ShowNote(nullptr);
    ShowNote(shown);
}

void TNotesPane::CommitEditor()
{
    if (document_)
        document_->StoreAllEdits();
}

void TNotesPane::ShowNoEditor()
{
    editor_->clear();
    // A cleared editor must not count as changed, or a later commit would write empty text.
    editor_->SetModified(false);
    editor_->SetReadOnlyLook(true);
    titlePanel_->clear();
}

void TNotesPane::LoadNoteIntoEditor(TNote* note)
{
    // Updates stay off while the font, text, lock and caret are applied, so the editor repaints
    // once.
    editor_->setUpdatesEnabled(false);
    editor_->Reset(document_->TextFont());
    editor_->SetRTF(note->Text());
    // Read-only when the document is read-only or the note is locked.
    editor_->SetReadOnlyLook(DocumentReadOnly() || note->HasFlag(nfLocked));
    // Cleared after SetRTF, so loading the note does not count as an edit.
    editor_->SetModified(false);
    editor_->SetSelection(note->CaretPos(), 0);
    editor_->setUpdatesEnabled(true);
    editor_->ensureCursorVisible();
    // A plain-text label: a "&" in a title is shown as it is, never taken as a mnemonic.
    titlePanel_->setText(FromModelText(note->Title()));
}

bool TNotesPane::HasDocument() const
{
    return document_ != nullptr;
}

bool TNotesPane::DocumentReadOnly() const
{
    return document_ && document_->ReadOnly();
}

bool TNotesPane::DocumentModified() const
{
    // Counts the editor's uncommitted changes as well as the document's flag.
    return document_ && (document_->Modified() || editor_->Modified());
}

bool TNotesPane::HasNotes() const
{
    return document_ && document_->Root().HasChildren();
}

bool TNotesPane::EditorFocused() const
{
    return editor_->hasFocus();
}

bool TNotesPane::EditorReadOnly() const
{
    // With no note shown, the editor counts as read-only.
    return !current_ || editor_->isReadOnly();
}

bool TNotesPane::EditorCanUndo() const
{
    return editor_->CanUndo();
}

bool TNotesPane::EditorCanRedo() const
{
    return editor_->CanRedo();
}

bool TNotesPane::EditorCanCopy() const
{
    return editor_->CanCopy();
}

bool TNotesPane::EditorCanPaste() const
{
    return editor_->CanPaste();
}

bool TNotesPane::EditorCanDelete() const
{
    return editor_->CanDelete();
}

bool TNotesPane::EditorHasSelection() const
{
    return editor_->SelLength() > 0;
}

bool TNotesPane::SelectionConsistently(unsigned styleMask) const
{
    return editor_->SelectionConsistently(styleMask);
}

bool TNotesPane::ClipboardHasNote() const
{
    return vesk::ClipboardHasNote();
}

} // namespace vesk
