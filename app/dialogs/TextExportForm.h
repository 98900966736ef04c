#pragma once

#include "core/Prompts.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// The "Text Export" option dialog: the note separator and where lines are wrapped.
namespace vesk {

class TTextExportForm final : public QDialog {
public:
    explicit TTextExportForm(QWidget* parent);

    // OK and Help but no Cancel: however the dialog is closed, what it shows then is handed back;
    // the column only while Wrap Text is ticked, else the one shown at the start.
    TextExportEntries Ask(const TextExportEntries& shown);

private:
    QLineEdit* separator_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QSpinBox* column_ = nullptr;
};

} // namespace vesk
