#pragma once

#include <QDialog>

class QLineEdit;
class QTextEdit;

// The "Summary Information" dialog of a document: the five texts the user may edit on the
// "Summary" page, the statistics on the "Statistics" page.
namespace vesk {

class TSummaryInformation;

class TSummaryInfoForm final : public QDialog {
public:
    static constexpr int kMaxLineLength = 255;
    static constexpr int kMaxCommentsLength = 32767;

    TSummaryInfoForm(QWidget* parent, const TSummaryInformation& info);

    // The five texts back into the summary through its setters, so only a real change marks it
    // modified.
    void Store(TSummaryInformation& info) const;

    // Shows the dialog for the summary and stores the texts on OK; true for OK.
    static bool EditSummaryInfo(QWidget* parent, TSummaryInformation& info);

private:
    QLineEdit* title_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QLineEdit* author_ = nullptr;
    QLineEdit* keywords_ = nullptr;
    QTextEdit* comments_ = nullptr;
};

} // namespace vesk
