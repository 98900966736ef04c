/*
 * Asks for the options of a text import: the note separator, whether paragraphs are filled and
 * indented, and the file's encoding. The constructor lays out the widgets once. Ask loads them
 * from the given entries on each call, runs the dialog, and on OK returns new entries read from
 * the widgets. Cancelling discards whatever was changed.
 */
#include "app/dialogs/TextImportForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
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
    encoding_ = EncodingChoice(this, true);
    form->addRow(QString::fromUtf8(kNoteSeparatorLabel), separator_);
    form->addRow(fill_);
    form->addRow(indent_);
    form->addRow(QString::fromUtf8(kEncodingLabel), encoding_);
    form->addRow(OkCancelButtons(this, true, hcTextImport));
    SetFixedCaption(*this, kTextImportCaption);
}

std::optional<TextImportEntries> TTextImportForm::Ask(const TextImportEntries& shown)
{
    separator_->setText(DisplayText(shown.separator));
    fill_->setChecked(shown.fillParagraphs);
    indent_->setChecked(shown.indentParagraphs);
    // The encoding is chosen by the enum's integer value; on OK, ChosenItem's integer is cast back
    // to TTextEncoding, so both sides rely on the same numbering.
    ChooseItem(encoding_, static_cast<int>(shown.encoding));
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    // The separator passes through ModelText on the way out, matching DisplayText on the way in.
    return TextImportEntries { ModelText(separator_->text()), fill_->isChecked(), indent_->isChecked(),
        static_cast<TTextEncoding>(ChosenItem(encoding_)) };
}

} // namespace vesk
