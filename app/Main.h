#pragma once

#include "app/CommandId.h"
#include "app/CommandRegistry.h"

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenu;

// The main window: the only top-level window of the program. A shell around the notes pane: it
// owns the menus, toolbars, status bar and the window's settings, and the command registry that
// the command groups fill.
namespace vesk {

class TAppEvents;
class TAutoSaveTimer;
class TCommandActions;
class TCommandGroup;
class TFileDrag;
class TKVeskProgress;
class TMRUFileList;
class TNotesPane;
class TSplitterSettings;
class TToolbarSettings;
class TVConfiguration;
class TXToolBar;
class QtPrompts;
struct TOptionsDisplay;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The settings are the program's one settings object unless a test gives its own.
    explicit TMainForm(TVConfiguration& settings, QWidget* parent = nullptr);
    TMainForm();
    ~TMainForm() override;

    // The command line after the program name. Returns false when the program should end now
    // (print mode ran).
    bool ProcessCommandLine(const QStringList& arguments);

    // The idle pass: command enabling and the status bar. Tests call it where the program waits
    // for an idle moment.
    void IdleUpdate();

    // Runs a command as its menu item does.
    void Run(CommandId id) const { commands_.Run(id); }
    const TCommandRegistry& Commands() const { return commands_; }
    QAction* Action(const char* name) const;

    TNotesPane& Pane() const { return *pane_; }
    TVConfiguration& Settings() const { return settings_; }
    QLabel* StatusPanel(int index) const { return statusPanels_[index]; }
    TMRUFileList* RecentFiles() const { return recentFiles_; }
    TXToolBar* MainTools() const { return mainTools_; }
    TXToolBar* FormatTools() const { return formatTools_; }
    TAutoSaveTimer& AutoSave() const { return *autoSave_; }

    // What the Options dialog's Display page shows, and its changes.
    TOptionsDisplay ShownDisplay() const;
    void ApplyDisplay(const TOptionsDisplay& display);

    // Files dropped on the window: one opens, more are refused with a message.
    void CFileDragDrop(const QStringList& files);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateCommands();
    void CreateStatusBar();
    void CreateRecentFiles();
    void LoadSettings();
    void SaveSettings();
    void ApplyDisplaySettings();
    void UpdateStatus();
    // Opens the document (a name in the system's bytes); a failure is shown in the error box.
    void OpenFile(const std::string& fileName);

    TVConfiguration& settings_;
    std::unique_ptr<QtPrompts> prompts_;
    TCommandRegistry commands_;
    TNotesPane* pane_ = nullptr;
    std::vector<std::unique_ptr<TCommandGroup>> groups_;
    TCommandActions* actions_ = nullptr;
    TAppEvents* appEvents_ = nullptr;
    TAutoSaveTimer* autoSave_ = nullptr;
    QLabel* statusPanels_[3] = {};
    TXToolBar* mainTools_ = nullptr;
    TXToolBar* formatTools_ = nullptr;
    std::unique_ptr<TSplitterSettings> splitterSettings_;
    std::unique_ptr<TToolbarSettings> mainToolsSettings_;
    std::unique_ptr<TToolbarSettings> formatToolsSettings_;
    TMRUFileList* recentFiles_ = nullptr;
    std::unique_ptr<TKVeskProgress> progress_;
};

} // namespace vesk
