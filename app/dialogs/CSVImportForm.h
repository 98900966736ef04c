#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;

// The "CSV Import" option dialog: the header row, the field separator, the quote character, what
// to do with empty fields and the file's encoding.
namespace vesk {

class TCSVImportForm final : public QDialog {
public:
    explicit TCSVImportForm(QWidget* parent);

    // What it shows when OK is pressed; nothing when it is cancelled or closed.
    std::optional<CSVImportEntries> Ask(const CSVImportEntries& shown);

private:
    QCheckBox* header_ = nullptr;
    QCheckBox* titles_ = nullptr;
    // The buttons' ids are the characters they stand for.
    QButtonGroup* separators_ = nullptr;
    QButtonGroup* quotes_ = nullptr;
    QCheckBox* ignoreEmpty_ = nullptr;
    QComboBox* encoding_ = nullptr;
};

} // namespace vesk
