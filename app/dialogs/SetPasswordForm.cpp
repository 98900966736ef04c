/*
 * Builds the dialog that takes a new password twice and the choice of strong encryption, then runs
 * it with given starting entries. The constructor lays out the two masked edits, the check box, an
 * explanatory label and the OK, Cancel and Help buttons once. Ask refills those widgets on every
 * showing and reads them back only when the dialog is accepted, so entries left over from an
 * earlier cancelled showing never leak into the result.
 */
#include "app/dialogs/SetPasswordForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace vesk {

namespace {

constexpr const char* kAssignConfirmLabel = "&Confirm:";
// The usual length cap of both edits; Ask raises it for one showing when a present entry is
// longer.
constexpr int kAssignPasswordMaxLength = 20;
constexpr const char* kStrongLabel = "Strong encryption (not readable by Vesk+ 2.0)";
constexpr const char* kCompatibleWeakness
    = "Without it, others can test guesses quickly, break the cipher and read the summary.";

} // namespace

TSetPasswordForm::TSetPasswordForm(QWidget* parent)
    : QDialog(parent)
{
    auto* form = new QFormLayout(this);
    password_ = MaskedEdit(this, "CPassword1", kAssignPasswordMaxLength);
    confirmation_ = MaskedEdit(this, "CPassword2", kAssignPasswordMaxLength);
    form->addRow(QString::fromUtf8(kAssignPasswordLabel), password_);
    form->addRow(QString::fromUtf8(kAssignConfirmLabel), confirmation_);
    strong_ = CheckBox(this, "CStrong", kStrongLabel);
    form->addRow(strong_);
    auto* weakness = new QLabel(QString::fromUtf8(kCompatibleWeakness), this);
    weakness->setObjectName(QStringLiteral("CCompatibleWeakness"));
    form->addRow(weakness);
    form->addRow(OkCancelButtons(this, true, hcPassword));
    SetFixedCaption(*this, kAssignPasswordCaption);
}

std::optional<PasswordEntries> TSetPasswordForm::Ask(const PasswordEntries& shown)
{
    // A present password may be longer than this dialog takes (the other password dialog takes
    // 40): it is shown whole, so that OK without typing keeps it instead of cutting it short.
    const QString password = QString::fromStdString(shown.password);
    const QString confirmation = QString::fromStdString(shown.confirmation);
    // Example: a 25-character present password with an empty confirmation gives max(20, 25, 0) =
    // 25 for both edits. A later call with shorter entries sets the cap back to 20.
    const int maxLength = std::max({ kAssignPasswordMaxLength, static_cast<int>(password.size()),
        static_cast<int>(confirmation.size()) });
    // The caps are set before the texts so that the previous showing's lower cap cannot cut the
    // new text.
    password_->setMaxLength(maxLength);
    confirmation_->setMaxLength(maxLength);
    password_->setText(password);
    confirmation_->setText(confirmation);
    strong_->setChecked(shown.strong);
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    return PasswordEntries { password_->text().toStdString(), confirmation_->text().toStdString(),
        strong_->isChecked() };
}

} // namespace vesk
