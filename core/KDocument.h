#pragma once

#include "core/KFileLock.h"
#include "util/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The document base of the framework: file name, modified and read-only state, summary
// information, the attached views, and the file commands (Save, Save As, Export, Import,
// autosave) that go through the document manager and its templates.
namespace vesk {

class IKView;
class TKDocManager;
class TKDocTemplate;
class TKFile;
class TNote;
class TStream;
class TSummaryInformation;

class TKDocument {
public:
    TKDocument();
    virtual ~TKDocument();

    TKDocument(const TKDocument&) = delete;
    TKDocument& operator=(const TKDocument&) = delete;

    // Full path of the document's file; empty for a new document.
    const std::string& FileName() const noexcept { return fileName_; }
    // The file name part of FileName, or "Untitled".
    const std::string& Title() const noexcept { return title_; }
    // The format the document was read from or last saved in.
    TKDocTemplate* Template() const noexcept { return template_; }
    void SetTemplate(TKDocTemplate* documentTemplate) noexcept { template_ = documentTemplate; }
    // The document's own flag; IsModified also asks the views.
    bool Modified() const noexcept { return modified_; }
    const std::vector<IKView*>& Views() const noexcept { return views_; }
    // Between Initialize and DeleteContents; nullptr outside.
    TSummaryInformation* SummaryInfo() const noexcept { return summaryInfo_.get(); }
    bool ReadOnly() const noexcept { return readOnly_; }
    void SetReadOnly(bool readOnly) noexcept { readOnly_ = readOnly; }
    TDateTime LastSaveTime() const noexcept { return lastSaveTime_; }
    bool NoAutoSave() const noexcept { return noAutoSave_; }

    // The manager that created the document.
    TKDocManager& Manager() const;

    // Virtual operations, in the framework's slot order.
    virtual void ViewsChanged();
    virtual void Initialize();
    virtual void DeleteContents();
    virtual bool CanClose();
    virtual void Opened();
    virtual void NewDocument();
    // Reads the file into this document object again.
    virtual void OpenDocument(const std::string& fileName, TKDocTemplate* documentTemplate, bool readOnly);
    virtual void SaveDocument(const std::string& fileName, TKDocTemplate* documentTemplate);
    virtual void Close();
    virtual void Merge(TKDocument& other);
    // True when the document may go: it was saved, or the user chose not to save it.
    virtual bool SaveModified();
    virtual void Save(TStream& stream);
    virtual void Load(TStream& stream);

    void SetPathName(const std::string& path);
    void SetFileName(const std::string& fileName, bool addToRecent);
    // Ignored while ReadOnly.
    void SetModified(bool modified);
    bool IsModified();
    void UpdateAllViews(IKView* sender, int hint, TNote* note);
    void AddView(IKView* view);
    void StoreAllEdits();

    // The file commands. Those that may ask for a name say whether the document was written.
    bool Save();
    void SaveIfWritable();
    bool SaveAs();
    bool Export();
    void Import();
    void AutoSave();

protected:
    bool SaveTo(const std::string& fileName, bool keepAsCurrent);

private:
    friend class TKDocManager;

    // Keeps what the document needs of the file it was read from or saved to: its identity, and
    // its lock while the document may write it. Says so when another Vesk+ has it.
    void TakeOverFile(TKFile& file);
    // Before writing over the document's own file: when another program changed it since it was
    // read or saved, asks (default No) and, on Yes, keeps that version under a free name. False
    // when nothing may be written.
    bool KeepChangedFile(const std::string& fileName);

    TKDocManager* manager_ = nullptr;
    std::string fileName_;
    std::string title_;
    TKDocTemplate* template_ = nullptr;
    bool modified_ = false;
    std::vector<IKView*> views_;
    // Working flags of SaveDocument: the target is the current file; the written file becomes
    // the document's file (Save, Save As) or not (Export).
    bool sameFile_ = true;
    bool keepAsCurrent_ = true;
    std::unique_ptr<TSummaryInformation> summaryInfo_;
    bool readOnly_ = false;
    TDateTime lastSaveTime_ = 0;
    bool noAutoSave_ = false;
    std::optional<TFileIdentity> fileIdentity_;
    // The other program's version the user chose not to replace: autosave leaves it alone.
    std::optional<TFileIdentity> keptChange_;
    std::unique_ptr<TKFileLock> fileLock_;
};

} // namespace vesk
