/*
 * Asks for a file's password in a reusable dialog: a plain-text label with the file name, a masked
 * edit of at most 40 characters, and OK, Cancel and Help. Each Ask replaces the name and empties
 * the edit, so a password typed at the last showing never appears again. The text is returned only
 * when the dialog is accepted.
 */
#include "app/dialogs/GetPasswordForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "core/Prompts.h"
#include "widgets/ModelText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vesk {

namespace {

constexpr int kPasswordMaxLength = 40;

} // namespace

TGetPasswordForm::TGetPasswordForm(QWidget* parent)
    : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    password_ = MaskedEdit(this, "CPassword", kPasswordMaxLength);
    fileName_ = new QLabel(this);
    fileName_->setObjectName(QStringLiteral("CFileName"));
    // Plain text shows characters such as '<' in a file name as they are, instead of reading them
    // as markup.
    fileName_->setTextFormat(Qt::PlainText);
    layout->addWidget(fileName_);
    layout->addWidget(new QLabel(QString::fromUtf8(kPasswordLabel), this));
    layout->addWidget(password_);
    layout->addWidget(OkCancelButtons(this, true, hcPassword));
    SetFixedCaption(*this, kPasswordCaption);
}

std::optional<std::string> TGetPasswordForm::Ask(const std::string& fileName)
{
    fileName_->setText(FromModelText(fileName));
    // Clearing here, not after reading, means a cancelled entry stays in the edit only until the
    // next Ask.
    password_->clear();
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    return password_->text().toStdString();
}

} // namespace vesk
