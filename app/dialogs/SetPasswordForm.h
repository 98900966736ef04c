#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <optional>

class QLineEdit;

// The "Assign Password" dialog: the password and its confirmation in two masked edits.
namespace vesk {

class TSetPasswordForm final : public QDialog {
public:
    explicit TSetPasswordForm(QWidget* parent);

    // Both edits start as shown; nothing on Cancel.
    std::optional<PasswordEntries> Ask(const PasswordEntries& shown);

private:
    QLineEdit* password_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
};

} // namespace vesk
