#include "app/dialogs/SetPasswordForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "widgets/ModelText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

namespace vesk {

namespace {

constexpr const char* kAssignConfirmLabel = "&Confirm:";
constexpr int kAssignPasswordMaxLength = 20;

} // namespace

TSetPasswordForm::TSetPasswordForm(QWidget* parent)
    : QDialog(parent)
{
    auto* form = new QFormLayout(this);
    password_ = MaskedEdit(this, "CPassword1", kAssignPasswordMaxLength);
    confirmation_ = MaskedEdit(this, "CPassword2", kAssignPasswordMaxLength);
    form->addRow(QString::fromUtf8(kAssignPasswordLabel), password_);
    form->addRow(QString::fromUtf8(kAssignConfirmLabel), confirmation_);
    form->addRow(OkCancelButtons(this, false, 0));
    SetHelpContext(this, hcPassword);
    SetFixedCaption(*this, kAssignPasswordCaption);
}

std::optional<PasswordEntries> TSetPasswordForm::Ask(const PasswordEntries& shown)
{
    // A present password may be longer than this dialog takes (the other password dialog takes
    // 40): it is shown whole, so that OK without typing keeps it instead of cutting it short.
    const int longest = static_cast<int>(std::max(shown.password.size(), shown.confirmation.size()));
    const int maxLength = std::max(kAssignPasswordMaxLength, longest);
    password_->setMaxLength(maxLength);
    confirmation_->setMaxLength(maxLength);
    password_->setText(DisplayText(shown.password));
    confirmation_->setText(DisplayText(shown.confirmation));
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    return PasswordEntries { ModelText(password_->text()), ModelText(confirmation_->text()) };
}

} // namespace vesk
