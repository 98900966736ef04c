#pragma once

#include "core/VeskData.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;

// The "Note Properties" dialog: a note's title and time stamps, its five flags and the sort order
// of its children.
namespace vesk {

struct NotePropertyChoice {
    // Bit n is TNoteFlag n: marked, no print, no search, locked, highlight.
    std::uint8_t flags = 0;
    TNoteSortOrder sortOrder = soNone;
};

class TNotePropertyForm final : public QDialog {
public:
    // The sort order box shows shownOrder and can be changed only when sortEnabled; a disabled
    // box hands shownOrder back.
    TNotePropertyForm(QWidget* parent, const TNote& note, bool sortEnabled, TNoteSortOrder shownOrder);

    NotePropertyChoice Choice() const;

    // Nothing on Cancel.
    static std::optional<NotePropertyChoice> Ask(
        QWidget* parent, const TNote& note, bool sortEnabled, TNoteSortOrder shownOrder);

private:
    TNoteSortOrder shownOrder_;
    QComboBox* sortOrder_ = nullptr;
    QCheckBox* flagBoxes_[5] = {};
};

} // namespace vesk
