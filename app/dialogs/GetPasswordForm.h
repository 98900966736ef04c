#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

// The "Password Required" dialog: one masked edit, emptied each time the dialog is shown.
namespace vesk {

class TGetPasswordForm final : public QDialog {
public:
    explicit TGetPasswordForm(QWidget* parent);

    // The password typed, Windows-1252; nothing on Cancel.
    std::optional<std::string> Ask();

private:
    QLineEdit* password_ = nullptr;
};

} // namespace vesk
