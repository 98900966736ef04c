#pragma once

#include "util/SystemInfo.h"

#include <QDialog>

class QTreeWidget;

// "System Information": the facts of the program and the machine, the libraries the program needs,
// and Copy to take them all to the clipboard as text.
namespace vesk {

class TSysInfoForm final : public QDialog {
public:
    TSysInfoForm(QWidget* parent, TSystemReport report);

    QTreeWidget* Facts() const { return facts_; }
    QTreeWidget* Libraries() const { return libraries_; }

    // Copy's text onto the clipboard.
    void CopyReport() const;

private:
    TSystemReport report_;
    QTreeWidget* facts_ = nullptr;
    QTreeWidget* libraries_ = nullptr;
};

} // namespace vesk
