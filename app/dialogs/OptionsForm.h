#pragma once

#include "core/VFont.h"

#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The "Options" dialog of Tools Options: five pages over the settings, the main window's display
// and the current document's base and tree fonts. OK copies everything back in one step and sets
// the settings' Modified, even when nothing changed; Cancel changes nothing.
namespace vesk {

class TVConfiguration;
class TVeskDocument;

inline constexpr int hcOptions = 160;

// What the dialog shows of the main window besides the settings.
struct TOptionsDisplay {
    bool MainToolbar = true;
    bool FormatToolbar = true;
    // The splitter's orientation 1: a horizontal bar, panes one above the other.
    bool HorizontalSplit = false;

    friend bool operator==(const TOptionsDisplay&, const TOptionsDisplay&) = default;
};

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    // Without a document the Fonts page is disabled.
    TOptionsForm(TVConfiguration& config, const TOptionsDisplay& display, TVeskDocument* document,
        QWidget* parent = nullptr);

    // The fonts the Fonts page shows; "Change..." sets them through the font dialog.
    const TVFont& BaseFont() const noexcept { return baseFont_; }
    const TVFont& TreeFont() const noexcept { return treeFont_; }
    void SetBaseFont(const TVFont& font);
    void SetTreeFont(const TVFont& font);

    // The date and time pictures the lists offer, in list order.
    const std::vector<std::string>& DatePictures() const noexcept { return datePictures_; }
    const std::vector<std::string>& TimePictures() const noexcept { return timePictures_; }

    // OK: stores the controls, then tells the window what to apply.
    void accept() override;

signals:
    // After OK, with the settings stored: the window shows its toolbars and splitter as given
    // and its status bar and tool tips as the settings now say.
    void displayChanged(const TOptionsDisplay& display);
    // After OK, for a font that changed; the document holds it already and is modified.
    void textFontChanged(const TVFont& font);
    void treeFontChanged(const TVFont& font);
    void helpRequested(int context);

private:
    QWidget* CreateDisplayPage(const TOptionsDisplay& display);
    QWidget* CreateFilePage();
    QWidget* CreatePrintingPage();
    QWidget* CreateDateTimePage();
    QWidget* CreateFontsPage();
    void ChangeFont(TVFont& font);
    void ShowFonts();

    TVConfiguration& config_;
    TVeskDocument* document_;
    TVFont baseFont_;
    TVFont treeFont_;
    std::vector<std::string> datePictures_;
    std::vector<std::string> timePictures_;

    QCheckBox* mainToolbar_ = nullptr;
    QCheckBox* formatToolbar_ = nullptr;
    QCheckBox* tooltips_ = nullptr;
    QCheckBox* statusBar_ = nullptr;
    QCheckBox* horizontalSplit_ = nullptr;
    QCheckBox* backups_ = nullptr;
    QCheckBox* autosave_ = nullptr;
    QSpinBox* autosaveInterval_ = nullptr;
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
    QButtonGroup* timestamp_ = nullptr;
    QComboBox* dateFormat_ = nullptr;
    QComboBox* timeFormat_ = nullptr;
    QLineEdit* timestampSuffix_ = nullptr;
    QLabel* baseFontLabel_ = nullptr;
    QLabel* treeFontLabel_ = nullptr;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::TOptionsDisplay)
Q_DECLARE_METATYPE(vesk::TVFont)
