#pragma once

#include "richtext/RichFormat.h"

#include <QDialog>
#include <optional>

class QFontDialog;
class QLabel;

// The "Font" dialog of the editor: Qt's font chooser (face, style, size, underline and
// strike-out) with the text colour beside it, which Qt's chooser lacks.
namespace vesk {

class TFontForm final : public QDialog {
public:
    TFontForm(QWidget* parent, const CharFormat& shown);

    // Face, size, styles and colour as chosen; the other fields as shown.
    CharFormat Format() const;
    void SetColour(const TextColour& colour);

    // Nothing on Cancel.
    static std::optional<CharFormat> Ask(QWidget* parent, const CharFormat& shown);

private:
    void ChooseColour();

    CharFormat shown_;
    TextColour colour_;
    QFontDialog* chooser_ = nullptr;
    QLabel* swatch_ = nullptr;
};

} // namespace vesk
