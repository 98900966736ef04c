/*
 * A single-line text prompt that converts the model's caption, prompt and initial text for display
 * and the answer back to model text.
 */
#include "app/dialogs/InputTextForm.h"

#include "app/dialogs/DialogControls.h"
#include "widgets/ModelText.h"

namespace vesk {

TInputTextForm::TInputTextForm(QWidget* parent)
    : QInputDialog(parent)
{
    setInputMode(QInputDialog::TextInput);
}

std::optional<std::string> TInputTextForm::Ask(
    const std::string& caption, const std::string& prompt, const std::string& initial)
{
    setWindowTitle(CaptionText(caption));
    setLabelText(DisplayText(prompt));
    setTextValue(DisplayText(initial));
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    // Only an accepted dialog returns text, even when that text is empty.
    return ModelText(textValue());
}

} // namespace vesk
