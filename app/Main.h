#pragma once

#include "app/MainCommands.h"
#include "core/KDocView.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QMenu;
class QTimer;

// The main window: the only top-level window of the program and the one view of the notes
// document. It shows the outline on the left and the current note's body on the right, owns the
// menus, toolbars and status bar, and turns the document's notifications into changes of what
// it shows. It changes notes only through the document's operations.
namespace vesk {

class TAppEvents;
class TFileDrag;
class TSplitterSettings;
class TToolbarSettings;
class TVPSplitter;
class TXToolBar;
class TMRUFileList;
class TVConfiguration;
class TKRichEdit;
class TKTreeView;
class TKVeskProgress;
class TNote;
class TVeskDocument;
class NoteTreeModel;
class QtPrompts;

class TMainForm : public QMainWindow, public IKView {
    Q_OBJECT
public:
    // The settings are the program's one settings object unless a test gives its own.
    explicit TMainForm(TVConfiguration& settings, QWidget* parent = nullptr);
    TMainForm();
    ~TMainForm() override;

    // IKView.
    void Notify(IKView* sender, int hint, TNote* note) override;
    void UpdateDocument() override;
    void Rebuild(bool clearOnly) override;
    void TitleChanged() override;
    bool IsModified() override;
    TKDocument* GetDocument() override;
    void SetDocument(TKDocument* document) override;
    bool CanCloseAlone() override { return false; }

    // The command line after the program name. Returns false when the program should end now
    // (print mode ran).
    bool ProcessCommandLine(const QStringList& arguments);

    // The idle pass: command enabling and the status bar. Tests call it where the program waits
    // for an idle moment.
    void IdleUpdate();

    // The parts the tests drive.
    TKTreeView* Titles() const { return titles_; }
    NoteTreeModel* TitlesModel() const { return model_; }
    TKRichEdit* Editor() const { return editor_; }
    QLabel* TitlePanel() const { return titlePanel_; }
    QLabel* StatusPanel(int index) const { return statusPanels_[index]; }
    TMRUFileList* RecentFiles() const { return recentFiles_; }
    TXToolBar* MainTools() const { return mainTools_; }
    TXToolBar* FormatTools() const { return formatTools_; }
    TVPSplitter* Splitter() const { return splitter_; }
    // Files dropped on the window: one opens, more are refused with a message.
    void CFileDragDrop(const QStringList& files);
    // The autosave timer's tick; the prompt itself waits for the next idle moment.
    void CTimerTimer();
    QAction* Action(const std::string& name) const;
    TNote* CurrentNote() const { return current_; }
    TNote* PreviousNote() const { return previous_; }

    // The notes document shown, or nullptr between documents.
    TVeskDocument* Document() const;

    // Shows the note (nullptr: none) as the current one, committing the editor first.
    void ShowNote(TNote* note);

    // Command handlers, public so that tests and the automation side run them as menus do.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileImport();
    void OnFileExport();
    void OnFileExit();
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnNoteNew();
    void OnNoteRename();
    void OnNoteMark();
    void OnNoteProperties();
    void OnNoteMoveUp();
    void OnNoteMoveDown();
    void OnNotePromote();
    void OnNoteDemote();
    void OnNoteBack();
    void OnNoteCut();
    void OnNoteCopy();
    void OnNotePaste();
    void OnNoteDelete();
    void OnFormatBold();
    void OnFormatItalic();
    void OnFormatUnderline();
    void OnToolsViewMarks();
    void OnToolsClearMarks();
    void OnToolsPassword();
    void OnToolsOptions();
    void OnNotYetImplemented();

    // The drop of one tree item onto another.
    void CTitlesDragDrop(TNote* dragged, TNote* target);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateCommands();
    void CreateStatusBar();
    void CreateRecentFiles();
    void LoadSettings();
    void SaveSettings();
    void ApplyDisplaySettings();
    void StartAutoSaveTimer();
    void RunPendingAutoSave();
    void LoadNoteIntoEditor(TNote* note);
    void ShowNoEditor();
    TNote* SelectedNote() const;
    void SelectInTree(TNote* note);
    void NoteDeleting(TNote* note);
    bool EditorHasFocus() const;
    bool TreeHasFocus() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanDelete() const;
    bool CanUndo() const;
    bool RuleHolds(EnableRule rule) const;
    void ApplyRules(const QList<QAction*>& actions);
    void UpdatePopup();
    bool DocumentReadOnly() const;
    bool EditorReadOnly() const;
    void UpdateTitleMenus();
    void UpdateStatus();
    void SetHint(const QString& hint);
    // Runs a command; an exception that escapes it is shown in a message box and the window
    // stays up.
    void RunCommand(const std::function<void()>& command);
    void RunCommand(void (TMainForm::*handler)());

    TVConfiguration& settings_;
    std::unique_ptr<QtPrompts> prompts_;
    TAppEvents* appEvents_ = nullptr;
    TKTreeView* titles_ = nullptr;
    NoteTreeModel* model_ = nullptr;
    TKRichEdit* editor_ = nullptr;
    QLabel* titlePanel_ = nullptr;
    TVPSplitter* splitter_ = nullptr;
    QLabel* statusPanels_[3] = {};
    TXToolBar* mainTools_ = nullptr;
    TXToolBar* formatTools_ = nullptr;
    TFileDrag* fileDrag_ = nullptr;
    TFileDrag* editorDrag_ = nullptr;
    std::unique_ptr<TSplitterSettings> splitterSettings_;
    std::unique_ptr<TToolbarSettings> mainToolsSettings_;
    std::unique_ptr<TToolbarSettings> formatToolsSettings_;
    QMenu* titlePopup_ = nullptr;
    QMenu* editPopup_ = nullptr;
    TMRUFileList* recentFiles_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<TKVeskProgress> progress_;
    std::map<std::string, QAction*> actions_;

    TVeskDocument* document_ = nullptr;
    TNote* current_ = nullptr;
    TNote* previous_ = nullptr;
    bool autoSavePending_ = false;
};

} // namespace vesk
