#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QRadioButton;

// The "Query" dialog: the words to look for in every note, and whether any or all must be there.
// Modal; its options are TQueryOption bits.
namespace vesk {

class TVConfiguration;

class TQueryForm final : public QDialog {
public:
    // The list of words is the settings' "Search" history: shown when the dialog shows, added to
    // when it hides.
    TQueryForm(TVConfiguration& settings, QWidget* parent);

    int Options() const;
    // Windows-1252.
    std::string SearchText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TVConfiguration& settings_;
    QComboBox* pattern_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* incTitles_ = nullptr;
    QRadioButton* anyWord_ = nullptr;
};

} // namespace vesk
