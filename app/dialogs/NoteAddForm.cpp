/*
 * Runs the "Note Add" dialog: a title field limited to the model's title length and a child check
 * box, with OK refused while the title is blank.
 */
#include "app/dialogs/NoteAddForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "app/dialogs/MessageBoxes.h"
#include "core/VeskData.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace vesk {

namespace {

constexpr const char* kNoteAddChildLabel = "&Child Note";

// Trimmed as the model trims titles: every character up to the blank counts as blank.
bool IsBlank(const QString& text)
{
    // An empty text also counts as blank, since all_of holds on an empty range.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

} // namespace

TNoteAddForm::TNoteAddForm(QWidget* parent)
    : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromUtf8(kNoteAddLabel), this);
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("CTitle"));
    // Each Windows-1252 character is one byte of the title.
    title_->setMaxLength(static_cast<int>(MaxTitleLength));
    label->setBuddy(title_);
    child_ = CheckBox(this, "CChild", kNoteAddChildLabel);
    layout->addWidget(label);
    layout->addWidget(title_);
    layout->addWidget(child_);
    layout->addWidget(OkCancelButtons(this, true, hcNoteAdd));
    SetFixedCaption(*this, kNoteAddCaption);
    setMinimumWidth(320);
}

std::optional<NoteAddEntries> TNoteAddForm::Ask(const NoteAddEntries& shown)
{
    title_->setText(DisplayText(shown.title));
    title_->selectAll();
    child_->setChecked(shown.child);
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    // The title is passed on untrimmed, converted to model text; only the blank check trims.
    return NoteAddEntries { ModelText(title_->text()), child_->isChecked() };
}

// Overriding accept() makes the check apply to every way of accepting, the OK button and Enter
// alike, before the dialog closes.
void TNoteAddForm::accept()
{
    if (IsBlank(title_->text())) {
        ShowMessage(this, MessageKind::Plain, "Empty note titles are not permitted", "");
        title_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace vesk
