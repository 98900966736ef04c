#pragma once

#include "app/dialogs/SearchForm.h"

// The "Replace" dialog: the Find dialog without Include Titles, with the replacement text and
// the Replace and Replace All buttons. Not modal, kept like the Find dialog.
namespace vesk {

class TReplaceForm final : public TSearchForm {
public:
    TReplaceForm(TVConfiguration& settings, QWidget* parent);

    // Windows-1252.
    std::string ReplaceText() const;
    void SetReplaceAction(Action action) { replace_ = std::move(action); }
    void SetReplaceAllAction(Action action) { replaceAll_ = std::move(action); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QComboBox* replaceText_ = nullptr;
    Action replace_;
    Action replaceAll_;
};

} // namespace vesk
