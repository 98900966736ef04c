#include "widgets/KIntegerEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

namespace vesk {

namespace {

// What the field may hold while the user edits it; an edit that would leave anything else is
// refused by the line edit, whether typed, deleted, cut or pasted.
class TIntegerText : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
            return Intermediate;
        // Digits and signs only: toInt would let blanks around the number pass.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
            return Invalid;
        bool number = false;
        text.toInt(&number);
        return number ? Acceptable : Invalid;
    }
};

} // namespace

TKIntegerEdit::TKIntegerEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new TIntegerText(this));
    SetValue(0);
}

void TKIntegerEdit::SetMinValue(std::int32_t value)
{
    minValue_ = value;
    maxValue_ = std::max(maxValue_, value);
    SetValue(Value());
}

void TKIntegerEdit::SetMaxValue(std::int32_t value)
{
    maxValue_ = value;
    minValue_ = std::min(minValue_, value);
    SetValue(Value());
}

std::int32_t TKIntegerEdit::Value() const
{
    return text().toInt();
}

void TKIntegerEdit::SetValue(std::int32_t value)
{
    setText(QString::number(std::clamp(value, minValue_, maxValue_)));
}

void TKIntegerEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const std::int32_t value = std::clamp(Value(), minValue_, maxValue_);
        if (event->key() == Qt::Key_Up)
            SetValue(value == maxValue_ ? value : value + 1);
        else
            SetValue(value == minValue_ ? value : value - 1);
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Paste) && QApplication::clipboard()->text().isEmpty()) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TKIntegerEdit::focusOutEvent(QFocusEvent* event)
{
    SetValue(Value());
    QLineEdit::focusOutEvent(event);
}

} // namespace vesk
