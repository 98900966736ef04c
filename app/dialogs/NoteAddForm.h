#pragma once

#include "core/Prompts.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;

// The "Note Add" dialog: the new note's title and whether it is a child of the selected note.
namespace vesk {

class TNoteAddForm final : public QDialog {
public:
    explicit TNoteAddForm(QWidget* parent);

    // Starts as shown, the title selected. OK refuses a title that is empty once trimmed with the
    // message "Empty note titles are not permitted" and stays open, so the model never receives
    // such a title from this dialog. Nothing on Cancel.
    std::optional<NoteAddEntries> Ask(const NoteAddEntries& shown);

    void accept() override;

private:
    QLineEdit* title_ = nullptr;
    QCheckBox* child_ = nullptr;
};

} // namespace vesk
