#include "app/dialogs/TextExportForm.h"

#include "app/dialogs/DialogControls.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace vesk {

namespace {

constexpr const char* kWrapTextLabel = "&Wrap Text";
constexpr const char* kWrapColumnLabel = "&Column";

} // namespace

TTextExportForm::TTextExportForm(QWidget* parent)
    : QDialog(parent)
{
    auto* form = new QFormLayout(this);
    separator_ = SeparatorEdit(this);
    wrap_ = CheckBox(this, "CWrapText", kWrapTextLabel);
    column_ = new QSpinBox(this);
    column_->setObjectName(QStringLiteral("CWrapColumn"));
    column_->setRange(kWrapColumnMin, kWrapColumnMax);
    connect(wrap_, &QCheckBox::toggled, column_, &QSpinBox::setEnabled);
    form->addRow(QString::fromUtf8(kNoteSeparatorLabel), separator_);
    form->addRow(wrap_);
    form->addRow(QString::fromUtf8(kWrapColumnLabel), column_);
    form->addRow(OkHelpButtons(this));
    SetFixedCaption(*this, kTextExportCaption);
}

TextExportEntries TTextExportForm::Ask(const TextExportEntries& shown)
{
    separator_->setText(DisplayText(shown.separator));
    wrap_->setChecked(shown.wrapText);
    column_->setValue(shown.wrapColumn);
    column_->setEnabled(shown.wrapText);
    ExecAfresh(*this);
    TextExportEntries chosen { ModelText(separator_->text()), wrap_->isChecked(), shown.wrapColumn };
    if (chosen.wrapText)
        chosen.wrapColumn = column_->value();
    return chosen;
}

} // namespace vesk
