/*
 * Asks for the options of a text export: the note separator, whether to wrap and at which column,
 * the encoding and the line ends. The widgets are built once in the constructor. Each call to Ask
 * loads them from the given entries, runs the dialog and, on OK, builds fresh entries from them.
 * The wrap column is taken from the spin box only while wrapping is ticked.
 */
#include "app/dialogs/TextExportForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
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
    // The spin box clamps the column to the range from kWrapColumnMin to kWrapColumnMax, both at
    // setup and in Ask's setValue.
    column_->setRange(kWrapColumnMin, kWrapColumnMax);
    // The column can be edited only while Wrap Text is ticked. setChecked emits no toggled when
    // the state does not change, so Ask also sets the enabled state itself.
    connect(wrap_, &QCheckBox::toggled, column_, &QSpinBox::setEnabled);
    form->addRow(QString::fromUtf8(kNoteSeparatorLabel), separator_);
    form->addRow(wrap_);
    encoding_ = EncodingChoice(this, false);
    lineEnds_ = LineEndsChoice(this);
    form->addRow(QString::fromUtf8(kWrapColumnLabel), column_);
    form->addRow(QString::fromUtf8(kEncodingLabel), encoding_);
    form->addRow(QString::fromUtf8(kLineEndsLabel), lineEnds_);
    form->addRow(OkCancelButtons(this, true, hcTextExport));
    SetFixedCaption(*this, kTextExportCaption);
}

std::optional<TextExportEntries> TTextExportForm::Ask(const TextExportEntries& shown)
{
    separator_->setText(DisplayText(shown.separator));
    wrap_->setChecked(shown.wrapText);
    column_->setValue(shown.wrapColumn);
    column_->setEnabled(shown.wrapText);
    ChooseItem(encoding_, static_cast<int>(shown.encoding));
    ChooseItem(lineEnds_, static_cast<int>(shown.lineEnds));
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    // Example: shown.wrapColumn is 72, and the user ticks Wrap, sets 60, then unticks it. The
    // result has wrapText false and wrapColumn 72, as the next step is skipped.
    TextExportEntries chosen { ModelText(separator_->text()), wrap_->isChecked(), shown.wrapColumn,
        static_cast<TTextEncoding>(ChosenItem(encoding_)), static_cast<TLineEnds>(ChosenItem(lineEnds_)) };
    if (chosen.wrapText)
        chosen.wrapColumn = column_->value();
    return chosen;
}

} // namespace vesk
