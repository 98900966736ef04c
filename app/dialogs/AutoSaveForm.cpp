/*
 * Builds a question box with an icon, a text label and Yes, No, Skip and Help buttons, and reports
 * which answer was clicked. The constructor lays out the widgets once, and the form is reused. For
 * each showing, Ask sets the caption and text, resets the answer to No and runs the dialog
 * modally. The click handler records Yes or Skip before closing. No, Escape and the window's close
 * button never reach those two branches, so they leave the No that Ask set.
 */
#include "app/dialogs/AutoSaveForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "widgets/ModelText.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vesk {

TAutoSaveForm::TAutoSaveForm(QWidget* parent)
    : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // The icon takes the style's message-box icon size, so it matches the standard message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize));
    row->addWidget(icon, 0, Qt::AlignTop);
    text_ = new QLabel(this);
    row->addWidget(text_, 1);
    layout->addLayout(row);
    buttons_
        = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help, this);
    // RejectRole only places Skip among the rejecting buttons; the answer it gives is set in the
    // click handler.
    skip_ = buttons_->addButton(tr("&Skip"), QDialogButtonBox::RejectRole);
    skip_->setObjectName(QStringLiteral("CSkip"));
    buttons_->button(QDialogButtonBox::Yes)->setDefault(true);
    layout->addWidget(buttons_);
    // SetFixedSize makes the window follow the layout's size hint, so it fits each new text given
    // to Ask.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectHelp(buttons_, hcAutoSave);
    // A click on Help matches none of the branches, so the dialog stays open; ConnectHelp shows
    // the help.
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* clicked) {
        if (clicked == buttons_->button(QDialogButtonBox::Yes)) {
            answer_ = AutoSaveAnswer::Yes;
            accept();
        } else if (clicked == skip_) {
            answer_ = AutoSaveAnswer::Skip;
            reject();
        } else if (clicked == buttons_->button(QDialogButtonBox::No)) {
            reject();
        }
    });
}

AutoSaveAnswer TAutoSaveForm::Ask(const std::string& text, const std::string& caption)
{
    setWindowTitle(CaptionText(caption));
    text_->setText(DisplayText(text));
    // The form is kept between calls, so without this reset an Escape would return the previous
    // Yes or Skip.
    answer_ = AutoSaveAnswer::No;
    ExecAfresh(*this);
    return answer_;
}

} // namespace vesk
