/*
 * Builds the Paragraph Attributes dialog from a ParaFormat and reads an edited ParaFormat back.
 * The constructor fills an alignment list, five length edits, a tab stop line and a bullet box
 * from the shown format, and keeps a copy of that format. Format starts from the copy and
 * overwrites only what the controls hold, so fields without a control pass through unchanged. Ask
 * runs the form modally and returns the format only on acceptance.
 */
#include "app/dialogs/ParagraphForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "util/Exceptions.h"
#include "util/MeasureUnit.h"
#include "widgets/KMeasureEdit.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace vesk {

namespace {

// Item i stands for kAlignments[i]. The constructor and Format both index the two arrays with the
// same number.
constexpr const char* kAlignmentItems[] = { "Left", "Right", "Center" };

// Between tab stops in their edit: a length's text holds a blank of its own.
constexpr char kTabStopSeparator = ';';

// The edit is parented to the dialog and takes the value through SetValue.
TKMeasureEdit* LengthEdit(QWidget* parent, const char* name, std::int32_t twips)
{
    auto* edit = new TKMeasureEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetValue(twips);
    return edit;
}

// Formats each stop with FormatMeasurement and joins the results with the separator and a blank.
// Two stops give "A; B", and an empty list gives empty text.
QString TabStopsText(const std::vector<std::int32_t>& tabStops)
{
    QStringList items;
    for (const std::int32_t stop : tabStops)
        items << FromModelText(FormatMeasurement(stop));
    return items.join(QStringLiteral("%1 ").arg(QLatin1Char(kTabStopSeparator)));
}

} // namespace

TParagraphForm::TParagraphForm(QWidget* parent, const ParaFormat& shown)
    : QDialog(parent)
    , shown_(shown)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    alignment_ = new QComboBox(this);
    alignment_->setObjectName(QStringLiteral("CAlignment"));
    for (const char* item : kAlignmentItems)
        alignment_->addItem(QString::fromUtf8(item));
    // Starting at -1 leaves the box blank when the shown alignment is not in kAlignments; Format
    // then keeps the shown alignment.
    alignment_->setCurrentIndex(-1);
    // The loop does not stop at the first match, so the last matching entry is the one selected.
    for (int i = 0; i < static_cast<int>(std::size(kAlignments)); ++i)
        if (kAlignments[i] == shown.alignment)
            alignment_->setCurrentIndex(i);
    form->addRow(tr("&Alignment"), alignment_);

    leftIndent_ = LengthEdit(this, "CLeftIndent", shown.leftIndent);
    rightIndent_ = LengthEdit(this, "CRightIndent", shown.rightIndent);
    firstLineIndent_ = LengthEdit(this, "CFirstIndent", shown.firstLineIndent);
    spaceBefore_ = LengthEdit(this, "CSpaceBefore", shown.spaceBefore);
    spaceAfter_ = LengthEdit(this, "CSpaceAfter", shown.spaceAfter);
    form->addRow(tr("&Left indent"), leftIndent_);
    form->addRow(tr("&Right indent"), rightIndent_);
    form->addRow(tr("&First line"), firstLineIndent_);
    form->addRow(tr("Space &before"), spaceBefore_);
    form->addRow(tr("Space aft&er"), spaceAfter_);

    tabStops_ = new QLineEdit(TabStopsText(shown.tabStops), this);
    tabStops_->setObjectName(QStringLiteral("CTabStops"));
    form->addRow(tr("&Tab stops"), tabStops_);
    layout->addLayout(form);

    bullets_ = CheckBox(this, "CBullets", "&Bullets");
    bullets_->setChecked(shown.bullet);
    layout->addWidget(bullets_);

    layout->addWidget(OkCancelButtons(this, true, hcParagraphAttributes));
    SetFixedCaption(*this, "Paragraph Attributes");
}

ParaFormat TParagraphForm::Format() const
{
    // Starts from the shown format, so fields the dialog has no control for are returned as given.
    ParaFormat format = shown_;
    if (alignment_->currentIndex() >= 0)
        format.alignment = kAlignments[alignment_->currentIndex()];
    format.bullet = bullets_->isChecked();
    // Indents may be negative and are taken as typed.
    format.leftIndent = leftIndent_->Value();
    format.rightIndent = rightIndent_->Value();
    format.firstLineIndent = firstLineIndent_->Value();
    // Space cannot be negative.
    format.spaceBefore = std::max(0, spaceBefore_->Value());
    format.spaceAfter = std::max(0, spaceAfter_->Value());
    // isModified is set only by user edits, so untouched text is never reparsed and
    // shown_.tabStops comes back unchanged.
    if (tabStops_->isModified()) {
        try {
            // Stops are gathered in a separate ParaFormat and copied only after every item parses.
            // One bad item throws before the copy, so all previous stops stay, including ones that
            // parsed. Clearing the edit yields an empty list.
            ParaFormat tabs;
            // SkipEmptyParts and the trimmed check together drop empty items, such as those from a
            // trailing "; " or from two separators in a row.
            for (const QString& item :
                tabStops_->text().split(QLatin1Char(kTabStopSeparator), Qt::SkipEmptyParts))
                if (!item.trimmed().isEmpty())
                    tabs.addTabStop(ParseMeasurement(ModelText(item.trimmed().toLower())));
            format.tabStops = tabs.tabStops;
        } catch (const Exception&) {
            // As with a length edit, text that does not read keeps what was there.
        }
    }
    return format;
}

// Nothing on Cancel; otherwise the format is read before the stack dialog is destroyed.
std::optional<ParaFormat> TParagraphForm::Ask(QWidget* parent, const ParaFormat& shown)
{
    TParagraphForm dialog(parent, shown);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Format();
}

} // namespace vesk
