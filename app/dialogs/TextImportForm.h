#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The "Text Import" option dialog: the note separator, how paragraphs are filled and the
// file's encoding.
namespace vesk {

class TTextImportForm final : public QDialog {
public:
    explicit TTextImportForm(QWidget* parent);

    // What it shows when OK is pressed; nothing when it is cancelled or closed.
    std::optional<TextImportEntries> Ask(const TextImportEntries& shown);

private:
    QLineEdit* separator_ = nullptr;
    QCheckBox* fill_ = nullptr;
    QCheckBox* indent_ = nullptr;
    QComboBox* encoding_ = nullptr;
};

} // namespace vesk
