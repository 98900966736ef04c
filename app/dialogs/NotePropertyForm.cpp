/*
 * Builds a modal dialog that shows a note's title and its created and modified stamps read-only,
 * lets the user tick the note's five flags and pick a sort order, and hands those choices back
 * without touching the note. Ask constructs the form, runs it with exec and, only on acceptance,
 * reads the controls through Choice. The constructor stores the sort order combo and the five
 * check boxes in members, and Choice reads nothing else, so it depends on the constructor having
 * filled them.
 */
#include "app/dialogs/NotePropertyForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "util/DateFormat.h"
#include "util/Exceptions.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace vesk {

namespace {

// In the order of TNoteSortOrder.
constexpr const char* kSortOrderItems[]
    = { "None", "String", "String (Reverse)", "Numeric", "Numeric (Reverse)" };

// In the order of TNoteFlag.
struct FlagBox {
    // name becomes the check box's object name; text is its caption, where & marks the mnemonic
    // letter.
    const char* name;
    const char* text;
};
// Entry n labels flag n: the constructor and Choice both cast the loop index straight to
// TNoteFlag.
constexpr FlagBox kFlagBoxes[] = {
    { "CMarked", "&Marked" },
    { "CNoPrint", "Do Not &Print" },
    { "CNoSearch", "Do Not &Search" },
    { "CLocked", "&Locked" },
    { "CHighlight", "&Highlight" },
};

// Formats the stamp with the "ddddd t" picture and converts it for display; on EConvertError it
// returns an empty string, so the label shows blank.
QString StampText(TDateTime stamp)
{
    // A stamp damaged in the file cannot be shown, but must not keep the user from the note's
    // other properties.
    try {
        return DisplayText(FormatDateTime("ddddd t", stamp));
    } catch (const EConvertError&) {
        return {};
    }
}

// The label is parented to parent, so Qt deletes it along with the dialog.
QLabel* StampLabel(QWidget* parent, const char* name, TDateTime stamp)
{
    auto* label = new QLabel(StampText(stamp), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TNotePropertyForm::TNotePropertyForm(
    QWidget* parent, const TNote& note, bool sortEnabled, TNoteSortOrder shownOrder)
    : QDialog(parent)
    , shownOrder_(shownOrder)
{
    setWindowTitle(tr("Note Properties"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    auto* title = new QLineEdit(DisplayText(note.Title()), this);
    title->setObjectName(QStringLiteral("CTitle"));
    title->setReadOnly(true);
    // Gives the read-only field the Button colour as its Base, so it does not look like an
    // editable field.
    QPalette palette = title->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    title->setPalette(palette);
    // Puts the cursor at the start so a title longer than the field shows its beginning.
    title->setCursorPosition(0);
    form->addRow(tr("Title:"), title);
    form->addRow(tr("Created At:"), StampLabel(this, "CCreated", note.Created()));
    form->addRow(tr("Last Modified:"), StampLabel(this, "CModified", note.Modified()));

    sortOrder_ = new QComboBox(this);
    sortOrder_->setObjectName(QStringLiteral("CSortOrder"));
    for (const char* item : kSortOrderItems)
        sortOrder_->addItem(QString::fromUtf8(item));
    // Item i of kSortOrderItems is TNoteSortOrder i. A value of 5 or more has no item and falls
    // back to index 0, "None".
    const int shownIndex = static_cast<int>(shownOrder);
    sortOrder_->setCurrentIndex(shownIndex < sortOrder_->count() ? shownIndex : 0);
    // Choice checks this enabled state: while the box is disabled it returns shownOrder unchanged,
    // even when the box fell back to "None".
    sortOrder_->setEnabled(sortEnabled);
    form->addRow(tr("Sort &Order"), sortOrder_);
    layout->addLayout(form);

    auto* options = new QGroupBox(tr("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    // 5 is the length of kFlagBoxes and flagBoxes_.
    for (int bit = 0; bit < 5; ++bit) {
        auto* box = new QCheckBox(QString::fromUtf8(kFlagBoxes[bit].text), options);
        box->setObjectName(QString::fromLatin1(kFlagBoxes[bit].name));
        box->setChecked(note.HasFlag(static_cast<TNoteFlag>(bit)));
        optionsLayout->addWidget(box);
        // Kept so that Choice can read the box after exec returns.
        flagBoxes_[bit] = box;
    }
    layout->addWidget(options);

    layout->addWidget(OkCancelButtons(this, true, hcNoteProperties));
    // With SetFixedSize the dialog keeps its size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

NotePropertyChoice TNotePropertyForm::Choice() const
{
    NotePropertyChoice choice;
    // ORs NoteFlagBit for each ticked box into a byte that starts at 0, so unticked flags leave
    // their bits clear and all boxes cleared yield 0.
    for (int bit = 0; bit < 5; ++bit)
        if (flagBoxes_[bit]->isChecked())
            choice.flags |= NoteFlagBit(static_cast<TNoteFlag>(bit));
    // The combo index maps back to TNoteSortOrder in the same order that was used to fill the
    // list.
    choice.sortOrder
        = sortOrder_->isEnabled() ? static_cast<TNoteSortOrder>(sortOrder_->currentIndex()) : shownOrder_;
    return choice;
}

// The dialog lives on the stack for the modal run. Cancel or closing the window gives nullopt;
// otherwise the controls are read before the dialog is destroyed.
std::optional<NotePropertyChoice> TNotePropertyForm::Ask(
    QWidget* parent, const TNote& note, bool sortEnabled, TNoteSortOrder shownOrder)
{
    TNotePropertyForm dialog(parent, note, sortEnabled, shownOrder);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

} // namespace vesk
