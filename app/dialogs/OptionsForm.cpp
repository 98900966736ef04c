/*
 * Builds the tabbed Options dialog over a TVConfiguration, the main window's display state and,
 * when a document is given, that document's two fonts. The constructor copies the fonts and loads
 * the date and time picture lists before it builds the five pages, because the Date/Time and Fonts
 * pages read them. Edits stay in the controls and in the form's own font copies until accept.
 * accept writes them into config_ and the document, calls QDialog::accept, and then emits
 * displayChanged plus one signal per changed font. Cancel goes through the inherited reject, so
 * config_ and the document keep their values.
 */
#include "app/dialogs/OptionsForm.h"

#include "app/dialogs/HelpContext.h"

#include "config/FontChoice.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "util/DateFormat.h"
#include "widgets/ModelText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vesk {

namespace {

// These bound the interval spin box. Its range is set before setValue, so a stored interval
// outside 1 to 30 is shown clamped, and OK writes the clamped value back.
constexpr int kMinAutosaveInterval = 1;
constexpr int kMaxAutosaveInterval = 30;
// This is the suffix edit's maxLength. QLineEdit truncates a longer stored suffix when the limit
// is set, so OK stores the truncated text.
constexpr int kTimestampSuffixLength = 12;

// Sets the object name and returns the same pointer with its own type, so a control can be
// created, named and assigned in one expression.
template <class Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Fills the list with each picture shown on the sample and selects the one the setting holds,
// or the first when no picture matches.
void FillPictures(
    QComboBox* list, const std::vector<std::string>& pictures, const std::string& current, TDateTime sample)
{
    // Item i shows pictures[i] applied to the sample, so a list index identifies a picture;
    // PictureAt relies on this match.
    for (const std::string& picture : pictures)
        list->addItem(FromModelText(FormatDateTime(picture, sample)));
    const auto found = std::find(pictures.begin(), pictures.end(), current);
    // With three pictures and a setting equal to the third, index 2 is selected; a setting absent
    // from the list selects index 0.
    list->setCurrentIndex(found == pictures.end() ? 0 : static_cast<int>(found - pictures.begin()));
}

// Maps a list index back to its picture. An index of -1 (no selection) or one past the end keeps
// the current setting instead of indexing out of range.
std::string PictureAt(const std::vector<std::string>& pictures, int index, const std::string& kept)
{
    return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(index)]
                                                                   : kept;
}

} // namespace

TOptionsForm::TOptionsForm(
    TVConfiguration& config, const TOptionsDisplay& display, TVeskDocument* document, QWidget* parent)
    : QDialog(parent)
    , config_(config)
    , document_(document)
{
    setWindowTitle(QStringLiteral("Options"));
    // Without a document the fonts stay default-constructed; the Fonts page is disabled and accept
    // ignores them.
    if (document_) {
        baseFont_ = document_->TextFont();
        treeFont_ = document_->TreeFont();
    }
    // Filled before the pages are built, because CreateDateTimePage reads both lists.
    FillDateFormats(datePictures_);
    FillTimeFormats(timePictures_);

    auto* pages = Named(new QTabWidget(this), "CPages");
    // Every page's tab in sight: the dialog widens to hold them rather than hiding the last ones
    // behind scroll arrows.
    pages->setUsesScrollButtons(false);
    pages->addTab(CreateDisplayPage(display), QStringLiteral("Display"));
    pages->addTab(CreateFilePage(), QStringLiteral("File"));
    pages->addTab(CreatePrintingPage(), QStringLiteral("Printing"));
    pages->addTab(CreateDateTimePage(), QStringLiteral("Date/Time"));
    pages->addTab(CreateFontsPage(), QStringLiteral("Fonts"));

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    // Because accept is overridden, OK runs TOptionsForm::accept, which stores the values before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOptionsForm::reject);
    // The Help button does not show help itself; it emits helpRequested with hcOptions for the
    // window to handle.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { emit helpRequested(hcOptions); });
    SetHelpContext(this, hcOptions);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
}

// The toolbars and split come from display and are only reported back through displayChanged.
// Tooltips and the status bar come from config_ and are written back to it on OK.
QWidget* TOptionsForm::CreateDisplayPage(const TOptionsDisplay& display)
{
    auto* page = new QWidget;
    auto* toolbars = new QGroupBox(QStringLiteral("Toolbars"), page);
    mainToolbar_ = Named(new QCheckBox(QStringLiteral("&Main"), toolbars), "CMainToolbar");
    formatToolbar_ = Named(new QCheckBox(QStringLiteral("&Formatting"), toolbars), "CFormatToolbar");
    auto* toolbarLayout = new QVBoxLayout(toolbars);
    toolbarLayout->addWidget(mainToolbar_);
    toolbarLayout->addWidget(formatToolbar_);
    tooltips_ = Named(new QCheckBox(QStringLiteral("&Tooltips"), page), "CTooltips");
    statusBar_ = Named(new QCheckBox(QStringLiteral("&Status Bar"), page), "CStatusBar");
    horizontalSplit_ = Named(new QCheckBox(QStringLiteral("&Horizontal Split"), page), "CHorizontalSplit");

    mainToolbar_->setChecked(display.MainToolbar);
    formatToolbar_->setChecked(display.FormatToolbar);
    tooltips_->setChecked(config_.Tooltips);
    statusBar_->setChecked(config_.Statusbar);
    horizontalSplit_->setChecked(display.HorizontalSplit);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(toolbars);
    layout->addWidget(tooltips_);
    layout->addWidget(statusBar_);
    layout->addWidget(horizontalSplit_);
    layout->addStretch();
    return page;
}

QWidget* TOptionsForm::CreateFilePage()
{
    auto* page = new QWidget;
    backups_ = Named(new QCheckBox(QStringLiteral("Make &Backups"), page), "CBackups");
    auto* group = new QGroupBox(QStringLiteral("Autosave"), page);
    autosave_ = Named(new QCheckBox(QStringLiteral("&Autosave"), group), "CAutosave");
    autosaveInterval_ = Named(new QSpinBox(group), "CAutosaveInterval");
    autosaveInterval_->setRange(kMinAutosaveInterval, kMaxAutosaveInterval);
    auto* groupLayout = new QFormLayout(group);
    groupLayout->addRow(autosave_);
    groupLayout->addRow(QStringLiteral("Save &Interval"), autosaveInterval_);

    // Starting values are read from config_ only after the controls exist, so the spin box already
    // has its range when setValue runs.
    backups_->setChecked(config_.Backups);
    autosave_->setChecked(config_.AutosaveOn);
    autosaveInterval_->setValue(config_.AutosaveInterval);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(backups_);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TOptionsForm::CreatePrintingPage()
{
    auto* page = new QWidget;
    // Settings text is converted to QString here, and ModelText converts it back in accept.
    header_ = Named(new QLineEdit(FromModelText(config_.Header), page), "CHeader");
    footer_ = Named(new QLineEdit(FromModelText(config_.Footer), page), "CFooter");
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("&Header"), header_);
    layout->addRow(QStringLiteral("&Footer"), footer_);
    return page;
}

QWidget* TOptionsForm::CreateDateTimePage()
{
    auto* page = new QWidget;
    auto* group = Named(new QGroupBox(QStringLiteral("Date && Time"), page), "CTimestamp");
    auto* groupLayout = new QVBoxLayout(group);
    // A QButtonGroup is not a widget, so it is parented to the dialog. Button ids 0, 1 and 2 are
    // the stored Timestamp values.
    timestamp_ = new QButtonGroup(this);
    const char* items[] = { "Date", "Time", "Date+Time" };
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QLatin1String(items[i]), group);
        timestamp_->addButton(item, i);
        groupLayout->addWidget(item);
    }
    // A number no item stands for selects the default, date and time.
    const int timestamp = config_.Timestamp >= 0 && config_.Timestamp <= 2 ? config_.Timestamp : 2;
    // A stored 5 checks id 2. One button is checked from the start and the exclusive group keeps
    // exactly one checked, so accept reads 0, 1 or 2.
    timestamp_->button(timestamp)->setChecked(true);

    dateFormat_ = Named(new QComboBox(page), "CDateFormat");
    timeFormat_ = Named(new QComboBox(page), "CTimeFormat");
    // Each item shows its picture applied to a fixed sample date or time, so the lists show what a
    // format looks like rather than its code.
    FillPictures(dateFormat_, datePictures_, config_.DateFormat, EncodeDate(1999, 6, 1));
    FillPictures(timeFormat_, timePictures_, config_.TimeFormat, EncodeTime(16, 9, 0, 0));
    timestampSuffix_ = Named(new QLineEdit(FromModelText(config_.TimestampSuffix), page), "CTimestampSuffix");
    timestampSuffix_->setMaxLength(kTimestampSuffixLength);

    auto* layout = new QFormLayout(page);
    layout->addRow(group);
    layout->addRow(QStringLiteral("Date Format:"), dateFormat_);
    layout->addRow(QStringLiteral("Time Format:"), timeFormat_);
    layout->addRow(QStringLiteral("Timestamp &Suffix:"), timestampSuffix_);
    return page;
}

QWidget* TOptionsForm::CreateFontsPage()
{
    auto* page = new QWidget;
    // With no document every control on the page is disabled, so the fonts cannot change.
    page->setEnabled(document_ != nullptr);
    auto* layout = new QVBoxLayout(page);
    // The clicked lambda captures font by reference. That reference is baseFont_ or treeFont_,
    // members that live as long as the form. The button's name adds "Change", so "CBaseFont" gives
    // "CBaseFontChange".
    const auto addGroup = [&](const char* title, const char* name, QLabel*& label, TVFont& font) {
        auto* group = new QGroupBox(QLatin1String(title), page);
        label = Named(new QLabel(group), name);
        auto* change = Named(
            new QPushButton(QStringLiteral("Change..."), group), (std::string(name) + "Change").c_str());
        connect(change, &QPushButton::clicked, this, [this, &font] { ChangeFont(font); });
        auto* groupLayout = new QHBoxLayout(group);
        groupLayout->addWidget(label, 1);
        groupLayout->addWidget(change);
        layout->addWidget(group);
    };
    addGroup("Base Font", "CBaseFont", baseFontLabel_, baseFont_);
    addGroup("Tree Font", "CTreeFont", treeFontLabel_, treeFont_);
    layout->addStretch();
    // Runs after both groups exist, because ShowFonts writes to both labels.
    ShowFonts();
    return page;
}

// Lets a caller set the shown font from outside; the label is refreshed at once.
void TOptionsForm::SetBaseFont(const TVFont& font)
{
    baseFont_ = font;
    ShowFonts();
}

void TOptionsForm::SetTreeFont(const TVFont& font)
{
    treeFont_ = font;
    ShowFonts();
}

// Edits the member in place through ChooseFont and refreshes the labels only when ChooseFont
// returns true.
void TOptionsForm::ChangeFont(TVFont& font)
{
    if (ChooseFont(this, font))
        ShowFonts();
}

void TOptionsForm::ShowFonts()
{
    baseFontLabel_->setText(FromModelText(FontDescription(baseFont_)));
    treeFontLabel_->setText(FromModelText(FontDescription(treeFont_)));
}

// Writes every settings control into config_, then applies changed fonts to the document, and only
// after that closes the dialog and emits the signals.
void TOptionsForm::accept()
{
    config_.Tooltips = tooltips_->isChecked();
    config_.Statusbar = statusBar_->isChecked();
    config_.Backups = backups_->isChecked();
    config_.AutosaveOn = autosave_->isChecked();
    config_.AutosaveInterval = autosaveInterval_->value();
    config_.Header = ModelText(header_->text());
    config_.Footer = ModelText(footer_->text());
    // Always 0, 1 or 2, because one radio button stays checked.
    config_.Timestamp = timestamp_->checkedId();
    config_.DateFormat = PictureAt(datePictures_, dateFormat_->currentIndex(), config_.DateFormat);
    config_.TimeFormat = PictureAt(timePictures_, timeFormat_->currentIndex(), config_.TimeFormat);
    config_.TimestampSuffix = ModelText(timestampSuffix_->text());
    config_.Modified = true;

    // With no document both flags are false, so the document is never touched and no font signal
    // is emitted.
    const bool baseChanged = document_ && !(baseFont_ == document_->TextFont());
    const bool treeChanged = document_ && !(treeFont_ == document_->TreeFont());
    if (baseChanged)
        document_->TextFont() = baseFont_;
    if (treeChanged)
        document_->TreeFont() = treeFont_;
    // The document is marked modified once, only if at least one of its fonts changed.
    if (baseChanged || treeChanged)
        document_->SetModified(true);

    // The signals go out only after config_ and the document hold the new values and
    // QDialog::accept has set the result to Accepted.
    QDialog::accept();
    emit displayChanged(
        { mainToolbar_->isChecked(), formatToolbar_->isChecked(), horizontalSplit_->isChecked() });
    if (baseChanged)
        emit textFontChanged(baseFont_);
    if (treeChanged)
        emit treeFontChanged(treeFont_);
}

} // namespace vesk
