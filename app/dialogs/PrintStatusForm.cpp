/*
 * Shows a stay-on-top window with a title, a status line and an Abort button. Start clears the
 * abort flag, sets both texts and shows the window, and SetStatus then updates the status line.
 * The button only sets the flag, which callers read through Aborted().
 */
#include "app/dialogs/PrintStatusForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesk {

TPrintStatusForm::TPrintStatusForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Printing..."));
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("CTitle"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("CStatus"));
    auto* abort = new QPushButton(QStringLiteral("Abort"), this);
    abort->setObjectName(QStringLiteral("CAbort"));
    // The click only records the request; the window stays open and nothing is stopped here.
    connect(abort, &QPushButton::clicked, this, [this] { aborted_ = true; });
    layout->addWidget(title_);
    layout->addWidget(status_);
    layout->addWidget(abort, 0, Qt::AlignHCenter);
    setMinimumWidth(300);
}

void TPrintStatusForm::Start(const QString& title, const QString& status)
{
    // Cleared so an abort from an earlier run does not end this one.
    aborted_ = false;
    title_->setText(title);
    status_->setText(status);
    show();
    raise();
}

void TPrintStatusForm::SetStatus(const QString& status)
{
    status_->setText(status);
}

} // namespace vesk
