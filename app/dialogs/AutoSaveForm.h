#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <string>

class QDialogButtonBox;
class QLabel;
class QPushButton;

// The autosave question with Yes, No, "&Skip" and Help. Not a QMessageBox: every button of one
// closes it, and Help must not.
namespace vesk {

class TAutoSaveForm final : public QDialog {
public:
    explicit TAutoSaveForm(QWidget* parent);

    // Escape and closing the window answer No.
    AutoSaveAnswer Ask(const std::string& text, const std::string& caption);

private:
    QLabel* text_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QPushButton* skip_ = nullptr;
    AutoSaveAnswer answer_ = AutoSaveAnswer::No;
};

} // namespace vesk
