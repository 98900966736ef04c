/*
 * Extends the Find dialog with a second history box for the replacement text and two more action
 * buttons. It reuses the base's field grid, pattern box and action-button column. In the show and
 * hide events it handles the settings' ReplaceHistory and then lets the base handle SearchHistory.
 */
#include "app/dialogs/ReplaceForm.h"

#include "app/dialogs/HelpContext.h"
#include "app/dialogs/HistoryBox.h"
#include "config/VConfig.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>

namespace vesk {

TReplaceForm::TReplaceForm(TVConfiguration& settings, QWidget* parent)
    : TSearchForm(settings, parent, "Replace", hcReplace)
{
    // Replacing works on note text only.
    incTitles_->setChecked(false);
    // Unchecked before hiding, so Options() never carries foIncludeTitles here.
    incTitles_->setEnabled(false);
    incTitles_->hide();

    replaceText_ = HistoryBox(this, "CReplaceText");
    auto* label = new QLabel(QStringLiteral("Re&place with:"), this);
    label->setBuddy(replaceText_);
    fields_->addWidget(label, 1, 0);
    // Row 1 of the base's grid, below the pattern in row 0.
    fields_->addWidget(replaceText_, 1, 1);
    // Tab moves from the pattern straight to the replacement text.
    setTabOrder(pattern_, replaceText_);

    // After Find Next, in this order.
    AddActionButton("CReplace", "&Replace", replace_);
    // The buttons hold references to replace_ and replaceAll_, so an action set later through
    // SetReplaceAction or SetReplaceAllAction is the one a click runs.
    AddActionButton("CReplaceAll", "Replace &All", replaceAll_);
}

std::string TReplaceForm::ReplaceText() const
{
    return ModelText(replaceText_->currentText());
}

void TReplaceForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ShowHistory(*replaceText_, settings_.ReplaceHistory);
    // The base call handles the search history and then QDialog.
    TSearchForm::showEvent(event);
}

void TReplaceForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        KeepInHistory(settings_, settings_.ReplaceHistory, *replaceText_);
    TSearchForm::hideEvent(event);
}

} // namespace vesk
