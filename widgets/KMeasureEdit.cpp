/*
 * Keeps the typed text in lower case and holds the last valid length in value_. Value parses the
 * text only when the user has changed it, and SetValue clears that flag again.
 */
#include "widgets/KMeasureEdit.h"

#include "util/Exceptions.h"
#include "util/MeasureUnit.h"
#include "widgets/ModelText.h"

namespace vesk {

TKMeasureEdit::TKMeasureEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString lower = text.toLower();
        // setText resets the caret and clears the modified flag, so both are put back afterwards.
        if (lower == text)
            return;
        const int caret = cursorPosition();
        setText(lower);
        setCursorPosition(caret);
        setModified(true);
    });
    SetValue(0);
}

std::int32_t TKMeasureEdit::Value()
{
    // When the field is unmodified, value_ already matches the text shown, so no parse is needed.
    if (isModified()) {
        try {
            value_ = ParseMeasurement(ModelText(text()));
        } catch (const Exception&) {
            // A malformed number keeps the value the field had.
        }
    }
    return value_;
}

void TKMeasureEdit::SetValue(std::int32_t twips)
{
    value_ = twips;
    setText(FromModelText(FormatMeasurement(twips)));
    setModified(false);
}

} // namespace vesk
