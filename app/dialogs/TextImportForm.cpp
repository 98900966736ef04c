#include "app/dialogs/TextImportForm.h"

#include "app/dialogs/DialogControls.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vesk {

namespace {

constexpr const char* kFillParagraphsLabel = "&Fill Paragraphs";
constexpr const char* kIndentParagraphsLabel = "&Indent Paragraphs";

} // namespace

TTextImportForm::TTextImportForm(QWidget* parent)
    : QDialog(parent)
{
    auto* form = new QFormLayout(this);
    separator_ = SeparatorEdit(this);
    fill_ = CheckBox(this, "CFillParagraphs", kFillParagraphsLabel);
    indent_ = CheckBox(this, "CIndentParagraphs", kIndentParagraphsLabel);
    form->addRow(QString::fromUtf8(kNoteSeparatorLabel), separator_);
    form->addRow(fill_);
    form->addRow(indent_);
    form->addRow(OkHelpButtons(this));
    SetFixedCaption(*this, kTextImportCaption);
}

TextImportEntries TTextImportForm::Ask(const TextImportEntries& shown)
{
    separator_->setText(DisplayText(shown.separator));
    fill_->setChecked(shown.fillParagraphs);
    indent_->setChecked(shown.indentParagraphs);
    ExecAfresh(*this);
    return { ModelText(separator_->text()), fill_->isChecked(), indent_->isChecked() };
}

} // namespace vesk
