#pragma once

#include <QDialog>

class QLabel;

// The "Printing..." window: what is printed, how far the run has come, and an Abort button that
// ends the run after the page being printed.
namespace vesk {

class TPrintStatusForm final : public QDialog {
public:
    explicit TPrintStatusForm(QWidget* parent);

    // Shows the window with a fresh abort request.
    void Start(const QString& title, const QString& status);
    void SetStatus(const QString& status);
    bool Aborted() const { return aborted_; }

private:
    QLabel* title_ = nullptr;
    QLabel* status_ = nullptr;
    bool aborted_ = false;
};

} // namespace vesk
