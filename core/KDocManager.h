#pragma once

#include "core/KDocTemplate.h"
#include "core/KDocument.h"
#include "core/KFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The document manager: the registered formats, the one current document, and the commands that
// create, open and close it. One instance serves the program (DocManager()); tests and tools may
// make their own.
namespace vesk {

class IKView;
class TKFileSystem;
class TKProgress;

// Receives the names of documents opened or saved; the recent-files list implements it.
class IKRecentFiles {
public:
    virtual ~IKRecentFiles() = default;
    virtual void AddFile(const std::string& fileName) = 0;
};

// The modes of the file dialog.
enum TPromptMode { pmOpen = 0, pmSave = 1, pmImport = 2, pmExport = 3 };

class TKDocManager {
public:
    // Makes the document of the program's own class.
    using DocumentFactory = std::function<std::unique_ptr<TKDocument>()>;

    TKDocManager();
    ~TKDocManager();

    TKDocManager(const TKDocManager&) = delete;
    TKDocManager& operator=(const TKDocManager&) = delete;

    // Registered formats in registration order; the first is the default.
    const std::vector<TKDocTemplate*>& Templates() const noexcept { return templateList_; }
    // The current document, owned by the manager.
    TKDocument* Document() const noexcept { return document_.get(); }
    void SetDocumentClass(DocumentFactory factory) { documentClass_ = std::move(factory); }

    IKRecentFiles* RecentFiles() const noexcept { return recentFiles_; }
    void SetRecentFiles(IKRecentFiles* recentFiles) noexcept { recentFiles_ = recentFiles; }
    // The view attached to every new current document.
    IKView* MainView() const noexcept { return mainView_; }
    void SetMainView(IKView* view) noexcept { mainView_ = view; }
    bool MakeBackups() const noexcept { return makeBackups_; }
    void SetMakeBackups(bool makeBackups) noexcept { makeBackups_ = makeBackups; }
    const std::string& BackupExt() const noexcept { return backupExt_; }
    // Handed to the templates; nullptr for none.
    TKProgress* Progress() const noexcept { return progress_; }
    void SetProgress(TKProgress* progress) noexcept { progress_ = progress; }
    // The file operations saves are made of; the real file system unless a test puts another.
    TKFileSystem& FileSystem() const noexcept { return *fileSystem_; }
    void SetFileSystem(TKFileSystem* fileSystem);

    // Appends; the manager owns the template. Returns it.
    TKDocTemplate& RegisterTemplate(std::unique_ptr<TKDocTemplate> documentTemplate);
    TKDocTemplate* DefaultTemplate() const;
    // The templates whose flags share a bit with the mask, in registration order.
    std::vector<TKDocTemplate*> TemplatesFor(std::uint8_t mask) const;

    // The file dialog. False when cancelled (template nullptr, read-only false, name unchanged).
    bool PromptFileName(
        std::string& fileName, TPromptMode mode, TKDocTemplate*& documentTemplate, bool& readOnly);

    // A new initialised document of the document class with the default template, no views.
    std::unique_ptr<TKDocument> CreateDocument();

    // The given template when it reads the file, else the first by extension that reads it.
    TKDocTemplate* FindTemplate(const std::string& fileName, TKDocTemplate* documentTemplate);
    // Whether the template recognises the file; a file it cannot even open counts as no.
    bool TemplateCanRead(const std::string& fileName, TKDocTemplate* documentTemplate);

    // Reads a file into a new document that is not the current one. An exception when the file
    // cannot be read (CheckDocumentFile), no template recognises it, or reading fails; then no
    // document exists and the progress is cancelled.
    std::unique_ptr<TKDocument> LoadDocument(
        const std::string& fileName, TKDocTemplate* documentTemplate, bool readOnly);
    // LoadDocument, with a failure shown as the warning "Unable to load document:" naming the
    // file and the cause; then nothing.
    std::unique_ptr<TKDocument> LoadOrWarn(
        const std::string& fileName, TKDocTemplate* documentTemplate, bool readOnly);

    // Closes the current document after SaveModified; false when the user kept it.
    bool CloseDocument();
    bool CanCloseDocument();
    // Closes the current document without asking: for a main window that goes after its own
    // close query has run, so no view is left attached to a live document.
    void DiscardDocument();

    void FileNew();
    void FileOpen();
    // Opens without a dialog; a failure is shown as a warning and leaves an empty new document.
    void OpenFileByName(const std::string& fileName);

    void AddToRecent(const std::string& fileName);

    std::unique_ptr<TKFile> OpenFile(
        const std::string& fileName, bool readOnly, TKDocTemplate* documentTemplate);
    std::unique_ptr<TKFile> CreateFile(const std::string& fileName, TKDocTemplate* documentTemplate);

private:
    // Makes the document current, attaches the main view and rebuilds the views.
    void Install(std::unique_ptr<TKDocument> document);

    std::vector<std::unique_ptr<TKDocTemplate>> templates_;
    std::vector<TKDocTemplate*> templateList_;
    std::unique_ptr<TKDocument> document_;
    DocumentFactory documentClass_;
    IKRecentFiles* recentFiles_ = nullptr;
    IKView* mainView_ = nullptr;
    bool makeBackups_ = false;
    std::string backupExt_ = ".bak";
    TKProgress* progress_ = nullptr;
    TKFileSystem* fileSystem_;
};

// The program's document manager, created on first use.
TKDocManager& DocManager();

} // namespace vesk
