#pragma once

#include <QLineEdit>
#include <cstdint>
#include <limits>

// An edit field for a whole number: typing, deleting, cutting and pasting are refused unless the
// text stays empty, a lone sign or a whole number; the range applies when a value is set and when
// the field is left. The Up and Down keys step the number within the range, as a spin field does.
namespace vesk {

class TKIntegerEdit : public QLineEdit {
public:
    explicit TKIntegerEdit(QWidget* parent = nullptr);

    std::int32_t MinValue() const { return minValue_; }
    std::int32_t MaxValue() const { return maxValue_; }
    // A minimum above the maximum raises the maximum to it (and the reverse); the value is then
    // brought into the range.
    void SetMinValue(std::int32_t value);
    void SetMaxValue(std::int32_t value);

    // The number typed: 0 for an empty field or a lone sign.
    std::int32_t Value() const;
    // Brought into the range and shown in decimal.
    void SetValue(std::int32_t value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = std::numeric_limits<std::int32_t>::max();
};

} // namespace vesk
