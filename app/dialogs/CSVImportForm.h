#pragma once

#include "core/Prompts.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// The "CSV Import" option dialog: the header row, the field separator, the quote character and
// what to do with empty fields.
namespace vesk {

class TCSVImportForm final : public QDialog {
public:
    explicit TCSVImportForm(QWidget* parent);

    // OK and Help but no Cancel: however the dialog is closed, what it shows then is handed back.
    CSVImportEntries Ask(const CSVImportEntries& shown);

private:
    QCheckBox* header_ = nullptr;
    QCheckBox* titles_ = nullptr;
    // The buttons' ids are the characters they stand for.
    QButtonGroup* separators_ = nullptr;
    QButtonGroup* quotes_ = nullptr;
    QCheckBox* ignoreEmpty_ = nullptr;
};

} // namespace vesk
