#pragma once

#include "core/Prompts.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The "Text Import" option dialog: the note separator and how paragraphs are filled.
namespace vesk {

class TTextImportForm final : public QDialog {
public:
    explicit TTextImportForm(QWidget* parent);

    // OK and Help but no Cancel: however the dialog is closed, what it shows then is handed back.
    TextImportEntries Ask(const TextImportEntries& shown);

private:
    QLineEdit* separator_ = nullptr;
    QCheckBox* fill_ = nullptr;
    QCheckBox* indent_ = nullptr;
};

} // namespace vesk
