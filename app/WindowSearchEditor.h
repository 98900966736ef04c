#pragma once

#include "search/SearchEditor.h"
#include "widgets/LongWork.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>
#include <string>

class QLabel;

// The main window as the search commands see it: the notes pane's document, note and editor, the
// busy cursor, and the progress of a long walk in the status bar's hint panel. While a walk runs,
// the window's events are let through now and then so that it repaints and Escape can stop the
// walk; every other key, click and close meant for the window waits out the walk unseen, since
// the search holds on to notes that a command could remove.
namespace vesk {

class TNotesPane;

class TWindowSearchEditor final : public QObject, public ISearchEditor {
public:
    TWindowSearchEditor(TNotesPane& pane, QLabel& hintPanel);

    // Around every Find Next, Replace and Replace All: the progress shown and a stop asked for
    // belong to one action. The end leaves "Search stopped" in the hint panel after a stop.
    void BeginAction();
    void EndAction();

    TVeskDocument& Document() override;
    TNote* CurrentNote() override;
    void ShowNote(TNote& note) override;
    std::string PlainText() override;
    int SelStart() override;
    int SelLength() override;
    void SetSelection(int start, int length) override;
    void ReplaceSelection(std::string_view text) override;
    std::size_t TextLimit() override;
    void ShowBusy(bool busy) override;
    bool WalkGoesOn(int notesSearched) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TNotesPane& pane_;
    QLabel& hintPanel_;
    // The editor's plain text, read once per change of its content: every step of a search asks
    // for it more than once.
    std::string plainText_;
    bool plainTextRead_ = false;
    // Since the window last had its events, in notes and in time.
    int notesSinceEvents_ = 0;
    QElapsedTimer sinceEvents_;
    // The document's notes, counted when a walk first shows its progress; 0 before.
    int noteCount_ = 0;
    bool progressShown_ = false;
    bool stopAsked_ = false;
    std::optional<TLongWork::Scope> longWork_;
};

} // namespace vesk
