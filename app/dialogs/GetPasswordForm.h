#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

// The "Password Required" dialog: the name of the file, and one masked edit, emptied each time
// the dialog is shown.
namespace vesk {

class TGetPasswordForm final : public QDialog {
public:
    explicit TGetPasswordForm(QWidget* parent);

    // The password typed for the file (its name Windows-1252, as the answer); nothing on Cancel.
    std::optional<std::string> Ask(const std::string& fileName);

private:
    QLabel* fileName_ = nullptr;
    QLineEdit* password_ = nullptr;
};

} // namespace vesk
