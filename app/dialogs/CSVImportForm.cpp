/*
 * Shows the CSV import options and returns the ones chosen: two check boxes, a separator group and
 * a quote group of radio buttons, an empty-fields check box and an encoding list. Each radio
 * button's id in its QButtonGroup is the character code of the enum value it stands for. This lets
 * Choose and Chosen convert between the enum and the checked button with casts alone. Ask fills
 * every control from the given entries before each showing, so nothing carries over from the last
 * one. It returns a value only when the dialog is accepted.
 */
#include "app/dialogs/CSVImportForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vesk {

namespace {

constexpr const char* kHasHeaderRowLabel = "Has &Header Row";
constexpr const char* kIncludeFieldTitlesLabel = "Include &Field Titles";
constexpr const char* kQuoteCharLabel = "&Quote Character";
constexpr const char* kIgnoreEmptyFieldsLabel = "Ignore &Empty Fields";

// The items of the two radio groups, in the dialog's order.
struct RadioItem {
    const char* label;
    char value;
};
constexpr RadioItem kSeparatorItems[] = {
    { ", (comma)", static_cast<char>(CSVFieldSeparator::Comma) },
    { "; (semicolon)", static_cast<char>(CSVFieldSeparator::Semicolon) },
    { ": (colon)", static_cast<char>(CSVFieldSeparator::Colon) },
    { "TAB", static_cast<char>(CSVFieldSeparator::Tab) },
};
constexpr RadioItem kQuoteItems[] = {
    { "\" (double quote)", static_cast<char>(CSVQuoteChar::Double) },
    { "' (single quote)", static_cast<char>(CSVQuoteChar::Single) },
};

// Widening through unsigned char keeps ids non-negative, so a char stored as -20 gives 236.
// QButtonGroup reads an id of -1 as "assign one", and checkedId uses -1 for "none checked".
int ButtonId(char value)
{
    return static_cast<unsigned char>(value);
}

// Builds a titled box with one radio button per item, stacked in item order. The new group is
// handed back through the reference parameter. The trailing stretch keeps the buttons at the top
// when the neighbouring box is taller.
template <std::size_t N>
QGroupBox* RadioGroup(
    QWidget* parent, const char* name, const char* caption, const RadioItem (&items)[N], QButtonGroup*& group)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    // The group is a child of the box, so it is deleted along with it.
    group = new QButtonGroup(box);
    for (const RadioItem& item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item.label), box);
        group->addButton(button, ButtonId(item.value));
        layout->addWidget(button);
    }
    layout->addStretch();
    return box;
}

// A value no button stands for leaves the first button chosen.
void Choose(QButtonGroup* group, char value)
{
    // The lookup gives null when no button has that id. Both item tables here are non-empty, so
    // first() has a button to return.
    QAbstractButton* button = group->button(ButtonId(value));
    (button ? button : group->buttons().first())->setChecked(true);
}

char Chosen(const QButtonGroup* group)
{
    // Choose always checks a button, and an exclusive group keeps one checked, so this is a real
    // button id. Narrowing it back to char recovers the value that made it.
    return static_cast<char>(group->checkedId());
}

} // namespace

TCSVImportForm::TCSVImportForm(QWidget* parent)
    : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    header_ = CheckBox(this, "CHasHeaderRow", kHasHeaderRowLabel);
    titles_ = CheckBox(this, "CIncludeFieldTitles", kIncludeFieldTitlesLabel);
    auto* groups = new QHBoxLayout;
    groups->addWidget(
        RadioGroup(this, "CFieldSeparator", kFieldSeparatorLabel, kSeparatorItems, separators_));
    groups->addWidget(RadioGroup(this, "CQuoteChar", kQuoteCharLabel, kQuoteItems, quotes_));
    ignoreEmpty_ = CheckBox(this, "CIgnoreEmptyFields", kIgnoreEmptyFieldsLabel);
    encoding_ = EncodingChoice(this, true);
    auto* encodingLabel = new QLabel(QString::fromUtf8(kEncodingLabel), this);
    encodingLabel->setBuddy(encoding_);
    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(encoding_, 1);
    layout->addWidget(header_);
    layout->addWidget(titles_);
    layout->addLayout(groups);
    layout->addWidget(ignoreEmpty_);
    layout->addLayout(encodingRow);
    layout->addWidget(OkCancelButtons(this, true, hcCSVImport));
    // SetFixedCaption works on the dialog's layout, so it must follow the QVBoxLayout installed at
    // the top.
    SetFixedCaption(*this, kCSVImportCaption);
}

std::optional<CSVImportEntries> TCSVImportForm::Ask(const CSVImportEntries& shown)
{
    header_->setChecked(shown.hasHeaderRow);
    titles_->setChecked(shown.includeFieldTitles);
    Choose(separators_, static_cast<char>(shown.fieldSeparator));
    Choose(quotes_, static_cast<char>(shown.quoteChar));
    ignoreEmpty_->setChecked(shown.ignoreEmptyFields);
    // An encoding the list does not offer leaves its first item chosen.
    ChooseItem(encoding_, static_cast<int>(shown.encoding));
    if (ExecAfresh(*this) != QDialog::Accepted)
        return std::nullopt;
    // Every field of the new entries is then taken from a control; nothing is copied from the
    // shown entries.
    CSVImportEntries chosen;
    chosen.hasHeaderRow = header_->isChecked();
    chosen.includeFieldTitles = titles_->isChecked();
    chosen.fieldSeparator = static_cast<CSVFieldSeparator>(Chosen(separators_));
    chosen.quoteChar = static_cast<CSVQuoteChar>(Chosen(quotes_));
    chosen.ignoreEmptyFields = ignoreEmpty_->isChecked();
    chosen.encoding = static_cast<TTextEncoding>(ChosenItem(encoding_));
    return chosen;
}

} // namespace vesk
