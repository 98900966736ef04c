/*
 * Builds the modal Query dialog: a history combo box for the words, three check boxes, and an
 * any/all radio pair. Options() folds the checked states into qo bits, and SearchText() converts
 * the typed text with ModelText; the caller reads both after the dialog closes. The show and hide
 * events tie the combo box to the settings' SearchHistory, which the Find dialog also uses.
 */
#include "app/dialogs/QueryForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "app/dialogs/HistoryBox.h"
#include "config/VConfig.h"
#include "search/KVeskQuery.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vesk {

TQueryForm::TQueryForm(TVConfiguration& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    auto* layout = new QVBoxLayout(this);
    auto* patternRow = new QHBoxLayout;
    layout->addLayout(patternRow);
    pattern_ = HistoryBox(this, "CPattern");
    auto* patternLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    // The buddy lets the label's mnemonic move the focus to the combo box.
    patternLabel->setBuddy(pattern_);
    patternRow->addWidget(patternLabel);
    patternRow->addWidget(pattern_, 1);

    auto* options = new QHBoxLayout;
    layout->addLayout(options);
    auto* boxes = new QVBoxLayout;
    options->addLayout(boxes);
    caseSensitive_ = CheckBox(this, "CCaseSensitive", "Match &case");
    caseSensitive_->setToolTip(QStringLiteral("Should 'ABC' match 'abc'?"));
    wholeWord_ = CheckBox(this, "CWholeWord", "Match &whole word only");
    incTitles_ = CheckBox(this, "CIncTitles", "Include &Titles");
    // Titles are searched by default.
    incTitles_->setChecked(true);
    for (QCheckBox* box : { caseSensitive_, wholeWord_, incTitles_ })
        boxes->addWidget(box);

    auto* queryType = new QGroupBox(QStringLiteral("Query Type"), this);
    queryType->setObjectName(QStringLiteral("CQueryType"));
    auto* typeLayout = new QVBoxLayout(queryType);
    anyWord_ = new QRadioButton(QStringLiteral("Match &Any Word"), queryType);
    anyWord_->setObjectName(QStringLiteral("CAnyWord"));
    auto* allWords = new QRadioButton(QStringLiteral("Match A&ll Words"), queryType);
    allWords->setObjectName(QStringLiteral("CAllWords"));
    // "All words" is the default. Only anyWord_ is kept as a member, because one bit covers the
    // pair: no qoAnyWord means all words.
    allWords->setChecked(true);
    typeLayout->addWidget(anyWord_);
    typeLayout->addWidget(allWords);
    options->addWidget(queryType);

    QDialogButtonBox* buttons = OkCancelButtons(this, true, hcQuery);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled and is enabled only while the text is not empty; a text of spaces still
    // enables it.
    ok->setEnabled(false);
    connect(pattern_, &QComboBox::editTextChanged, ok,
        [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    layout->addWidget(buttons);
    SetFixedCaption(*this, "Query");
}

int TQueryForm::Options() const
{
    int options = 0;
    if (caseSensitive_->isChecked())
        options |= qoMatchCase;
    if (wholeWord_->isChecked())
        options |= qoWholeWord;
    if (incTitles_->isChecked())
        options |= qoIncludeTitles;
    // Match All Words adds no bit.
    if (anyWord_->isChecked())
        options |= qoAnyWord;
    return options;
}

std::string TQueryForm::SearchText() const
{
    // Whatever the edit line holds, typed or picked from the history.
    return ModelText(pattern_->currentText());
}

void TQueryForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ShowHistory(*pattern_, settings_.SearchHistory);
    QDialog::showEvent(event);
}

void TQueryForm::hideEvent(QHideEvent* event)
{
    // Not when the window system hides the dialog with its minimised owner.
    if (!event->spontaneous())
        KeepInHistory(settings_, settings_.SearchHistory, *pattern_);
    QDialog::hideEvent(event);
}

} // namespace vesk
