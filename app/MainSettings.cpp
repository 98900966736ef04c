#include "app/EditorZoom.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "app/SplitterSettings.h"
#include "app/ToolbarSettings.h"
#include "app/dialogs/OptionsForm.h"
#include "app/dialogs/UserInfoForm.h"
#include "config/MRUFList.h"
#include "config/VConfig.h"
#include "config/VConfigItems.h"
#include "core/KDocManager.h"
#include "core/Prompts.h"
#include "util/AppInfo.h"
#include "widgets/VPSplitter.h"
#include "widgets/XToolBar.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <exception>

// The main window's part in the settings: its own items in the store, the start-up steps that
// apply the stored values, the Options dialog's display choices and the recent files.
namespace vesk {

namespace {

constexpr const char* kWindowItems[] = { "MRU", "Split", "Win", "TBMain", "TBFormat" };

// The place of a window that has none stored: two thirds of the screen's free area, centred.
void PlaceFirstWindow(QWidget& window)
{
    const QRect free = window.screen()->availableGeometry();
    window.resize(free.size() * 2 / 3);
    window.move(free.center() - window.rect().center());
}

} // namespace

void TMainForm::CreateRecentFiles()
{
    recentFiles_ = new TMRUFileList(this);
    recentFiles_->SetMaximum(10);
    recentFiles_->SetUseSubmenu(true);
    recentFiles_->SetInsertSeparator(false);
    recentFiles_->SetSubmenuName(QStringLiteral("&Reopen"));
    recentFiles_->SetMaxCaptionWidth(200);
    // The submenu follows Save As, as the File menu lists it.
    QMenu* fileMenu = menuBar()->actions().first()->menu();
    const QList<QAction*> items = fileMenu->actions();
    const qsizetype saveAs = items.indexOf(Action("MFileSaveAs"));
    recentFiles_->SetFileMenu(fileMenu, saveAs + 1 < items.size() ? items[saveAs + 1] : nullptr);
    connect(recentFiles_, &TMRUFileList::MRUItemClick, this, &TMainForm::OpenFile);
}

void TMainForm::LoadSettings()
{
    splitterSettings_ = std::make_unique<TSplitterSettings>(*pane_->Splitter());
    mainToolsSettings_ = std::make_unique<TToolbarSettings>(*mainTools_);
    formatToolsSettings_ = std::make_unique<TToolbarSettings>(*formatTools_);
    settings_.AddItem<TKConfigMRUList>("MRU", *recentFiles_);
    settings_.AddItem<TKConfigSplitter>("Split", *splitterSettings_);
    settings_.AddItem<TKConfigWinSize>("Win", static_cast<QWidget&>(*this));
    settings_.AddItem<TKConfigToolbar>("TBMain", *mainToolsSettings_);
    settings_.AddItem<TKConfigToolbar>("TBFormat", *formatToolsSettings_);
    PlaceFirstWindow(*this);
    settings_.Load();

    DocManager().SetMakeBackups(settings_.Backups);
    AppInfo().Initials = settings_.Initials;
    AppInfo().Organisation = settings_.Organisation;
    ApplyDisplaySettings();
    // The zoom is the user's way of viewing, so it comes back as it was left, whatever the document.
    pane_->Zoom()->SetSteps(settings_.EditorZoom);
    connect(pane_->Zoom(), &TEditorZoom::Changed, this, [this](int steps) {
        settings_.EditorZoom = steps;
        settings_.Modified = true;
    });
    AppInfo().AppName = "Vesk+";
    AppInfo().UserName = settings_.UserName;
    if (AppInfo().UserName.empty()) {
        const UserInfo shown { AppInfo().UserName, AppInfo().Initials, AppInfo().Organisation };
        if (const std::optional<UserInfo> entered = TUserInfoForm::Ask(this, shown)) {
            AppInfo().UserName = entered->name;
            AppInfo().Initials = entered->initials;
            AppInfo().Organisation = entered->organisation;
        }
        settings_.UserName = AppInfo().UserName;
        settings_.Organisation = AppInfo().Organisation;
        settings_.Initials = AppInfo().Initials;
        settings_.Modified = true;
    }
}

void TMainForm::SaveSettings()
{
    // Window and toolbar places are written at every close.
    settings_.Modified = true;
    try {
        settings_.Save();
    } catch (const std::exception& error) {
        prompts().message(MessageKind::Warning, error.what(), "");
    }
    // The settings outlive the window; its items must not point at widgets that are gone.
    for (const char* item : kWindowItems)
        settings_.RemoveItem(item);
}

void TMainForm::ApplyDisplaySettings()
{
    statusBar()->setVisible(settings_.Statusbar);
    // Tool tips (the short part of each hint) are held back by the window's event filter while
    // the setting is off; the status bar still shows the long part.
}

TOptionsDisplay TMainForm::ShownDisplay() const
{
    return TOptionsDisplay { mainTools_->IsVisible(), formatTools_->IsVisible(),
        pane_->Splitter()->Orientation() == TVPSplitter::soHorizontal };
}

void TMainForm::ApplyDisplay(const TOptionsDisplay& display)
{
    mainTools_->SetVisible(display.MainToolbar);
    formatTools_->SetVisible(display.FormatToolbar);
    pane_->Splitter()->SetOrientation(display.HorizontalSplit ? TVPSplitter::soHorizontal : TVPSplitter::soVertical);
    DocManager().SetMakeBackups(settings_.Backups);
    AppInfo().Initials = settings_.Initials;
    AppInfo().Organisation = settings_.Organisation;
    ApplyDisplaySettings();
}

} // namespace vesk
