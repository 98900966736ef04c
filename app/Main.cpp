#include "app/Main.h"

#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/MainCommandLine.h"
#include "app/NoteTreeModel.h"
#include "app/QtPrompts.h"
#include "app/SplitterSettings.h"
#include "app/ToolbarSettings.h"
#include "app/VeskProgress.h"
#include "config/FontChoice.h"
#include "config/MRUFList.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/VUtility.h"
#include "util/AppInfo.h"
#include "util/Exceptions.h"
#include "widgets/AppEvent.h"
#include "widgets/FileDrag.h"
#include "widgets/ModelText.h"
#include "widgets/VPSplitter.h"
#include "widgets/XToolBar.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace vesk {

TMainForm::TMainForm()
    : TMainForm(Configuration())
{
}

TMainForm::TMainForm(TVConfiguration& settings, QWidget* parent)
    : QMainWindow(parent)
    , settings_(settings)
    , prompts_(std::make_unique<QtPrompts>(this))
{
    setWindowTitle(QStringLiteral("Vesk+"));
    resize(576, 434);
    setPrompts(prompts_.get());

    CreateControls();
    CreateStatusBar();
    CreateCommands();
    CreateRecentFiles();

    appEvents_ = new TAppEvents(this);
    connect(appEvents_, &TAppEvents::OnIdle, this, &TMainForm::IdleUpdate);

    TKDocManager& manager = DocManager();
    manager.SetRecentFiles(recentFiles_);
    manager.SetMainView(this);
    LoadSettings();

    OnFileNew();

    progress_ = std::make_unique<TKVeskProgress>(statusPanels_[2]);
    manager.SetProgress(progress_.get());
    StartAutoSaveTimer();
}

TMainForm::~TMainForm()
{
    TKDocManager& manager = DocManager();
    if (manager.Progress() == progress_.get())
        manager.SetProgress(nullptr);
    if (manager.MainView() == this)
        manager.SetMainView(nullptr);
    if (manager.RecentFiles() == recentFiles_)
        manager.SetRecentFiles(nullptr);
    // The close query has run (closeEvent); what is left goes without another question.
    if (manager.Document() && manager.Document() == document_)
        manager.DiscardDocument();
    SaveSettings();
    setPrompts(nullptr);
}

void TMainForm::CreateControls()
{
    splitter_ = new TVPSplitter(this);
    splitter_->setObjectName(QStringLiteral("CSplitter"));

    titles_ = new TKTreeView;
    titles_->setObjectName(QStringLiteral("CTitles"));
    model_ = new NoteTreeModel(titles_);
    titles_->setModel(model_);
    titles_->setContextMenuPolicy(Qt::CustomContextMenu);
    titles_->setMinimumWidth(20);
    connect(titles_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& index) { RunCommand([this, index] { ShowNote(model_->NoteOf(index)); }); });
    connect(titles_, &TKTreeView::OnCut, this, [this] { RunCommand(&TMainForm::OnNoteCut); });
    connect(titles_, &TKTreeView::OnCopy, this, [this] { RunCommand(&TMainForm::OnNoteCopy); });
    connect(titles_, &TKTreeView::OnPaste, this, [this] { RunCommand(&TMainForm::OnNotePaste); });
    connect(titles_, &TKTreeView::OnDelete, this, [this] { RunCommand(&TMainForm::OnNoteDelete); });
    connect(titles_, &TKTreeView::NoteDropped, this,
        [this](const QModelIndex& dragged, const QModelIndex& target) {
            RunCommand([this, dragged, target] {
                CTitlesDragDrop(model_->NoteOf(dragged), model_->NoteOf(target));
            });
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
    row->addWidget(editor_);
    column->addLayout(row);

    splitter_->SetLeftTopControl(titles_);
    splitter_->SetRightBottomControl(panel2);
    splitter_->SetPosition(252);
    setCentralWidget(splitter_);

    // Files dropped on the window open; the editor would otherwise insert them as links.
    fileDrag_ = new TFileDrag(this);
    editorDrag_ = new TFileDrag(editor_->viewport());
    for (TFileDrag* drag : { fileDrag_, editorDrag_ })
        connect(drag, &TFileDrag::FilesDropped, this, &TMainForm::CFileDragDrop);
}

void TMainForm::CreateStatusBar()
{
    static constexpr const char* names[] = { "POS", "RO", "HINT" };
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QString::fromLatin1(names[i]));
        statusPanels_[i]->setTextFormat(Qt::PlainText);
    }
    statusPanels_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusPanels_[0]->setMinimumWidth(80);
    statusPanels_[1]->setAlignment(Qt::AlignCenter);
    statusPanels_[1]->setMinimumWidth(35);
    statusBar()->addWidget(statusPanels_[0]);
    statusBar()->addWidget(statusPanels_[1]);
    statusBar()->addWidget(statusPanels_[2], 1);
}

TVeskDocument* TMainForm::Document() const
{
    return document_;
}

TKDocument* TMainForm::GetDocument()
{
    return document_;
}

void TMainForm::SetDocument(TKDocument* document)
{
    document_ = dynamic_cast<TVeskDocument*>(document);
}

bool TMainForm::IsModified()
{
    return current_ && editor_->Modified();
}

void TMainForm::TitleChanged()
{
    if (!document_)
        return;
    // File names are the system's bytes, not Windows-1252 text.
    const QString title = QFile::decodeName(QByteArray::fromStdString(document_->Title()));
    setWindowTitle(title + QStringLiteral(" - ") + FromModelText(AppInfo().AppName));
}

void TMainForm::UpdateDocument()
{
    if (!current_)
        return;
    if (editor_->Modified()) {
        current_->SetText(editor_->GetRTF());
        editor_->SetModified(false);
        if (document_)
            document_->SetModified(true);
    }
    current_->SetCaretPos(editor_->SelStart());
}

void TMainForm::Rebuild(bool clearOnly)
{
    if (current_ && document_)
        ShowNote(&document_->Root());
    current_ = nullptr;
    previous_ = nullptr;
    ShowNoEditor();
    model_->SetRoot(nullptr);
    if (!clearOnly && document_) {
        // The marked list is collected afresh in tree order.
        document_->CollectMarks(&document_->Root(), false);
        document_->CollectMarks(&document_->Root(), true);
        model_->SetTreeFont(ToQFont(document_->TreeFont()));
        model_->SetRoot(&document_->Root());
        const QModelIndex root = model_->IndexOf(&document_->Root());
        titles_->expand(root);
        SelectInTree(&document_->Root());
        ShowNote(&document_->Root());
    }
    TitleChanged();
    UpdateStatus();
}

void TMainForm::Notify(IKView*, int hint, TNote* note)
{
    switch (hint) {
    case dvnNoteAdded:
        VESK_ASSERT("Main", note && note->ParentNote());
        model_->NoteAdded(note);
        ShowNote(note);
        break;
    case dvnNoteDeleting:
        NoteDeleting(note);
        break;
    case dvnNoteRenamed:
        model_->NoteRenamed(note);
        ShowNote(note);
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
        CheckDVNotify(hint);
    }
}

namespace {

bool IsSelfOrBelow(const TNote* note, const TNote* ancestor)
{
    for (; note; note = note->ParentNote())
        if (note == ancestor)
            return true;
    return false;
}

} // namespace

void TMainForm::NoteDeleting(TNote* note)
{
    if (previous_ && IsSelfOrBelow(previous_, note))
        previous_ = nullptr;
    const bool showsDeleted = current_ && IsSelfOrBelow(current_, note);
    if (showsDeleted) {
        // The editor's text goes with the note; what it held must not be written into it later.
        editor_->SetModified(false);
    }
    const QSignalBlocker quiet(titles_->selectionModel());
    model_->NoteDeleting(note);
    if (showsDeleted) {
        TNote* next = model_->NoteOf(titles_->currentIndex());
        if (!next || IsSelfOrBelow(next, note))
            next = note->ParentNote();
        current_ = nullptr;
        ShowNote(next);
        previous_ = nullptr;
    }
}

TNote* TMainForm::SelectedNote() const
{
    return model_->NoteOf(titles_->currentIndex());
}

void TMainForm::SelectInTree(TNote* note)
{
    const QModelIndex index = model_->IndexOf(note);
    titles_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    titles_->scrollTo(index);
}

void TMainForm::ShowNote(TNote* note)
{
    if (note == current_)
        return;
    if (document_)
        document_->StoreAllEdits();
    if (note)
        LoadNoteIntoEditor(note);
    else
        ShowNoEditor();
    previous_ = current_;
    current_ = note;
    if (note && SelectedNote() != note)
        SelectInTree(note);
}

void TMainForm::ShowNoEditor()
{
    editor_->clear();
    editor_->SetModified(false);
    editor_->SetReadOnlyLook(true);
    titlePanel_->clear();
}

void TMainForm::LoadNoteIntoEditor(TNote* note)
{
    editor_->setUpdatesEnabled(false);
    editor_->Reset(document_->TextFont());
    editor_->SetRTF(note->Text());
    editor_->SetReadOnlyLook(DocumentReadOnly() || note->HasFlag(nfLocked));
    editor_->SetModified(false);
    editor_->SetSelection(note->CaretPos(), 0);
    editor_->setUpdatesEnabled(true);
    editor_->ensureCursorVisible();
    // A plain-text label: a "&" in a title is shown as it is, never taken as a mnemonic.
    titlePanel_->setText(FromModelText(note->Title()));
}

bool TMainForm::DocumentReadOnly() const
{
    return document_ && document_->ReadOnly();
}

bool TMainForm::EditorReadOnly() const
{
    return !current_ || editor_->isReadOnly();
}

void TMainForm::UpdateStatus()
{
    QString state;
    if (DocumentReadOnly())
        state = QStringLiteral("RO");
    else if (document_ && (document_->Modified() || editor_->Modified()))
        state = QStringLiteral("MOD");
    statusPanels_[1]->setText(state);
    statusPanels_[0]->setText(
        QString::asprintf("%d:%3d", editor_->CaretLine() + 1, editor_->CaretColumn() + 1));
}

void TMainForm::SetHint(const QString& hint)
{
    statusPanels_[2]->setText(hint);
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        SetHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::ProcessCommandLine(const QStringList& arguments)
{
    const TMainCommandLine commandLine = ParseMainCommandLine(arguments);
    if (!commandLine.fileName.isEmpty()) {
        const QByteArray path = QFile::encodeName(commandLine.fileName);
        RunCommand([&path] { DocManager().OpenFileByName(path.toStdString()); });
    }
    if (commandLine.printMode) {
        // Printing arrives with the printing work; until then print mode says so and ends.
        NotYetImplemented();
        return false;
    }
    return true;
}

void TMainForm::CFileDragDrop(const QStringList& files)
{
    if (files.size() > 1) {
        prompts().message(MessageKind::Error, "Too many files dropped", "");
        return;
    }
    if (files.size() == 1) {
        const QByteArray path = QFile::encodeName(files.front());
        RunCommand([&path] { DocManager().OpenFileByName(path.toStdString()); });
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    RunCommand([&canClose] { canClose = DocManager().CanCloseDocument(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

} // namespace vesk
