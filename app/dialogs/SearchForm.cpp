/*
 * Builds the modeless Find dialog, which also serves as the base of the Replace dialog. The
 * pattern grid, check boxes and scope sit on the left and a column of buttons on the right. Action
 * buttons go at the top of that column in the order they are added, above Close and Help, and each
 * calls its stored Action when clicked. Options() folds the checked states into fo bits. The show
 * and hide events tie the pattern box to the settings' SearchHistory.
 */
#include "app/dialogs/SearchForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "app/dialogs/HistoryBox.h"
#include "config/VConfig.h"
#include "search/SearchEngine.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vesk {

namespace {

// The most characters the pattern's edit line accepts.
constexpr int kPatternMaxLength = 80;

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter stays with the default button whichever button had the focus last.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The plain Find dialog: delegates with its own caption and help context.
TSearchForm::TSearchForm(TVConfiguration& settings, QWidget* parent)
    : TSearchForm(settings, parent, "Find", hcFind)
{
}

TSearchForm::TSearchForm(TVConfiguration& settings, QWidget* parent, const char* caption, int helpContext)
    : QDialog(parent)
    , settings_(settings)
{
    setWindowTitle(QString::fromUtf8(caption));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);

    fields_ = new QGridLayout;
    left->addLayout(fields_);
    pattern_ = HistoryBox(this, "CPattern");
    pattern_->lineEdit()->setMaxLength(kPatternMaxLength);
    auto* patternLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    patternLabel->setBuddy(pattern_);
    fields_->addWidget(patternLabel, 0, 0);
    fields_->addWidget(pattern_, 0, 1);

    auto* options = new QHBoxLayout;
    left->addLayout(options);
    auto* boxes = new QVBoxLayout;
    options->addLayout(boxes);
    caseSensitive_ = CheckBox(this, "CCaseSensitive", "Match &case");
    caseSensitive_->setToolTip(QStringLiteral("Should 'ABC' match 'abc'?"));
    wholeWord_ = CheckBox(this, "CWholeWord", "Match &whole word only");
    regex_ = CheckBox(this, "CRegex", "Regular e&xpression");
    incTitles_ = CheckBox(this, "CIncTitles", "Include &Titles");
    incTitles_->setChecked(true);
    for (QCheckBox* box : { caseSensitive_, wholeWord_, regex_, incTitles_ })
        boxes->addWidget(box);

    auto* scope = new QGroupBox(QStringLiteral("Scope"), this);
    scope->setObjectName(QStringLiteral("CScope"));
    auto* scopeLayout = new QVBoxLayout(scope);
    auto* global = new QRadioButton(QStringLiteral("&Global"), scope);
    global->setObjectName(QStringLiteral("CScopeGlobal"));
    global->setChecked(true);
    selectedNote_ = new QRadioButton(QStringLiteral("&Selected note"), scope);
    selectedNote_->setObjectName(QStringLiteral("CScopeSelectedNote"));
    scopeLayout->addWidget(global);
    scopeLayout->addWidget(selectedNote_);
    options->addWidget(scope);
    // The stretch keeps the fields at the top when the button column is taller.
    left->addStretch();

    buttons_ = new QVBoxLayout;
    columns->addLayout(buttons_);
    // findNext_ is passed by reference, so an action set after construction is still the one
    // called.
    QPushButton* find = AddActionButton("CFind", "&Find Next", findNext_);
    // Enter triggers Find Next, since every other button has autoDefault off.
    find->setDefault(true);
    // Find Next starts disabled and is enabled only while the pattern is not empty.
    find->setEnabled(false);
    connect(pattern_, &QComboBox::editTextChanged, find,
        [find](const QString& text) { find->setEnabled(!text.isEmpty()); });
    QPushButton* close = Button(this, "CClose", "Close");
    // Close only hides the dialog; the hide still saves the pattern to the history.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons_->addWidget(close);
    QPushButton* help = Button(this, "CHelp", "&Help");
    // The Help button and the dialog's help context use the same id.
    connect(help, &QPushButton::clicked, this, [helpContext] { ShowHelpContext(helpContext); });
    SetHelpContext(this, helpContext);
    buttons_->addWidget(help);
    buttons_->addStretch();

    // Fixes the dialog at its layout's size hint; the row and buttons Replace adds are included
    // because they join the same layouts.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* TSearchForm::AddActionButton(const char* name, const char* text, const Action& action)
{
    QPushButton* button = Button(this, name, text);
    // Captures the Action by reference, so it must outlive the button; an empty Action makes the
    // click do nothing.
    connect(button, &QPushButton::clicked, this, [&action] {
        if (action)
            action();
    });
    // actionButtons_ counts the buttons inserted so far, so each lands after the earlier ones and
    // above Close: Find Next at 0, then Replace at 1 and Replace All at 2.
    buttons_->insertWidget(actionButtons_++, button);
    return button;
}

int TSearchForm::Options() const
{
    int options = 0;
    if (caseSensitive_->isChecked())
        options |= foMatchCase;
    if (wholeWord_->isChecked())
        options |= foWholeWord;
    if (regex_->isChecked())
        options |= foRegularExpression;
    // Global scope adds no bit.
    if (selectedNote_->isChecked())
        options |= foSelectedNote;
    if (incTitles_->isChecked())
        options |= foIncludeTitles;
    return options;
}

std::string TSearchForm::SearchText() const
{
    return ModelText(pattern_->currentText());
}

void TSearchForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ShowHistory(*pattern_, settings_.SearchHistory);
    QDialog::showEvent(event);
}

void TSearchForm::hideEvent(QHideEvent* event)
{
    // Not when the window system hides the dialog with its minimised owner.
    if (!event->spontaneous())
        KeepInHistory(settings_, settings_.SearchHistory, *pattern_);
    QDialog::hideEvent(event);
}

} // namespace vesk
