#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;
class QListWidgetItem;

// The "Note List" dialog: the marked notes by path, to go to one, unmark one, delete them all or
// print them.
namespace vesk {

class TNote;

class TNoteListForm final : public QDialog {
public:
    // exec() result of the Print button; Goto gives Accepted, Close and closing give Rejected.
    static constexpr int PrintResult = 2;

    using NoteAction = std::function<void(TNote*)>;

    // marked is the document's live list of marked notes and must outlive the dialog; the entries
    // are taken from it now. The two actions are the caller's and must keep that list in step:
    // - unmark(note) clears the note's mark and takes it out of the list (the document's
    //   MarkNote(note, false)).
    // - deleteNote(note) takes the note out of the list together with every marked descendant:
    //   the document's DeleteNote(note, false) for any note but the root, which cannot be deleted
    //   and is only unmarked. The dialog calls it for the first note of the list until the list
    //   is empty, so a note that went with an ancestor is never handed over; an action that
    //   leaves the list as long as it was is an internal error.
    TNoteListForm(
        QWidget* parent, const std::vector<TNote*>& marked, NoteAction unmark, NoteAction deleteNote);

    // The note chosen with Goto, after exec() gave Accepted.
    TNote* Chosen() const { return chosen_; }

private:
    TNote* selectedNote() const;
    void gotoNote();
    void unmarkNote();
    void deleteAll();

    const std::vector<TNote*>& marked_;
    NoteAction unmark_;
    NoteAction deleteNote_;
    QListWidget* list_ = nullptr;
    TNote* chosen_ = nullptr;
};

} // namespace vesk
