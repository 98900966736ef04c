/*
 * Implements the document base: its life cycle, its modified and read-only state, and the file
 * commands. Save, Save As and Export first pull pending editor text into the document with
 * StoreAllEdits. SaveTo then settles the name and template, asking through the manager when no
 * name is given, and refuses files that another window has locked or that another program has
 * changed. SaveDocument writes the summary and contents through a manager-made TKFile and commits
 * it. OpenDocument reads the summary and then the contents through the template, and only then
 * takes over the file's identity and lock; views are rebuilt after every load, import or close.
 */
#include "core/KDocument.h"

#include "core/KDocManager.h"
#include "core/KDocTemplate.h"
#include "core/KDocView.h"
#include "core/KFile.h"
#include "core/KFileSystem.h"
#include "core/Prompts.h"
#include "storage/OlePropSet.h"
#include "storage/Stream.h"
#include "util/AppInfo.h"
#include "util/BaseUtil.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>

namespace vesk {

namespace {

// Unit name given to every assertion in this file.
constexpr const char* kUnit = "KDocView";

// The extension, with its dot, of the format the Save dialog offers first.
std::string NativeExtension(const TKDocManager& manager)
{
    // Only the first native template counts; with a DefaultExt of "vesk" the result is ".vesk",
    // and with no native template or no extension it is empty.
    const std::vector<TKDocTemplate*> native = manager.TemplatesFor(tfNative);
    if (native.empty() || native.front()->DefaultExt().empty())
        return {};
    return "." + native.front()->DefaultExt();
}

// A name beside the file, not yet taken, for another version of it: "notes (other version).vesk".
std::string OtherVersionName(const std::string& fileName)
{
    // For "notes.vesk" the tries are "notes (other version).vesk", then "notes (other version
    // 2).vesk", up to number 999; when all are taken it throws.
    const std::string extension = ExtractFileExt(fileName);
    const std::string stem = fileName.substr(0, fileName.size() - extension.size()) + " (other version";
    for (int number = 1; number < 1000; ++number) {
        std::string name = stem + (number == 1 ? std::string() : " " + std::to_string(number)) + ")" + extension;
        if (!FileExists(name))
            return name;
    }
    throw EDocView("Unable to open/create file");
}

} // namespace

// The summary stays null until Initialize, so SummaryInfo is nullptr for a document never
// initialized.
TKDocument::TKDocument()
    : title_("Untitled")
{
}

TKDocument::~TKDocument() = default;

TKDocManager& TKDocument::Manager() const
{
    // Every use of the manager asserts that one has been attached.
    VESK_ASSERT(kUnit, manager_);
    return *manager_;
}

void TKDocument::ViewsChanged()
{
    // Closing when no view remains; AddView calls this only after adding one, so it never closes
    // there.
    if (views_.empty())
        Close();
}

void TKDocument::Initialize()
{
    // A new summary names the current user as both author and last author.
    summaryInfo_ = std::make_unique<TSummaryInformation>();
    summaryInfo_->SetAuthor(AppInfo().UserName);
    summaryInfo_->SetLastAuthor(AppInfo().UserName);
    SetPathName("");
    // Assigned directly rather than through SetModified, which would ignore the change while the
    // old read-only flag is still set.
    modified_ = false;
    readOnly_ = false;
    lastSaveTime_ = Now();
}

void TKDocument::DeleteContents()
{
    // Dropping the lock releases the file for other windows; the file name itself is reset only by
    // Initialize.
    summaryInfo_.reset();
    template_ = nullptr;
    fileIdentity_.reset();
    fileLock_.reset();
}

bool TKDocument::CanClose()
{
    // A view that closes itself lets the document go without the save question.
    for (IKView* view : views_)
        if (view->CanCloseAlone())
            return true;
    return SaveModified();
}

void TKDocument::Opened()
{
}

void TKDocument::NewDocument()
{
    // Old contents go first, so Initialize and the default template apply to an empty document.
    DeleteContents();
    Initialize();
    template_ = Manager().DefaultTemplate();
}

void TKDocument::OpenDocument(const std::string& fileName, TKDocTemplate* documentTemplate, bool readOnly)
{
    if (!fileName.empty()) {
        DeleteContents();
        Initialize();
    }
    // The document counts as modified while loading; only a complete read clears it below.
    SetModified(true);
    try {
        CheckDocumentFile(fileName);
        std::unique_ptr<TKFile> file = Manager().OpenFile(fileName, readOnly, documentTemplate);
        // Load reads through template_, so it is set before the contents are read.
        template_ = documentTemplate;
        // Named before it is read, so that a password prompt can say which file it is for.
        SetFileName(fileName, false);
        file->ReadSummary(*summaryInfo_);
        {
            // The stream is released in this block, before the file, as TKFile requires.
            std::unique_ptr<TStream> stream = file->OpenStream();
            Load(*stream);
        }
        // Read-only is taken on after the modified flag is cleared: the other way round a
        // read-only document would keep counting as modified forever.
        modified_ = false;
        readOnly_ = file->ReadOnly();
        // Identity and lock are kept only once the whole file was read.
        TakeOverFile(*file);
    } catch (...) {
        // The views still show what was there; they get a valid empty document instead of one
        // without contents.
        DeleteContents();
        Initialize();
        template_ = Manager().DefaultTemplate();
        for (IKView* view : views_)
            view->Rebuild(false);
        throw;
    }
    for (IKView* view : views_)
        view->Rebuild(false);
}

void TKDocument::SaveDocument(const std::string& fileName, TKDocTemplate* documentTemplate)
{
    VESK_ASSERT(kUnit, summaryInfo_ && documentTemplate);
    // Restored on failure, and after an Export to another file, so the document keeps its own
    // format.
    TKDocTemplate* const remembered = template_;
    // With no name, sameFile_ keeps its default of true.
    if (!fileName.empty())
        sameFile_ = fileName == fileName_;
    try {
        summaryInfo_->SetLastSaved(Now());
        summaryInfo_->SetLastAuthor(AppInfo().UserName);
        TKDocManager& manager = Manager();
        std::unique_ptr<TKFile> file = manager.CreateFile(fileName, documentTemplate);
        template_ = documentTemplate;
        summaryInfo_->SetAppName(AppInfo().AppName);
        summaryInfo_->SetLastAuthor(AppInfo().UserName);
        // A template that encrypts the summary gets one holding only the application name and a
        // zero creation time.
        if (documentTemplate->SummaryInClear(*this)) {
            file->WriteSummary(*summaryInfo_);
        } else {
            TSummaryInformation appOnly;
            appOnly.SetAppName(AppInfo().AppName);
            appOnly.SetCreated(0);
            file->WriteSummary(appOnly);
        }
        {
            // The stream must be released before Commit.
            std::unique_ptr<TStream> stream = file->OpenStream();
            Save(*stream);
        }
        // Only a save that is about to replace the file backs it up: a cancelled or failed one
        // leaves the last backup as it was.
        if (manager.MakeBackups())
            CopyToBackup(manager.FileSystem(), fileName, ChangeFileExt(fileName, manager.BackupExt()));
        file->Commit();
        // Only Save and Save As make the written file the document's own; Export leaves the
        // current identity and lock in place.
        if (keepAsCurrent_)
            TakeOverFile(*file);
        file.reset();
        if (!fileName.empty()) {
            if (keepAsCurrent_)
                SetModified(false);
            // Save As to a new file lifts read-only; Export to a new file puts the remembered
            // template back.
            if (!sameFile_) {
                if (keepAsCurrent_)
                    readOnly_ = false;
                else
                    template_ = remembered;
            }
        }
    } catch (...) {
        // A failed save cancels any progress shown and resets the working flags for the next call.
        if (TKProgress* progress = Manager().Progress())
            progress->Cancel();
        template_ = remembered;
        sameFile_ = true;
        keepAsCurrent_ = true;
        throw;
    }
    // Both flags go back to their defaults so that the next SaveDocument starts clean.
    sameFile_ = true;
    keepAsCurrent_ = true;
}

void TKDocument::Close()
{
    // Views first clear what they show, while the document still has its contents.
    for (IKView* view : views_)
        view->Rebuild(true);
    // Detaching from a separate list keeps the loop valid even if SetDocument calls back into the
    // document.
    const std::vector<IKView*> detached = std::move(views_);
    views_.clear();
    for (IKView* view : detached)
        view->SetDocument(nullptr);
    DeleteContents();
}

// The base merges nothing; Import calls this with the loaded document.
void TKDocument::Merge(TKDocument&)
{
}

bool TKDocument::SaveModified()
{
    if (!IsModified())
        return true;
    switch (prompts().ask("Save changes to " + cp1252::fromUtf8(title_), "Confirm", true)) {
    case Answer::Yes:
        // A save the user cancelled in the file dialog keeps the document, or its changes would
        // be lost without having been saved.
        return Save();
    // No discards the changes and lets the document go; Cancel keeps it.
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TKDocument::Save(TStream& stream)
{
    VESK_ASSERT(kUnit, template_);
    // The context lives only for this call, with Reserved left at zero.
    TDocIOContext context { &stream, this, Manager().Progress(), 0 };
    template_->Write(context);
}

void TKDocument::Load(TStream& stream)
{
    VESK_ASSERT(kUnit, template_);
    TDocIOContext context { &stream, this, Manager().Progress(), 0 };
    template_->Read(context);
}

void TKDocument::SetPathName(const std::string& path)
{
    fileName_ = path;
    // For "/home/a/notes.vesk" the title becomes "notes.vesk"; an empty path gives "Untitled".
    title_ = path.empty() ? std::string("Untitled") : ExtractFileName(path);
    for (IKView* view : views_)
        view->TitleChanged();
}

void TKDocument::SetFileName(const std::string& fileName, bool addToRecent)
{
    // The stored name is the expanded path, while the recent list gets the name as given.
    SetPathName(fileName.empty() ? std::string() : ExpandPath(fileName));
    if (addToRecent && !fileName.empty())
        Manager().AddToRecent(fileName);
}

void TKDocument::SetModified(bool modified)
{
    if (!readOnly_)
        modified_ = modified;
}

bool TKDocument::IsModified()
{
    // Pending editor text counts as a change even when the flag is clear.
    for (IKView* view : views_)
        if (view->IsModified())
            return true;
    return modified_;
}

void TKDocument::UpdateAllViews(IKView* sender, int hint, TNote* note)
{
    // The sender is notified too and receives its own pointer.
    for (IKView* view : views_)
        view->Notify(sender, hint, note);
}

void TKDocument::AddView(IKView* view)
{
    VESK_ASSERT(kUnit, view);
    // A view already attached is ignored, so it is never attached or rebuilt twice.
    if (std::find(views_.begin(), views_.end(), view) != views_.end())
        return;
    views_.push_back(view);
    view->SetDocument(this);
    view->Rebuild(false);
    ViewsChanged();
}

void TKDocument::StoreAllEdits()
{
    for (IKView* view : views_)
        view->UpdateDocument();
}

bool TKDocument::Save()
{
    StoreAllEdits();
    // Writing in place needs a native template and an existing writable file; otherwise the empty
    // name makes SaveTo ask, as for a document read from a foreign format.
    const bool inPlace
        = template_ && template_->HasFlag(tfNative) && FileExists(fileName_) && !IsFileReadOnly(fileName_);
    const bool saved = SaveTo(inPlace ? fileName_ : std::string(), true);
    // Updated even when the user cancelled the dialog.
    lastSaveTime_ = Now();
    return saved;
}

void TKDocument::SaveIfWritable()
{
    if (!readOnly_)
        Save();
}

bool TKDocument::SaveAs()
{
    // The editor's pending text belongs in the file written, as with Save.
    StoreAllEdits();
    return SaveTo("", true);
}

bool TKDocument::Export()
{
    StoreAllEdits();
    // The written file does not become the document's, and the dialog starts with no name.
    return SaveTo("", false);
}

bool TKDocument::SaveTo(const std::string& fileName, bool keepAsCurrent)
{
    std::string name = fileName;
    TKDocTemplate* chosen = template_;
    if (name.empty()) {
        name = fileName_;
        // A document read from a foreign format is offered its own name in the native format,
        // beside the file it came from, never the foreign file itself to write a document over.
        if (!name.empty() && keepAsCurrent && template_ && !template_->HasFlag(tfNative))
            name = ChangeFileExt(name, NativeExtension(Manager()));
        if (name.empty() && keepAsCurrent) {
            VESK_ASSERT(kUnit, template_);
            // A new document with a DefaultExt of "vesk" is offered "Untitled.vesk".
            name = title_;
            if (!template_->DefaultExt().empty())
                name += "." + template_->DefaultExt();
        }
        if (!keepAsCurrent)
            name.clear();
        bool readOnly = false;
        // The dialog may change both the name and the chosen template.
        if (!Manager().PromptFileName(name, keepAsCurrent ? pmSave : pmExport, chosen, readOnly))
            return false;
    }
    // Two Vesk+ writing one file would each lose the other's work at its next save.
    const std::optional<TFileIdentity> target = FileIdentityOf(name);
    // A lock on the target counts as free only when it is the document's own lock on that same
    // file.
    const bool holdsLock = fileLock_ && target && fileLock_->Identity().SameFile(*target);
    if (!holdsLock && TKFileLock::InUse(name))
        throw EDocView(cp1252::fromUtf8(name) + " is in use by another Vesk+ window");
    // Only writing over the document's own file checks for changes made by another program.
    if (!fileName_.empty() && ExpandPath(name) == fileName_ && !KeepChangedFile(name))
        return false;
    keepAsCurrent_ = keepAsCurrent;
    SaveDocument(name, chosen);
    // Name and recent list change only after SaveDocument returned without throwing.
    if (keepAsCurrent)
        SetFileName(name, true);
    return true;
}

void TKDocument::TakeOverFile(TKFile& file)
{
    fileIdentity_ = file.Identity();
    // A read-only file gets no lock, and any lock held before is released.
    fileLock_ = file.ReadOnly() ? nullptr : file.TakeLock();
    if (file.InUse())
        prompts().message(MessageKind::Information,
            cp1252::fromUtf8(file.FileName()) + " is in use by another Vesk+ window: opened read-only", "");
}

bool TKDocument::KeepChangedFile(const std::string& fileName)
{
    const std::optional<TFileIdentity> onDisk = FileIdentityOf(fileName);
    // Nothing is asked when no identity was recorded, the file is gone, or it is unchanged.
    if (!fileIdentity_ || !onDisk || *onDisk == *fileIdentity_)
        return true;
    const std::string other = OtherVersionName(fileName);
    const std::string question = cp1252::fromUtf8(fileName)
        + " has been changed by another program since Vesk+ read or saved it.\r\n\r\nReplace it with "
          "this document? The other version is then kept as "
        + cp1252::fromUtf8(ExtractFileName(other)) + ".";
    if (prompts().askDefaultNo(question, "Confirm") != Answer::Yes) {
        // The version on disk is remembered, so that autosave stops asking while it stays there.
        keptChange_ = onDisk;
        return false;
    }
    // When the other version cannot be kept, nothing is written.
    if (!CopyToBackup(Manager().FileSystem(), fileName, other))
        throw EDocView("Unable to keep the other version as " + cp1252::fromUtf8(other));
    return true;
}

void TKDocument::Import()
{
    // A read-only document takes no imports.
    if (readOnly_)
        return;
    std::string name;
    TKDocTemplate* chosen = nullptr;
    bool readOnly = false;
    if (!Manager().PromptFileName(name, pmImport, chosen, readOnly))
        return;
    // Pending text is stored first, because the rebuild below would otherwise discard it.
    StoreAllEdits();
    std::unique_ptr<TKDocument> other = Manager().LoadOrWarn(name, chosen, true);
    if (!other)
        return;
    Merge(*other);
    SetModified(true);
    // The loaded document is released before the views are rebuilt.
    other.reset();
    for (IKView* view : views_)
        view->Rebuild(false);
}

void TKDocument::AutoSave()
{
    StoreAllEdits();
    // The interval restarts at every check, whether or not anything is saved.
    lastSaveTime_ = Now();
    if (!IsModified() || noAutoSave_)
        return;
    // Asked again at every interval, the question would come back until the user gave in.
    if (keptChange_ && FileIdentityOf(fileName_) == keptChange_)
        return;
    switch (prompts().askAutoSave("Save changes to your document now?", "Autosave ")) {
    case AutoSaveAnswer::Yes:
        Save();
        break;
    case AutoSaveAnswer::No:
        break;
    case AutoSaveAnswer::Skip:
        // Skip turns autosave off for this document; nothing in this file sets it back.
        noAutoSave_ = true;
        break;
    }
}

} // namespace vesk
