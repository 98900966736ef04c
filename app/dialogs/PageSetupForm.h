#pragma once

#include "core/VFont.h"
#include "print/PageSetup.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;

// The "Page Setup" dialog: a document's margins, columns, orientation, header and footer
// distances, title options, indents and print fonts, on the pages "Layout", "Options" and
// "Fonts". Lengths show and are typed in the settings' measurement unit.
namespace vesk {

class TKIntegerEdit;
class TKMeasureEdit;

inline constexpr int hcPageSetup = 170;

class TPageSetupForm : public QDialog {
public:
    TPageSetupForm(const TPageSetup& setup, const TVFont& titleFont, const TVFont& headerFooterFont,
        QWidget* parent = nullptr);

    // What the controls hold; a number typed beyond its field's range is brought into it.
    TPageSetup Setup() const;
    const TVFont& TitleFont() const { return titleFont_; }
    const TVFont& HeaderFooterFont() const { return headerFooterFont_; }

private:
    QWidget* CreateLayoutPage(const TPageSetup& setup);
    QWidget* CreateOptionsPage(const TPageSetup& setup);
    QWidget* CreateFontsPage();
    TKMeasureEdit* Length(const char* name, std::int32_t value, std::int32_t maxValue);
    void ShowFonts();

    TVFont titleFont_;
    TVFont headerFooterFont_;
    TKIntegerEdit* columns_ = nullptr;
    TKMeasureEdit* gutter_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
    TKMeasureEdit* margins_[4] = {};
    TKMeasureEdit* headerOffset_ = nullptr;
    TKMeasureEdit* footerOffset_ = nullptr;
    QCheckBox* longTitles_ = nullptr;
    QCheckBox* oneNotePerPage_ = nullptr;
    TKMeasureEdit* titleIndent_ = nullptr;
    TKMeasureEdit* textIndent_ = nullptr;
    QLabel* titleFontLabel_ = nullptr;
    QLabel* headerFooterFontLabel_ = nullptr;
};

} // namespace vesk
