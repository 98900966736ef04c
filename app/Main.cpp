#include "app/Main.h"

#include "app/AutoSaveTimer.h"
#include "app/CommandActions.h"
#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/FormatCommands.h"
#include "app/HelpCommands.h"
#include "app/HideShowRequest.h"
#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/KVeskProgress.h"
#include "app/MainCommandLine.h"
#include "app/NoteCommands.h"
#include "app/NotesPane.h"
#include "app/PrintCommands.h"
#include "app/QtPrompts.h"
#include "app/SearchCommands.h"
#include "app/SplitterSettings.h"
#include "app/TextToolsCommands.h"
#include "app/ToolbarSettings.h"
#include "app/ToolsCommands.h"
#include "app/dialogs/HelpContext.h"
#include "config/FontChoice.h"
#include "config/MRUFList.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/VUtility.h"
#include "widgets/AppEvent.h"
#include "widgets/FileDrag.h"
#include "widgets/XToolBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QStatusBar>
#include <QStatusTipEvent>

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
    ShowWindowsInterfaceFontsAsDesktopFont();
    setPrompts(prompts_.get());

    pane_ = new TNotesPane(this);
    setCentralWidget(pane_);
    connect(pane_, &TNotesPane::documentTitleChanged, this, [this](const QString& caption, const QString& title) {
        setWindowTitle(caption);
        // The X11 window's icon name (_NET_WM_ICON_NAME) is what task bars and icons show. The
        // application's display name would not do: Qt appends it to every window caption.
        setWindowIconText(title);
        UpdateStatus();
    });
    CreateStatusBar();
    CreateCommands();
    CreateRecentFiles();

    // Files dropped on the window open; the editor would otherwise insert them as links, and the
    // outline, which takes every drag for its own notes, would drop them silently.
    for (QWidget* target : { static_cast<QWidget*>(this), pane_->Editor()->viewport(), pane_->Titles()->viewport() })
        connect(new TFileDrag(target), &TFileDrag::FilesDropped, this, &TMainForm::CFileDragDrop);

    appEvents_ = new TAppEvents(this);
    connect(appEvents_, &TAppEvents::OnIdle, this, &TMainForm::IdleUpdate);
    // Commands and loaded documents change what the enabling rules look at without any input
    // event: a document opened from the command line would show stale buttons until the first key.
    commands_.SetAfterRun([this] { appEvents_->Schedule(); });
    connect(pane_, &TNotesPane::rebuilt, appEvents_, &TAppEvents::Schedule);

    TKDocManager& manager = DocManager();
    manager.SetRecentFiles(recentFiles_);
    manager.SetMainView(pane_);
    LoadSettings();

    Run(CommandId::FileNew);

    progress_ = std::make_unique<TKVeskProgress>(statusPanels_[2]);
    manager.SetProgress(progress_.get());
    autoSave_ = new TAutoSaveTimer(settings_, *pane_, *appEvents_, this);
}

TMainForm::~TMainForm()
{
    // The idle events go with the window's children, before the registry does.
    commands_.SetAfterRun(nullptr);
    TKDocManager& manager = DocManager();
    if (manager.Progress() == progress_.get())
        manager.SetProgress(nullptr);
    if (manager.MainView() == pane_)
        manager.SetMainView(nullptr);
    if (manager.RecentFiles() == recentFiles_)
        manager.SetRecentFiles(nullptr);
    // The close query has run (closeEvent); what is left goes without another question.
    if (manager.Document() && manager.Document() == pane_->Document())
        manager.DiscardDocument();
    SaveSettings();
    setPrompts(nullptr);
}

void TMainForm::CreateCommands()
{
    groups_.push_back(std::make_unique<TFileCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TEditCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TSearchCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TNoteCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TFormatCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TToolsCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TPrintCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<TTextToolsCommands>(commands_, *this, *pane_));
    groups_.push_back(std::make_unique<THelpCommands>(commands_, *this, *pane_));

    actions_ = new TCommandActions(*this, commands_, *pane_);
    actions_->CreateMenus(MainMenus());
    connect(actions_, &TCommandActions::menuAboutToShow, this, &TMainForm::IdleUpdate);
    mainTools_ = actions_->CreateToolBar("Main", "CMainTools", MainToolButtons());
    formatTools_ = actions_->CreateToolBar("Format", "CFormatTools", FormatToolButtons());
    // These three follow their commands only from the first idle pass on.
    for (const char* name : { "BEditFind", "BEditReplace", "BEditGoto" })
        Action(name)->setEnabled(false);

    actions_->CreatePopup(TitlePopupItems(), *pane_->Titles());
    actions_->CreatePopup(EditPopupItems(), *pane_->Editor());
    // The editor would take some of the window's shortcuts for its own key bindings (Ctrl+K
    // deletes to the end of the line on X11); the window's commands come first.
    actions_->PutShortcutsFirst(*pane_->Editor());
    qApp->installEventFilter(this);
    SetHelpContext(this, hcContents);
    SetHelpContext(mainTools_, hcMainToolbar);
    SetHelpContext(formatTools_, hcFormatToolbar);
    SetHelpContext(statusBar(), hcStatusBar);
    SetHelpContext(pane_->Titles(), hcTitles);
    SetHelpContext(pane_->Editor(), hcEditor);
}

QAction* TMainForm::Action(const char* name) const
{
    return actions_->Action(QString::fromLatin1(name));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Tool tips are held back while the setting is off; the status bar still shows the hint.
    if (event->type() == QEvent::ToolTip && !settings_.Tooltips)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::IdleUpdate()
{
    if (!pane_->Document())
        return;
    actions_->Update();
    UpdateStatus();
    autoSave_->RunPending();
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

void TMainForm::UpdateStatus()
{
    QString state;
    if (pane_->DocumentReadOnly())
        state = QStringLiteral("RO");
    else if (pane_->DocumentModified())
        state = QStringLiteral("MOD");
    statusPanels_[1]->setText(state);
    const TKRichEdit* editor = pane_->Editor();
    statusPanels_[0]->setText(
        QString::asprintf("%d:%3d", editor->CaretLine() + 1, editor->CaretColumn() + 1));
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == THideShowRequest::kType) {
        setVisible(static_cast<THideShowRequest*>(event)->Parameter >= 1);
        return true;
    }
    if (event->type() == QEvent::StatusTip) {
        statusPanels_[2]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::ProcessCommandLine(const QStringList& arguments)
{
    const TMainCommandLine commandLine = ParseMainCommandLine(arguments);
    if (!commandLine.fileName.isEmpty())
        OpenFile(QFile::encodeName(commandLine.fileName).toStdString());
    if (commandLine.printMode) {
        // The whole document on the default printer, without a dialog; then the program ends.
        QPrinter printer(QPrinter::HighResolution);
        try {
            PrintDocument(*this, *pane_, printer, TPrintOptions {});
        } catch (const std::exception& error) {
            // Print mode runs before the event loop, whose handler would show the failure.
            prompts().message(MessageKind::Error, error.what(), "");
        }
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
    if (files.size() == 1)
        OpenFile(QFile::encodeName(files.front()).toStdString());
}

void TMainForm::OpenFile(const std::string& fileName)
{
    RunReportingErrors([&fileName] { DocManager().OpenFileByName(fileName); });
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    RunReportingErrors([&canClose] { canClose = DocManager().CanCloseDocument(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

} // namespace vesk
