#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The "Text Export" option dialog: the note separator, where lines are wrapped, and the file's
// encoding and line ends.
namespace vesk {

class TTextExportForm final : public QDialog {
public:
    explicit TTextExportForm(QWidget* parent);

    // What it shows when OK is pressed, the column only while Wrap Text is ticked, else the one
    // shown at the start; nothing when it is cancelled or closed.
    std::optional<TextExportEntries> Ask(const TextExportEntries& shown);

private:
    QLineEdit* separator_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QSpinBox* column_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QComboBox* lineEnds_ = nullptr;
};

} // namespace vesk
