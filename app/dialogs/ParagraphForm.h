#pragma once

#include "richtext/RichFormat.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The "Paragraph Attributes" dialog: alignment, bullets, the three indents, the spacing and the
// tab stops of a paragraph, lengths in the default measurement unit. It edits a paragraph format and hands
// the edited copy back, so the editor and the print settings can both use it.
namespace vesk {

class TKMeasureEdit;

class TParagraphForm final : public QDialog {
public:
    // Offered in this order; a justified paragraph shows none of them and stays justified unless
    // one is chosen.
    static constexpr TextAlignment kAlignments[]
        = { TextAlignment::Left, TextAlignment::Right, TextAlignment::Centre };

    TParagraphForm(QWidget* parent, const ParaFormat& shown);

    // The shown format with the dialog's changes. Tab stops that do not all read as lengths
    // stay as they were.
    ParaFormat Format() const;

    // Nothing on Cancel.
    static std::optional<ParaFormat> Ask(QWidget* parent, const ParaFormat& shown);

private:
    ParaFormat shown_;
    QComboBox* alignment_ = nullptr;
    QCheckBox* bullets_ = nullptr;
    TKMeasureEdit* leftIndent_ = nullptr;
    TKMeasureEdit* rightIndent_ = nullptr;
    TKMeasureEdit* firstLineIndent_ = nullptr;
    TKMeasureEdit* spaceBefore_ = nullptr;
    TKMeasureEdit* spaceAfter_ = nullptr;
    QLineEdit* tabStops_ = nullptr;
};

} // namespace vesk
