#include "app/QtPrompts.h"

#include "app/dialogs/HelpContext.h"
#include "core/KFileSystem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace vesk {

namespace {

QString Caption(const std::string& caption)
{
    return caption.empty() ? QString::fromUtf8(kApplicationTitle) : DisplayText(caption);
}

QMessageBox::Icon IconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// Trimmed as the model trims titles: every character up to the blank counts as blank.
bool IsBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

// The extension of a filter pattern that names exactly one, "*.vesk" giving "vesk".
QString PatternExtension(const std::string& pattern)
{
    const QString text = FromModelText(pattern);
    if (!text.startsWith(QStringLiteral("*.")) || text.size() < 3)
        return {};
    const QString extension = text.mid(2);
    const bool plain = std::none_of(extension.begin(), extension.end(),
        [](QChar c) { return c == u'*' || c == u'?' || c == u';' || c == u' ' || c == u'.'; });
    return plain ? extension : QString();
}

// The platform's file dialog. Qt's own (not the desktop's) is used so that the read-only check box
// can be placed in it, and so that every desktop shows the same dialog.
class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, const FileRequest& request)
        : QFileDialog(parent)
        , request_(request)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        if (!request.caption.empty())
            setWindowTitle(DisplayText(request.caption));
        const bool open = request.kind == FileDialogKind::Open;
        setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        for (const FileFilter& filter : request.filters) {
            QString patterns = FromModelText(filter.pattern);
            patterns.replace(u';', u' ');
            filters_ << DisplayText(filter.description) + QStringLiteral(" (") + patterns + u')';
        }
        setNameFilters(filters_);
        if (request.filterIndex >= 1 && request.filterIndex <= filters_.size())
            selectNameFilter(filters_.at(request.filterIndex - 1));
        completeWithFilter(selectedNameFilter());
        if (!open)
            connect(this, &QFileDialog::filterSelected, this, &FileDialog::completeWithFilter);
        if (!request.fileName.empty())
            selectFile(QFile::decodeName(request.fileName.c_str()));
        if (open)
            addReadOnlyBox();
    }

    FileChoice choice() const
    {
        FileChoice chosen;
        const QStringList files = selectedFiles();
        if (!files.isEmpty())
            chosen.fileName = QFile::encodeName(files.first()).toStdString();
        chosen.filterIndex = std::max<int>(1, static_cast<int>(filters_.indexOf(selectedNameFilter())) + 1);
        chosen.readOnly = readOnly_ && readOnly_->isChecked();
        return chosen;
    }

    void accept() override
    {
        if (request_.kind == FileDialogKind::Save && !acceptableForSaving())
            return;
        QFileDialog::accept();
    }

private:
    // Open completes with the model's default extension. Save uses the chosen filter's own
    // extension where it has one: the model puts the same in place of its placeholder after the
    // dialog, but Qt asks before overwriting and must ask about the name that will be written.
    void completeWithFilter(const QString& nameFilter)
    {
        QString suffix = FromModelText(request_.defaultExt);
        if (request_.kind == FileDialogKind::Save) {
            const qsizetype index = filters_.indexOf(nameFilter);
            if (index >= 0) {
                const QString own
                    = PatternExtension(request_.filters[static_cast<std::size_t>(index)].pattern);
                if (!own.isEmpty())
                    suffix = own;
            }
        }
        setDefaultSuffix(suffix);
    }

    void addReadOnlyBox()
    {
        readOnly_ = new QCheckBox(tr("Open as &read-only"), this);
        readOnly_->setObjectName(QStringLiteral("CReadOnly"));
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(readOnly_, grid->rowCount(), 0, 1, grid->columnCount());
        else
            layout()->addWidget(readOnly_);
    }

    // What the common save dialog checks beyond Qt's: the folder exists and the file is not
    // marked read-only.
    bool acceptableForSaving()
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return true;
        const QFileInfo target(files.first());
        if (target.isDir())
            return true;
        QString problem;
        if (!target.dir().exists())
            problem = tr("%1\nThe folder does not exist.\nCheck the folder name and try again.");
        else if (IsFileReadOnly(QFile::encodeName(target.filePath()).toStdString()))
            problem = tr("%1\nThis file is set to read-only.\nTry again with a different file name.");
        if (problem.isEmpty())
            return true;
        QMessageBox::warning(this, windowTitle(), problem.arg(QDir::toNativeSeparators(target.filePath())));
        return false;
    }

    FileRequest request_;
    QStringList filters_;
    QCheckBox* readOnly_ = nullptr;
};

QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool withHelp, int helpContext)
{
    auto buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (withHelp)
        buttons |= QDialogButtonBox::Help;
    auto* box = new QDialogButtonBox(buttons, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (withHelp)
        ConnectHelp(box, helpContext);
    return box;
}

QLineEdit* MaskedEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(maxLength);
    return edit;
}

// A dialog with fixed size of the given caption; the caption texts are ASCII.
void Prepare(QDialog& dialog, const char* caption)
{
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

class NoteAddForm final : public QDialog {
public:
    NoteAddForm(QWidget* parent, const NoteAddEntries& shown)
        : QDialog(parent)
    {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QString::fromUtf8(kNoteAddLabel), this);
        title_ = new QLineEdit(DisplayText(shown.title), this);
        title_->setObjectName(QStringLiteral("CTitle"));
        title_->setMaxLength(kNoteTitleMaxLength);
        title_->selectAll();
        label->setBuddy(title_);
        child_ = new QCheckBox(QString::fromUtf8(kNoteAddChildLabel), this);
        child_->setObjectName(QStringLiteral("CChild"));
        child_->setChecked(shown.child);
        layout->addWidget(label);
        layout->addWidget(title_);
        layout->addWidget(child_);
        layout->addWidget(OkCancelButtons(this, true, hcNoteAdd));
        Prepare(*this, kNoteAddCaption);
        setMinimumWidth(320);
    }

    NoteAddEntries entries() const { return { ModelText(title_->text()), child_->isChecked() }; }

    void accept() override
    {
        if (IsBlank(title_->text())) {
            ShowMessage(this, MessageKind::Plain, "Empty note titles are not permitted", "");
            title_->setFocus();
            return;
        }
        QDialog::accept();
    }

private:
    QLineEdit* title_ = nullptr;
    QCheckBox* child_ = nullptr;
};

QLineEdit* SeparatorEdit(QWidget* parent, const std::string& separator)
{
    auto* edit = new QLineEdit(DisplayText(separator), parent);
    edit->setObjectName(QStringLiteral("CSeparator"));
    edit->setMaxLength(kNoteSeparatorMaxLength);
    return edit;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text, bool checked)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// The option dialogs have OK and Help only; closing them any other way keeps what they show.
QDialogButtonBox* OkHelpButtons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    ConnectHelp(box, hcContents);
    return box;
}

// One radio group of the CSV Import dialog; the buttons' ids are the characters they stand for.
template <typename Item, std::size_t N>
QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* caption, const Item (&items)[N],
    char chosen, QButtonGroup*& group)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (const Item& item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item.label), box);
        const char value = static_cast<char>(item.value);
        group->addButton(button, static_cast<unsigned char>(value));
        button->setChecked(value == chosen);
        layout->addWidget(button);
    }
    layout->addStretch();
    if (!group->checkedButton())
        group->buttons().first()->setChecked(true);
    return box;
}

} // namespace

void ShowMessage(QWidget* parent, MessageKind kind, const std::string& text, const std::string& caption)
{
    QMessageBox box(IconFor(kind), Caption(caption), DisplayText(text), QMessageBox::Ok, parent);
    box.exec();
}

QtPrompts::QtPrompts(QWidget* parent)
    : parent_(parent)
{
}

void QtPrompts::message(MessageKind kind, const std::string& text, const std::string& caption)
{
    ShowMessage(parent_, kind, text, caption);
}

Answer QtPrompts::ask(const std::string& text, const std::string& caption, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, Caption(caption), DisplayText(text), buttons, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

AutoSaveAnswer QtPrompts::askAutoSave(const std::string& text, const std::string& caption)
{
    // Not a QMessageBox: every button of one closes it, and Help must not.
    QDialog dialog(parent_);
    dialog.setWindowTitle(Caption(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(&dialog);
    const int iconSize = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(new QLabel(DisplayText(text), &dialog), 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help, &dialog);
    QPushButton* skip = buttons->addButton(QObject::tr("&Skip"), QDialogButtonBox::RejectRole);
    skip->setObjectName(QStringLiteral("CSkip"));
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectHelp(buttons, hcAutoSave);

    AutoSaveAnswer answer = AutoSaveAnswer::No;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* clicked) {
        if (clicked == buttons->button(QDialogButtonBox::Yes)) {
            answer = AutoSaveAnswer::Yes;
            dialog.accept();
        } else if (clicked == skip) {
            answer = AutoSaveAnswer::Skip;
            dialog.reject();
        } else if (clicked == buttons->button(QDialogButtonBox::No)) {
            dialog.reject();
        }
    });
    dialog.exec();
    return answer;
}

std::optional<FileChoice> QtPrompts::chooseFile(const FileRequest& request)
{
    FileDialog dialog(parent_, request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    FileChoice chosen = dialog.choice();
    chosen.fileName = dialogFileName(chosen.fileName, request.defaultExt);
    return chosen;
}

std::optional<std::string> QtPrompts::password()
{
    QDialog dialog(parent_);
    auto* layout = new QVBoxLayout(&dialog);
    QLineEdit* edit = MaskedEdit(&dialog, "CPassword", kPasswordMaxLength);
    layout->addWidget(new QLabel(QString::fromUtf8(kPasswordLabel), &dialog));
    layout->addWidget(edit);
    layout->addWidget(OkCancelButtons(&dialog, false, 0));
    Prepare(dialog, kPasswordCaption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ModelText(edit->text());
}

std::optional<PasswordEntries> QtPrompts::assignPassword(const PasswordEntries& shown)
{
    QDialog dialog(parent_);
    auto* form = new QFormLayout(&dialog);
    // A present password may be longer than this dialog takes (the other password dialog takes
    // 40): it is shown whole, so that OK without typing keeps it instead of cutting it short.
    const int longest = static_cast<int>(std::max(shown.password.size(), shown.confirmation.size()));
    const int maxLength = std::max(kAssignPasswordMaxLength, longest);
    QLineEdit* first = MaskedEdit(&dialog, "CPassword1", maxLength);
    QLineEdit* second = MaskedEdit(&dialog, "CPassword2", maxLength);
    first->setText(DisplayText(shown.password));
    second->setText(DisplayText(shown.confirmation));
    form->addRow(QString::fromUtf8(kAssignPasswordLabel), first);
    form->addRow(QString::fromUtf8(kAssignConfirmLabel), second);
    form->addRow(OkCancelButtons(&dialog, false, 0));
    Prepare(dialog, kAssignPasswordCaption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PasswordEntries { ModelText(first->text()), ModelText(second->text()) };
}

std::optional<NoteAddEntries> QtPrompts::noteAdd(const NoteAddEntries& shown)
{
    NoteAddForm dialog(parent_, shown);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.entries();
}

std::optional<std::string> QtPrompts::inputText(
    const std::string& caption, const std::string& prompt, const std::string& initial)
{
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(Caption(caption));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(DisplayText(initial));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ModelText(dialog.textValue());
}

TextImportEntries QtPrompts::textImport(const TextImportEntries& shown)
{
    QDialog dialog(parent_);
    auto* form = new QFormLayout(&dialog);
    QLineEdit* separator = SeparatorEdit(&dialog, shown.separator);
    QCheckBox* fill = CheckBox(&dialog, "CFillParagraphs", kFillParagraphsLabel, shown.fillParagraphs);
    QCheckBox* indent
        = CheckBox(&dialog, "CIndentParagraphs", kIndentParagraphsLabel, shown.indentParagraphs);
    form->addRow(QString::fromUtf8(kNoteSeparatorLabel), separator);
    form->addRow(fill);
    form->addRow(indent);
    form->addRow(OkHelpButtons(&dialog));
    Prepare(dialog, kTextImportCaption);
    dialog.exec();
    return { ModelText(separator->text()), fill->isChecked(), indent->isChecked() };
}

TextExportEntries QtPrompts::textExport(const TextExportEntries& shown)
{
    QDialog dialog(parent_);
    auto* form = new QFormLayout(&dialog);
    QLineEdit* separator = SeparatorEdit(&dialog, shown.separator);
    QCheckBox* wrap = CheckBox(&dialog, "CWrapText", kWrapTextLabel, shown.wrapText);
    auto* column = new QSpinBox(&dialog);
    column->setObjectName(QStringLiteral("CWrapColumn"));
    column->setRange(kWrapColumnMin, kWrapColumnMax);
    column->setValue(shown.wrapColumn);
    column->setEnabled(shown.wrapText);
    QObject::connect(wrap, &QCheckBox::toggled, column, &QSpinBox::setEnabled);
    form->addRow(QString::fromUtf8(kNoteSeparatorLabel), separator);
    form->addRow(wrap);
    form->addRow(QString::fromUtf8(kWrapColumnLabel), column);
    form->addRow(OkHelpButtons(&dialog));
    Prepare(dialog, kTextExportCaption);
    dialog.exec();
    TextExportEntries chosen { ModelText(separator->text()), wrap->isChecked(), shown.wrapColumn };
    if (chosen.wrapText)
        chosen.wrapColumn = column->value();
    return chosen;
}

CSVImportEntries QtPrompts::csvImport(const CSVImportEntries& shown)
{
    QDialog dialog(parent_);
    auto* layout = new QVBoxLayout(&dialog);
    QCheckBox* header = CheckBox(&dialog, "CHasHeaderRow", kHasHeaderRowLabel, shown.hasHeaderRow);
    QCheckBox* titles
        = CheckBox(&dialog, "CIncludeFieldTitles", kIncludeFieldTitlesLabel, shown.includeFieldTitles);
    QButtonGroup* separators = nullptr;
    QButtonGroup* quotes = nullptr;
    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioGroup(&dialog, "CFieldSeparator", kFieldSeparatorLabel, kCSVSeparatorItems,
        static_cast<char>(shown.fieldSeparator), separators));
    groups->addWidget(RadioGroup(
        &dialog, "CQuoteChar", kQuoteCharLabel, kCSVQuoteItems, static_cast<char>(shown.quoteChar), quotes));
    QCheckBox* ignoreEmpty
        = CheckBox(&dialog, "CIgnoreEmptyFields", kIgnoreEmptyFieldsLabel, shown.ignoreEmptyFields);
    layout->addWidget(header);
    layout->addWidget(titles);
    layout->addLayout(groups);
    layout->addWidget(ignoreEmpty);
    layout->addWidget(OkHelpButtons(&dialog));
    Prepare(dialog, kCSVImportCaption);
    dialog.exec();
    CSVImportEntries chosen;
    chosen.hasHeaderRow = header->isChecked();
    chosen.includeFieldTitles = titles->isChecked();
    chosen.fieldSeparator = static_cast<CSVFieldSeparator>(static_cast<char>(separators->checkedId()));
    chosen.quoteChar = static_cast<CSVQuoteChar>(static_cast<char>(quotes->checkedId()));
    chosen.ignoreEmptyFields = ignoreEmpty->isChecked();
    return chosen;
}

} // namespace vesk
