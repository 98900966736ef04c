/*
 * Builds the Print dialog from three columns (a scope radio group, a page range with copies and
 * collate, and a parts radio group) with a PDF file row beneath. The printer passed in is shared
 * state. The constructor reads its output format to preset the file row, the Setup button edits it
 * in place, and accept() writes the output format and file name back into it. Ask() runs the
 * dialog and, once accept() has let it close, turns the checked button ids and spin values into
 * print options. The page range is enabled only while the scope is Pages.
 */
#include "app/dialogs/PrintForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vesk {

namespace {

// A group box of radio buttons whose ids are their places, the first checked.
QGroupBox* RadioGroup(QWidget* parent, const char* caption, const char* name,
    std::initializer_list<const char*> items, QButtonGroup*& group)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    // Ids count from 0 in the order of the items, so checkedId() is an item's place; Ask() casts
    // the scope id straight to TPrintScope, so the item order has to follow that enum.
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), box);
        layout->addWidget(button);
        group->addButton(button, id++);
    }
    // The item list must not be empty, since button(0) is the first item's button.
    group->button(0)->setChecked(true);
    return box;
}

QSpinBox* SpinBox(QWidget* parent, const char* name, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // Every spin box starts at 1, so a page number or copy count is never zero.
    spin->setRange(1, maximum);
    return spin;
}

} // namespace

TPrintForm::TPrintForm(QPrinter& printer, const QString& pdfFileName, QWidget* parent)
    : QDialog(parent)
    , printer_(printer)
{
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(RadioGroup(
        this, "&Scope", "CScope", { "All", "Pages", "Current Note", "Selection", "Marked Notes" }, scope_));
    auto* right = new QVBoxLayout;
    pages_ = new QGroupBox(QStringLiteral("Pages"), this);
    auto* range = new QFormLayout(pages_);
    from_ = SpinBox(pages_, "CFrom", 999);
    to_ = SpinBox(pages_, "CTo", 999);
    range->addRow(QStringLiteral("&From"), from_);
    range->addRow(QStringLiteral("&To"), to_);
    right->addWidget(pages_);
    auto* copies = new QFormLayout;
    copies_ = SpinBox(this, "CCopies", 99);
    copies->addRow(QStringLiteral("&Copies"), copies_);
    right->addLayout(copies);
    right->addWidget(CheckBox(this, "CCollate", "C&ollate"));
    columns->addLayout(right);
    QGroupBox* parts
        = RadioGroup(this, "&Parts", "CParts", { "Titles Only", "Text Only", "Text and Titles" }, parts_);
    // Overrides RadioGroup's first-checked default so "Text and Titles" (id 2) starts checked.
    parts_->button(2)->setChecked(true);
    columns->addWidget(parts);
    layout->addLayout(columns);

    toFile_ = CheckBox(this, "CPrintToFile", "Print to File (PDF)");
    fileName_ = new QLineEdit(pdfFileName, this);
    fileName_->setObjectName(QStringLiteral("CFileName"));
    auto* file = new QHBoxLayout;
    file->addWidget(toFile_);
    file->addWidget(fileName_, 1);
    layout->addLayout(file);
    // Without a printer, a file is all there is to print to.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    // Checked when no printer exists, or when the printer already has PDF output, for example
    // after an earlier print to file.
    toFile_->setChecked(noPrinter || printer.outputFormat() == QPrinter::PdfFormat);
    // With no printer the box is disabled, so it cannot be unchecked.
    toFile_->setEnabled(!noPrinter);
    fileName_->setEnabled(toFile_->isChecked());
    // From here on the file name is enabled exactly while the box is checked.
    connect(toFile_, &QCheckBox::toggled, fileName_, &QWidget::setEnabled);

    QDialogButtonBox* buttons = OkCancelButtons(this, true, hcPrint);
    QPushButton* setup = buttons->addButton(QStringLiteral("Setup..."), QDialogButtonBox::ActionRole);
    setup->setObjectName(QStringLiteral("CSetup"));
    // The print dialog changes printer_ in place; its exec() result is not looked at.
    connect(setup, &QPushButton::clicked, this, [this] { QPrintDialog(&printer_, this).exec(); });
    layout->addWidget(buttons);

    // idToggled fires for the button turned off as well as the one turned on; both calls give the
    // same answer.
    connect(scope_, &QButtonGroup::idToggled, this, [this] { enablePages(); });
    enablePages();
    SetFixedCaption(*this, "Print");
}

void TPrintForm::enablePages()
{
    // Works because the ids are the scope items' places.
    pages_->setEnabled(scope_->checkedId() == psPages);
}

void TPrintForm::accept()
{
    // A "To" below "From" is raised to it.
    if (to_->value() < from_->value())
        to_->setValue(from_->value());
    if (toFile_->isChecked()) {
        // A name that is empty or only spaces keeps the dialog open with the focus on the name,
        // without a message.
        if (fileName_->text().trimmed().isEmpty()) {
            fileName_->setFocus();
            return;
        }
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(fileName_->text().trimmed());
    } else {
        // Unchecking resets the format, so a PDF setting from an earlier run does not stick.
        printer_.setOutputFormat(QPrinter::NativeFormat);
    }
    QDialog::accept();
}

std::optional<TPrintOptions> TPrintForm::Ask()
{
    // Any result but Accepted gives nothing, and no options are read.
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    TPrintOptions options;
    options.Scope = static_cast<TPrintScope>(scope_->checkedId());
    // Parts ids are 0 Titles Only, 1 Text Only and 2 Text and Titles, so titles are off only for 1
    // and texts are off only for 0; id 2 gives both.
    options.Titles = parts_->checkedId() != 1;
    options.Texts = parts_->checkedId() != 0;
    // The range is read whatever the scope; the caller decides whether it applies.
    options.FromPage = from_->value();
    options.ToPage = to_->value();
    options.Copies = copies_->value();
    return options;
}

} // namespace vesk
