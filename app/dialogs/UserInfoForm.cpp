/*
 * Asks the user for a full name, initials and organisation, starting from given values. The
 * constructor fills three edits, converting the model's text for display, and Entries converts
 * them back with ModelText. Ask builds the dialog on the stack, runs it modally and returns the
 * entries only when it is accepted.
 */
#include "app/dialogs/UserInfoForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "widgets/ModelText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vesk {

namespace {

// This helper sets no length cap; only the initials get one, set by the caller.
QLineEdit* Edit(QWidget* parent, const char* name, const std::string& text)
{
    auto* edit = new QLineEdit(DisplayText(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TUserInfoForm::TUserInfoForm(QWidget* parent, const UserInfo& shown)
    : QDialog(parent)
{
    setWindowTitle(tr("User Information"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Please identify yourself to the application"), this));

    name_ = Edit(this, "CName", shown.name);
    initials_ = Edit(this, "CInitials", shown.initials);
    // Initials are held to kInitialsMaxLength (6) characters; a longer stored value is truncated
    // when shown.
    initials_->setMaxLength(kInitialsMaxLength);
    organisation_ = Edit(this, "COrganisation", shown.organisation);
    // The form has no parent here: addLayout below makes it a child of the dialog's layout, and it
    // is deleted along with it.
    auto* form = new QFormLayout;
    form->addRow(tr("Your Full Name:"), name_);
    form->addRow(tr("Your Initials:"), initials_);
    form->addRow(tr("Your Organisation:"), organisation_);
    layout->addLayout(form);

    layout->addWidget(OkCancelButtons(this, true, hcUserInformation));
    setMinimumWidth(360);
}

UserInfo TUserInfoForm::Entries() const
{
    return { ModelText(name_->text()), ModelText(initials_->text()), ModelText(organisation_->text()) };
}

std::optional<UserInfo> TUserInfoForm::Ask(QWidget* parent, const UserInfo& shown)
{
    // The dialog is destroyed on return, so Entries must be read before that.
    TUserInfoForm dialog(parent, shown);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Entries();
}

} // namespace vesk
