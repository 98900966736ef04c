#pragma once

#include <QLineEdit>
#include <cstdint>

// An edit field for a length: it shows the length in the default measurement unit ("1.00 in",
// "2.5 cm") and takes whatever the user types in any unit the measurement parser knows. Its text
// is kept in lower case, so unit words typed in capitals still match the unit symbols.
namespace vesk {

class TKMeasureEdit : public QLineEdit {
public:
    explicit TKMeasureEdit(QWidget* parent = nullptr);

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 14400;

    // Twips. Reading takes what the user typed, when anything; text that is not a measurement
    // leaves the last value. The range is not enforced here.
    std::int32_t Value();
    // Shows the length and forgets what was typed.
    void SetValue(std::int32_t twips);

private:
    std::int32_t value_ = 0;
};

} // namespace vesk
