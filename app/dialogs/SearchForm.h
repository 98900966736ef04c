#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The "Find" dialog: beside the main window, not modal, kept from its first showing to the end of
// the program. Its options are TFindOption bits; its buttons run the actions the window sets.
namespace vesk {

class TVConfiguration;

class TSearchForm : public QDialog {
public:
    using Action = std::function<void()>;

    // The histories are the settings' "Search" (and "Replace") lists: shown when the dialog
    // shows, added to when it hides.
    TSearchForm(TVConfiguration& settings, QWidget* parent);

    int Options() const;
    // Windows-1252.
    std::string SearchText() const;
    void SetFindNextAction(Action action) { findNext_ = std::move(action); }

protected:
    TSearchForm(TVConfiguration& settings, QWidget* parent, const char* caption, int helpContext);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // A push button of the button column, placed after the action buttons before it; it runs
    // the action, if one is set by the time it is clicked.
    QPushButton* AddActionButton(const char* name, const char* text, const Action& action);

    TVConfiguration& settings_;
    QGridLayout* fields_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QCheckBox* incTitles_ = nullptr;

private:
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* regex_ = nullptr;
    QRadioButton* selectedNote_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
    int actionButtons_ = 0;
    Action findNext_;
};

} // namespace vesk
