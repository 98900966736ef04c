/*
 * Runs the document manager: a registry of templates, a file dialog that offers templates by flag,
 * detection of a file's template by trial reading, and the life of the single current document. A
 * load goes CheckDocumentFile, FindTemplate, OpenFile, CreateDocument, summary and contents read,
 * then TakeOverFile. The New and Open commands close the current document first, then Install
 * either the loaded document or a fresh one. Whether a file object is a compound or a standard
 * file follows the template's tfCompound flag.
 */
#include "core/KDocManager.h"

#include "core/KDocTemplate.h"
#include "core/KDocView.h"
#include "core/KDocument.h"
#include "core/KFile.h"
#include "core/KFileSystem.h"
#include "core/Prompts.h"
#include "storage/OleStreams.h"
#include "storage/Stream.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>

namespace vesk {

namespace {

constexpr const char* kUnit = "KDocView";

// The extension a save dialog adds when the user types none, so that the chosen format's own
// extension can take its place.
constexpr const char* kPlaceholderExt = "&&&";

struct PromptModeInfo {
    const char* caption;
    std::uint8_t mask;
    FileDialogKind kind;
};

// Indexed by TPromptMode, so the rows must stay in the enum's order: Open, Save, Import, Export.
// Open offers native and import templates alike.
constexpr PromptModeInfo kPromptModes[] = {
    { "Open", tfNative | tfImport, FileDialogKind::Open },
    { "Save", tfNative, FileDialogKind::Save },
    { "Import", tfImport, FileDialogKind::Open },
    { "Export", tfExport, FileDialogKind::Save },
};

std::string AsciiLower(std::string text)
{
    // Only A to Z change; every other byte, including those of non-ASCII names, passes through as
    // it is.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

} // namespace

TKDocManager::TKDocManager()
    : fileSystem_(&TKFileSystem::Standard())
{
}

TKDocManager::~TKDocManager() = default;

void TKDocManager::SetFileSystem(TKFileSystem* fileSystem)
{
    // Passing nullptr restores the standard file system, so fileSystem_ is never null.
    fileSystem_ = fileSystem ? fileSystem : &TKFileSystem::Standard();
}

TKDocTemplate& TKDocManager::RegisterTemplate(std::unique_ptr<TKDocTemplate> documentTemplate)
{
    if (!documentTemplate)
        throw ENilPointer("Invalid template");
    templates_.push_back(std::move(documentTemplate));
    // templates_ owns the templates; templateList_ holds the same pointers in the same order, for
    // callers that want plain pointers.
    templateList_.push_back(templates_.back().get());
    return *templateList_.back();
}

TKDocTemplate* TKDocManager::DefaultTemplate() const
{
    VESK_ASSERT(kUnit, !templateList_.empty());
    return templateList_.front();
}

std::vector<TKDocTemplate*> TKDocManager::TemplatesFor(std::uint8_t mask) const
{
    std::vector<TKDocTemplate*> found;
    for (TKDocTemplate* documentTemplate : templateList_)
        if ((documentTemplate->Flags() & mask) != 0)
            found.push_back(documentTemplate);
    return found;
}

bool TKDocManager::PromptFileName(
    std::string& fileName, TPromptMode mode, TKDocTemplate*& documentTemplate, bool& readOnly)
{
    const PromptModeInfo& info = kPromptModes[mode];
    const std::vector<TKDocTemplate*> offered = TemplatesFor(info.mask);

    FileRequest request;
    request.kind = info.kind;
    request.caption = info.caption;
    for (const TKDocTemplate* candidate : offered)
        request.filters.push_back({ candidate->Description(), candidate->Pattern() });
    // Dialog filter indexes start at 1; the choice is mapped back with minus one below.
    request.filterIndex = 1;
    request.fileName = fileName;
    // Saving uses the placeholder so that a name typed without an extension can be recognised and
    // given the chosen format's extension; opening uses the default template's extension.
    request.defaultExt
        = info.kind == FileDialogKind::Save ? kPlaceholderExt : DefaultTemplate()->DefaultExt();

    // Reset before the dialog so a cancel returns with no template and read-only false, while the
    // name stays as it was.
    documentTemplate = nullptr;
    readOnly = false;
    const std::optional<FileChoice> choice = prompts().chooseFile(request);
    if (!choice)
        return false;
    VESK_ASSERT(kUnit, choice->filterIndex >= 1 && choice->filterIndex <= static_cast<int>(offered.size()));
    fileName = choice->fileName;
    documentTemplate = offered[choice->filterIndex - 1];
    readOnly = choice->readOnly;
    // Example: the user types "notes" and picks a template whose DefaultExt is "txt"; the dialog
    // returns "notes.&&&", which becomes "notes.txt", or "notes" when DefaultExt is empty.
    if (ExtractFileExt(fileName) == std::string(".") + kPlaceholderExt)
        fileName = ChangeFileExt(fileName,
            documentTemplate->DefaultExt().empty() ? std::string() : "." + documentTemplate->DefaultExt());
    return true;
}

std::unique_ptr<TKDocument> TKDocManager::CreateDocument()
{
    VESK_ASSERT(kUnit, documentClass_);
    std::unique_ptr<TKDocument> document = documentClass_();
    VESK_ASSERT(kUnit, document);
    document->manager_ = this;
    // The document gets its manager and the default template before Initialize runs.
    document->SetTemplate(DefaultTemplate());
    document->Initialize();
    return document;
}

TKDocTemplate* TKDocManager::FindTemplate(const std::string& fileName, TKDocTemplate* documentTemplate)
{
    // The given template is tried first; after that only templates whose DefaultExt equals the
    // lower-case extension without its dot, in registration order, are tried. "Notes.TXT" looks
    // for "txt"; a name without an extension tries only templates whose DefaultExt is empty.
    if (documentTemplate && TemplateCanRead(fileName, documentTemplate))
        return documentTemplate;
    std::string extension = AsciiLower(ExtractFileExt(fileName));
    if (!extension.empty())
        extension.erase(0, 1);
    for (TKDocTemplate* candidate : templateList_)
        if (candidate != documentTemplate && candidate->DefaultExt() == extension
            && TemplateCanRead(fileName, candidate))
            return candidate;
    return nullptr;
}

bool TKDocManager::TemplateCanRead(const std::string& fileName, TKDocTemplate* documentTemplate)
{
    try {
        // Opened read-only for the probe; the file and stream are released when the function
        // returns.
        std::unique_ptr<TKFile> file = OpenFile(fileName, true, documentTemplate);
        std::unique_ptr<TStream> stream = file->OpenStream();
        return documentTemplate->CanRead(*stream);
    } catch (const std::exception&) {
        // Whatever stops a template from looking at the file means the file is not for it.
        return false;
    }
}

std::unique_ptr<TKDocument> TKDocManager::LoadDocument(
    const std::string& fileName, TKDocTemplate* documentTemplate, bool readOnly)
{
    try {
        CheckDocumentFile(fileName);
        TKDocTemplate* found = FindTemplate(fileName, documentTemplate);
        if (!found)
            throw EFileFormat("Unable to determine file format (file might be inaccessible)");
        std::unique_ptr<TKFile> file = OpenFile(fileName, readOnly, found);
        std::unique_ptr<TStream> stream = file->OpenStream();
        std::unique_ptr<TKDocument> document = CreateDocument();
        // Replaces the default template that CreateDocument set.
        document->SetTemplate(found);
        // Named before it is read, so that a password prompt can say which file it is for.
        document->SetFileName(fileName, false);
        file->ReadSummary(*document->SummaryInfo());
        document->Load(*stream);
        // Loading adds notes through the document's operations, which mark it modified; what
        // was just read from its file is not.
        document->modified_ = false;
        AddToRecent(fileName);
        // Read-only is taken from the opened file, not from the readOnly argument.
        document->SetReadOnly(file->ReadOnly());
        document->TakeOverFile(*file);
        return document;
    } catch (...) {
        if (progress_)
            progress_->Cancel();
        throw;
    }
}

bool TKDocManager::CloseDocument()
{
    if (!document_)
        return true;
    // When SaveModified returns false, the current document stays open and the caller stops.
    if (!document_->SaveModified())
        return false;
    document_->Close();
    document_.reset();
    return true;
}

void TKDocManager::DiscardDocument()
{
    if (!document_)
        return;
    document_->Close();
    document_.reset();
}

bool TKDocManager::CanCloseDocument()
{
    return !document_ || document_->SaveModified();
}

void TKDocManager::Install(std::unique_ptr<TKDocument> document)
{
    // Callers close the current document first, so nothing is still installed here; every view,
    // the main view included, is then rebuilt.
    document_ = std::move(document);
    if (mainView_)
        document_->AddView(mainView_);
    for (IKView* view : document_->Views())
        view->Rebuild(false);
}

std::unique_ptr<TKDocument> TKDocManager::LoadOrWarn(
    const std::string& fileName, TKDocTemplate* documentTemplate, bool readOnly)
{
    // Only std::exception is turned into a warning; any other exception still propagates.
    try {
        return LoadDocument(fileName, documentTemplate, readOnly);
    } catch (const std::exception& error) {
        // The user is told here, and an empty document takes the place of the one that failed.
        prompts().message(
            MessageKind::Warning, "Unable to load document:\r\n" + cp1252::fromUtf8(fileName) + "\r\n" + error.what(), "");
        return nullptr;
    }
}

void TKDocManager::FileNew()
{
    if (!CloseDocument())
        return;
    Install(CreateDocument());
}

void TKDocManager::FileOpen()
{
    VESK_ASSERT(kUnit, document_);
    std::string fileName;
    TKDocTemplate* chosen = nullptr;
    bool readOnly = false;
    // The dialog comes before the close, so cancelling either one leaves the current document as
    // it is.
    if (!PromptFileName(fileName, pmOpen, chosen, readOnly) || !CloseDocument())
        return;
    std::unique_ptr<TKDocument> document = LoadOrWarn(fileName, chosen, readOnly);
    // After a failed load a fresh document is installed, so a current document exists once the old
    // one has been closed.
    Install(document ? std::move(document) : CreateDocument());
}

void TKDocManager::OpenFileByName(const std::string& fileName)
{
    VESK_ASSERT(kUnit, document_);
    if (!CloseDocument())
        return;
    // With no template given, FindTemplate chooses by extension alone.
    std::unique_ptr<TKDocument> document = LoadOrWarn(fileName, nullptr, false);
    Install(document ? std::move(document) : CreateDocument());
}

void TKDocManager::AddToRecent(const std::string& fileName)
{
    if (recentFiles_)
        recentFiles_->AddFile(fileName);
}

std::unique_ptr<TKFile> TKDocManager::OpenFile(
    const std::string& fileName, bool readOnly, TKDocTemplate* documentTemplate)
{
    VESK_ASSERT(kUnit, documentTemplate);
    // A read-only open lets others read but not write; otherwise the file is opened exclusively
    // for reading and writing.
    const std::uint16_t mode = readOnly ? fmReadDenyWrite : fmReadWriteExclusive;
    if (documentTemplate->HasFlag(tfCompound)) {
        // A compound template refuses a file that is not a storage file before any file object is
        // made.
        if (!IsStorageFile(fileName))
            throw EFileFormat("Incorrect file format");
        return std::make_unique<TKOleFile>(fileName, mode, *fileSystem_);
    }
    return std::make_unique<TKStandardFile>(fileName, mode, *fileSystem_);
}

std::unique_ptr<TKFile> TKDocManager::CreateFile(const std::string& fileName, TKDocTemplate* documentTemplate)
{
    VESK_ASSERT(kUnit, documentTemplate);
    if (documentTemplate->HasFlag(tfCompound))
        return std::make_unique<TKOleFile>(fileName, fmCreateFile, *fileSystem_);
    return std::make_unique<TKStandardFile>(fileName, fmCreateFile, *fileSystem_);
}

TKDocManager& DocManager()
{
    // A function-local static, built on the first call and destroyed at program exit; C++11 makes
    // its construction thread-safe.
    static TKDocManager manager;
    return manager;
}

} // namespace vesk
