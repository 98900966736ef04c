#pragma once

#include "print/PrintOptions.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QSpinBox;

// The "Print" dialog: what to print (the scope and the parts), the page range, the copies, the
// printer's own setup, and printing to a PDF file, the only choice when the desktop knows no
// printer.
namespace vesk {

class TPrintForm final : public QDialog {
public:
    // Setup... and printing to a file change the printer given.
    TPrintForm(QPrinter& printer, const QString& pdfFileName, QWidget* parent);

    // The scope, parts, pages and copies chosen; nothing on Cancel. The note and selection are
    // the caller's.
    std::optional<TPrintOptions> Ask();

    void accept() override;

private:
    void enablePages();

    QPrinter& printer_;
    QButtonGroup* scope_ = nullptr;
    QGroupBox* pages_ = nullptr;
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QButtonGroup* parts_ = nullptr;
    QCheckBox* toFile_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};

} // namespace vesk
