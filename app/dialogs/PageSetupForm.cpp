/*
 * Builds the tabbed Page Setup dialog from a TPageSetup and two print fonts, and reads the edited
 * values back. The constructor builds the Layout, Options and Fonts pages, and each page keeps its
 * edits in members. Setup reads those edits into a fresh TPageSetup, clamping every length and the
 * column count to their edits' ranges. TitleFont and HeaderFooterFont return the form's own font
 * copies, which the Change buttons edit in place. The form writes to no outside object; callers
 * read results back through Setup and the font getters.
 */
#include "app/dialogs/PageSetupForm.h"

#include "app/dialogs/DialogControls.h"
#include "config/FontChoice.h"
#include "print/KPrintout.h"
#include "widgets/KIntegerEdit.h"
#include "widgets/KMeasureEdit.h"
#include "widgets/ModelText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vesk {

namespace {

// This is the upper bound for gutter, margin and indent edits. Header and footer distances get
// kMaxBorderOffset, half of this value.
constexpr std::int32_t kMaxLength = 5760;
constexpr std::int32_t kMaxBorderOffset = 2880;

// Adds a titled group box to the page's layout and returns the group's form layout for the rows.
// The group gets its parent when the layout adds it.
QFormLayout* Group(QLayout* page, const char* title)
{
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* form = new QFormLayout(group);
    page->addWidget(group);
    return form;
}

// The buddy link makes the label's & mnemonic move focus to the field; for example, "&Gutter"
// focuses the gutter edit.
void AddRow(QFormLayout* form, const char* label, QWidget* field)
{
    auto* caption = new QLabel(QString::fromLatin1(label));
    caption->setBuddy(field);
    form->addRow(caption, field);
}

// Brings a typed value into the edit's own bounds. For example, 4000 in a header edit whose
// MaxValue is 2880 gives 2880.
std::int32_t ValueOf(TKMeasureEdit* edit)
{
    return std::clamp(edit->Value(), edit->MinValue, edit->MaxValue);
}

} // namespace

TPageSetupForm::TPageSetupForm(
    const TPageSetup& setup, const TVFont& titleFont, const TVFont& headerFooterFont, QWidget* parent)
    : QDialog(parent)
    , titleFont_(titleFont)
    , headerFooterFont_(headerFooterFont)
{
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("CPages"));
    pages->addTab(CreateLayoutPage(setup), QStringLiteral("Layout"));
    pages->addTab(CreateOptionsPage(setup), QStringLiteral("Options"));
    pages->addTab(CreateFontsPage(), QStringLiteral("Fonts"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(OkCancelButtons(this, true, hcPageSetup));
}

// Sets MaxValue before SetValue, so the edit has its bound when it takes the starting value;
// MinValue stays at the edit's own default.
TKMeasureEdit* TPageSetupForm::Length(const char* name, std::int32_t value, std::int32_t maxValue)
{
    auto* edit = new TKMeasureEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->MaxValue = maxValue;
    edit->SetValue(value);
    return edit;
}

QWidget* TPageSetupForm::CreateLayoutPage(const TPageSetup& setup)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    QFormLayout* columns = Group(layout, "Columns");
    columns_ = new TKIntegerEdit;
    columns_->setObjectName(QStringLiteral("CColumns"));
    // Two characters cap the typed text. The value range is 1 to kMaxColumns, and Setup clamps
    // into it again, so a typed 0 reads back as 1.
    columns_->setMaxLength(2);
    columns_->SetMaxValue(TKPrintout::kMaxColumns);
    columns_->SetMinValue(1);
    columns_->SetValue(setup.Columns);
    AddRow(columns, "&Number", columns_);
    gutter_ = Length("CGutter", setup.Gutter, kMaxLength);
    AddRow(columns, "&Gutter", gutter_);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    auto* choices = new QVBoxLayout(orientation);
    orientation_ = new QButtonGroup(this);
    // Ids 0 and 1 are Portrait and Landscape. Setup turns id 1 back into Landscape.
    int index = 0;
    for (const char* text : { "Portrait", "Landscape" }) {
        auto* button = new QRadioButton(QString::fromLatin1(text));
        choices->addWidget(button);
        orientation_->addButton(button, index++);
    }
    orientation_->button(setup.Landscape ? 1 : 0)->setChecked(true);
    layout->addWidget(orientation);

    QFormLayout* margins = Group(layout, "Margins");
    // This order (Left, Top, Right, Bottom) is kept by names, labels and margins_, and by the
    // initializer in Setup.
    const std::int32_t values[4] = { setup.Margins.Left, setup.Margins.Top, setup.Margins.Right, setup.Margins.Bottom };
    const char* names[4] = { "CLeft", "CTop", "CRight", "CBottom" };
    const char* labels[4] = { "&Left", "&Top", "&Right", "&Bottom" };
    for (int i = 0; i < 4; ++i) {
        margins_[i] = Length(names[i], values[i], kMaxLength);
        AddRow(margins, labels[i], margins_[i]);
    }

    QFormLayout* edges = Group(layout, "From Edge");
    headerOffset_ = Length("CHeader", setup.HeaderOffset, kMaxBorderOffset);
    AddRow(edges, "Header", headerOffset_);
    footerOffset_ = Length("CFooter", setup.FooterOffset, kMaxBorderOffset);
    AddRow(edges, "Footer", footerOffset_);
    return page;
}

QWidget* TPageSetupForm::CreateOptionsPage(const TPageSetup& setup)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    longTitles_ = CheckBox(page, "CLongTitles", "&Long Titles");
    longTitles_->setChecked(setup.LongTitles);
    layout->addWidget(longTitles_);
    oneNotePerPage_ = CheckBox(page, "COneNotePerPage", "&One Note Per Page");
    oneNotePerPage_->setChecked(setup.OneNotePerPage);
    layout->addWidget(oneNotePerPage_);
    QFormLayout* indents = Group(layout, "Note Indent");
    titleIndent_ = Length("CTitleIndent", setup.TitleIndent, kMaxLength);
    AddRow(indents, "Title", titleIndent_);
    textIndent_ = Length("CTextIndent", setup.TextIndent, kMaxLength);
    AddRow(indents, "Text", textIndent_);
    layout->addStretch();
    return page;
}

QWidget* TPageSetupForm::CreateFontsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const auto addGroup = [&](const char* title, const char* name, QLabel*& label, TVFont& font) {
        auto* group = new QGroupBox(QString::fromLatin1(title));
        auto* row = new QHBoxLayout(group);
        label = new QLabel;
        label->setObjectName(QString::fromLatin1(name));
        auto* change = new QPushButton(QStringLiteral("Change..."));
        // The lambda holds a reference to titleFont_ or headerFooterFont_, members that outlive
        // every button. The label is refreshed only when ChooseFont returns true.
        connect(change, &QPushButton::clicked, this, [this, &font] {
            if (ChooseFont(this, font))
                ShowFonts();
        });
        row->addWidget(label, 1);
        row->addWidget(change);
        layout->addWidget(group);
    };
    addGroup("Title Font", "CTitleFont", titleFontLabel_, titleFont_);
    addGroup("Header/Footer Font", "CHeaderFooterFont", headerFooterFontLabel_, headerFooterFont_);
    layout->addStretch();
    // Runs after both groups exist, because ShowFonts writes to both labels.
    ShowFonts();
    return page;
}

void TPageSetupForm::ShowFonts()
{
    titleFontLabel_->setText(FromModelText(FontDescription(titleFont_)));
    headerFooterFontLabel_->setText(FromModelText(FontDescription(headerFooterFont_)));
}

TPageSetup TPageSetupForm::Setup() const
{
    TPageSetup setup;
    // Clamps the column count into the edit's bounds. For example, a typed 0 becomes 1, and a
    // count above kMaxColumns becomes kMaxColumns.
    setup.Columns = std::clamp(columns_->Value(), columns_->MinValue(), columns_->MaxValue());
    setup.Gutter = ValueOf(gutter_);
    // Id 1 means Landscape. The group starts with one button checked and keeps one checked, so the
    // id is 0 or 1.
    setup.Landscape = orientation_->checkedId() >= 1;
    // The brace order must match the margins_ order set up in CreateLayoutPage: Left, Top, Right,
    // Bottom.
    setup.Margins = { ValueOf(margins_[0]), ValueOf(margins_[1]), ValueOf(margins_[2]), ValueOf(margins_[3]) };
    setup.HeaderOffset = ValueOf(headerOffset_);
    setup.FooterOffset = ValueOf(footerOffset_);
    setup.LongTitles = longTitles_->isChecked();
    setup.OneNotePerPage = oneNotePerPage_->isChecked();
    setup.TitleIndent = ValueOf(titleIndent_);
    setup.TextIndent = ValueOf(textIndent_);
    return setup;
}

} // namespace vesk
