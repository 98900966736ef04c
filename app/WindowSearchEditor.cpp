#include "app/WindowSearchEditor.h"

#include "app/KRichEdit.h"
#include "app/NotesPane.h"
#include "core/DocView.h"
#include "richtext/RtfReader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

namespace vesk {

namespace {

// A walk lets the window have its events after this many notes or this many milliseconds,
// whichever comes first: often enough for Escape to answer at once, seldom enough to cost
// nothing next to the search.
constexpr int kNotesBetweenEvents = 256;
constexpr qint64 kMillisecondsBetweenEvents = 100;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

// A dialog that opened during the walk (the autosave question, a message) is answered as usual.
bool BelongsToModalDialog(QObject* watched)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == modal;
    return watched == modal->windowHandle();
}

int CountNotes(const TNote& root)
{
    return 1 + (root.Children() ? root.Children()->TotalCount() : 0);
}

} // namespace

TWindowSearchEditor::TWindowSearchEditor(TNotesPane& pane, QLabel& hintPanel)
    : pane_(pane)
    , hintPanel_(hintPanel)
{
    connect(
        pane.Editor()->document(), &QTextDocument::contentsChanged, this, [this] { plainTextRead_ = false; });
}

void TWindowSearchEditor::BeginAction()
{
    notesSinceEvents_ = 0;
    sinceEvents_.start();
    noteCount_ = 0;
    progressShown_ = false;
    stopAsked_ = false;
}

void TWindowSearchEditor::EndAction()
{
    if (progressShown_)
        hintPanel_.setText(stopAsked_ ? QStringLiteral("Search stopped") : QString());
}

TVeskDocument& TWindowSearchEditor::Document()
{
    return *pane_.Document();
}

TNote* TWindowSearchEditor::CurrentNote()
{
    return pane_.CurrentNote();
}

void TWindowSearchEditor::ShowNote(TNote& note)
{
    pane_.ShowNote(&note);
}

std::string TWindowSearchEditor::PlainText()
{
    if (!plainTextRead_) {
        plainText_ = pane_.Editor()->GetPlainText();
        plainTextRead_ = true;
    }
    return plainText_;
}

int TWindowSearchEditor::SelStart()
{
    return pane_.Editor()->SelStart();
}

int TWindowSearchEditor::SelLength()
{
    return pane_.Editor()->SelLength();
}

void TWindowSearchEditor::SetSelection(int start, int length)
{
    pane_.Editor()->SetSelection(start, length);
}

void TWindowSearchEditor::ReplaceSelection(std::string_view text)
{
    TKRichEdit& editor = *pane_.Editor();
    // The editor takes a text that begins as RTF for markup; a replacement is always plain text,
    // so such a one goes in as its first character and the rest, neither of which is RTF.
    if (RtfReader::isRtf(text)) {
        editor.ImportText(text.substr(0, 1));
        text.remove_prefix(1);
    }
    editor.ImportText(text);
}

std::size_t TWindowSearchEditor::TextLimit()
{
    return TKRichEdit::kMaxTypedLength;
}

void TWindowSearchEditor::ShowBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        longWork_.emplace();
    } else {
        QApplication::restoreOverrideCursor();
        longWork_.reset();
    }
}

bool TWindowSearchEditor::WalkGoesOn(int notesSearched)
{
    if (++notesSinceEvents_ < kNotesBetweenEvents && sinceEvents_.elapsed() < kMillisecondsBetweenEvents)
        return true;
    notesSinceEvents_ = 0;
    if (noteCount_ == 0)
        noteCount_ = CountNotes(Document().Root());
    const auto percent = std::min<qint64>(100, static_cast<qint64>(notesSearched) * 100 / noteCount_);
    hintPanel_.setText(QStringLiteral("Searching... %1%").arg(percent));
    progressShown_ = true;
    // The walk's notes are not the window's to change meanwhile: no key, click or close gets
    // through but Escape, which stops the walk. Socket events wait too, and the idle pass and a
    // quit asked for over D-Bus wait for the end of the walk.
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(this);
    sinceEvents_.restart();
    return !stopAsked_;
}

bool TWindowSearchEditor::eventFilter(QObject* watched, QEvent* event)
{
    const bool input = IsUserInput(event->type());
    const bool close = event->type() == QEvent::Close && event->spontaneous();
    if ((!input && !close) || BelongsToModalDialog(watched))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        stopAsked_ = true;
    // An accepted override keeps a shortcut from running; an ignored close leaves the window.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    if (close)
        event->ignore();
    return true;
}

} // namespace vesk
