/*
 * Runs Qt's own file dialog to open or save, as the FileRequest describes, and returns the file, a
 * 1-based filter index and the read-only flag. The constructor turns the model's filters into Qt
 * name filters, keeping their order, and selects the requested filter and its default suffix. For
 * Open it adds a read-only box. For Save it updates the suffix whenever the filter changes. The
 * overridden accept blocks a Save into a missing folder or onto a read-only file. Ask runs the
 * dialog and completes the name with the request's default extension.
 */
#include "app/dialogs/FileDialog.h"

#include "core/KFileSystem.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <algorithm>

namespace vesk {

namespace {

// The extension of a filter pattern that names exactly one, "*.vesk" giving "vesk".
QString PatternExtension(const std::string& pattern)
{
    // Only a single plain extension qualifies: "*.vesk" gives "vesk", while "*.*", "*.txt;*.text"
    // and "*." give nothing.
    const QString text = FromModelText(pattern);
    if (!text.startsWith(QStringLiteral("*.")) || text.size() < 3)
        return {};
    const QString extension = text.mid(2);
    const bool plain = std::none_of(extension.begin(), extension.end(),
        [](QChar c) { return c == u'*' || c == u'?' || c == u';' || c == u' ' || c == u'.'; });
    return plain ? extension : QString();
}

} // namespace

FileDialog::FileDialog(QWidget* parent, const FileRequest& request)
    : QFileDialog(parent)
    , request_(request)
{
    // The read-only box goes into the dialog's layout, which only Qt's widget dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    if (!request.caption.empty())
        setWindowTitle(DisplayText(request.caption));
    const bool open = request.kind == FileDialogKind::Open;
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    for (const FileFilter& filter : request.filters) {
        QString patterns = FromModelText(filter.pattern);
        // Qt separates the patterns of a name filter with spaces, so "*.txt;*.text" becomes
        // "(*.txt *.text)".
        patterns.replace(u';', u' ');
        filters_ << DisplayText(filter.description) + QStringLiteral(" (") + patterns + u')';
    }
    setNameFilters(filters_);
    // filterIndex counts from 1; a value outside the list leaves Qt's first filter selected.
    if (request.filterIndex >= 1 && request.filterIndex <= filters_.size())
        selectNameFilter(filters_.at(request.filterIndex - 1));
    // Sets the suffix for the initial filter. Only Save follows later filter changes, since Open's
    // suffix never depends on the filter.
    completeWithFilter(selectedNameFilter());
    if (!open)
        connect(this, &QFileDialog::filterSelected, this, &FileDialog::completeWithFilter);
    if (!request.fileName.empty())
        selectFile(QFile::decodeName(request.fileName.c_str()));
    if (open)
        addReadOnlyBox();
}

std::optional<FileChoice> FileDialog::Ask(QWidget* parent, const FileRequest& request)
{
    FileDialog dialog(parent, request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    FileChoice chosen = dialog.Choice();
    chosen.fileName = dialogFileName(chosen.fileName, request.defaultExt);
    return chosen;
}

FileChoice FileDialog::Choice() const
{
    FileChoice chosen;
    const QStringList files = selectedFiles();
    if (!files.isEmpty())
        chosen.fileName = QFile::encodeName(files.first()).toStdString();
    // A filter not found gives -1 + 1 = 0, which max raises to 1, so the index is never below 1.
    chosen.filterIndex = std::max<int>(1, static_cast<int>(filters_.indexOf(selectedNameFilter())) + 1);
    // Save has no read-only box, so it always reports false.
    chosen.readOnly = readOnly_ && readOnly_->isChecked();
    return chosen;
}

void FileDialog::accept()
{
    // Returning without calling the base accept keeps the dialog open for another try.
    if (request_.kind == FileDialogKind::Save && !acceptableForSaving())
        return;
    QFileDialog::accept();
}

// Open completes with the model's default extension. Save uses the chosen filter's own extension
// where it has one: the model puts the same in place of its placeholder after the dialog, but Qt
// asks before overwriting and must ask about the name that will be written.
void FileDialog::completeWithFilter(const QString& nameFilter)
{
    QString suffix = FromModelText(request_.defaultExt);
    if (request_.kind == FileDialogKind::Save) {
        // filters_ was built in the same order as request_.filters, so an index into one is valid
        // for the other.
        const qsizetype index = filters_.indexOf(nameFilter);
        if (index >= 0) {
            const QString own = PatternExtension(request_.filters[static_cast<std::size_t>(index)].pattern);
            if (!own.isEmpty())
                suffix = own;
        }
    }
    setDefaultSuffix(suffix);
}

void FileDialog::addReadOnlyBox()
{
    readOnly_ = new QCheckBox(tr("Open as &read-only"), this);
    readOnly_->setObjectName(QStringLiteral("CReadOnly"));
    // The new check box takes a row of its own below the grid and spans every column; other
    // layouts simply append it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(readOnly_, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout()->addWidget(readOnly_);
}

// What the common save dialog checks beyond Qt's: the folder exists and the file is not marked
// read-only.
bool FileDialog::acceptableForSaving()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return true;
    const QFileInfo target(files.first());
    // Accepting a folder makes Qt enter it rather than save, so a folder needs no check.
    if (target.isDir())
        return true;
    QString problem;
    if (!target.dir().exists())
        problem = tr("%1\nThe folder does not exist.\nCheck the folder name and try again.");
    else if (IsFileReadOnly(QFile::encodeName(target.filePath()).toStdString()))
        problem = tr("%1\nThis file is set to read-only.\nTry again with a different file name.");
    if (problem.isEmpty())
        return true;
    // The message names the file with the platform's own path separators.
    QMessageBox::warning(this, windowTitle(), problem.arg(QDir::toNativeSeparators(target.filePath())));
    return false;
}

} // namespace vesk
