#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;

// The "Assign Password" dialog: the password and its confirmation in two masked edits, and the
// choice of the strong protection.
namespace vesk {

class TSetPasswordForm final : public QDialog {
public:
    explicit TSetPasswordForm(QWidget* parent);

    // The edits and the choice start as shown; nothing on Cancel.
    std::optional<PasswordEntries> Ask(const PasswordEntries& shown);

private:
    QLineEdit* password_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    QCheckBox* strong_ = nullptr;
};

} // namespace vesk
