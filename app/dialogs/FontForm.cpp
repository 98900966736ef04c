/*
 * Shows a font dialog: Qt's font chooser embedded as a plain child widget, with a colour button
 * and a swatch that Qt's chooser lacks. The constructor keeps a copy of the shown format and its
 * colour. Format copies that saved format and overwrites it with the chooser's font and the picked
 * colour, so fields this dialog does not edit pass through unchanged. Ask builds a new dialog for
 * each call and returns a format only on OK.
 */
#include "app/dialogs/FontForm.h"

#include "app/dialogs/DialogControls.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vesk {

namespace {

QFont ChooserFont(const CharFormat& format)
{
    QFont font(QString::fromStdString(format.face));
    // halfPoints counts half points, so 24 becomes 12.0 points.
    font.setPointSizeF(format.halfPoints / 2.0);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    font.setStrikeOut(format.strikeOut);
    return font;
}

} // namespace

TFontForm::TFontForm(QWidget* parent, const CharFormat& shown)
    : QDialog(parent)
    , shown_(shown)
    , colour_(shown.colour)
{
    setWindowTitle(QStringLiteral("Font"));
    auto* layout = new QVBoxLayout(this);

    // Qt's chooser as a part of this dialog: no buttons and no window of its own.
    chooser_ = new QFontDialog(this);
    chooser_->setObjectName(QStringLiteral("CFontChooser"));
    chooser_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // The Qt::Widget flag makes the chooser draw inside this dialog instead of opening its own
    // window.
    chooser_->setWindowFlags(Qt::Widget);
    chooser_->setCurrentFont(ChooserFont(shown));
    layout->addWidget(chooser_);

    auto* colourRow = new QHBoxLayout;
    auto* colourButton = new QPushButton(tr("&Colour..."), this);
    colourButton->setObjectName(QStringLiteral("CColour"));
    connect(colourButton, &QPushButton::clicked, this, &TFontForm::ChooseColour);
    swatch_ = new QLabel(this);
    swatch_->setObjectName(QStringLiteral("CColourSample"));
    swatch_->setMinimumWidth(48);
    swatch_->setAutoFillBackground(true);
    colourRow->addWidget(colourButton);
    colourRow->addWidget(swatch_);
    colourRow->addStretch();
    layout->addLayout(colourRow);
    // SetColour paints the swatch, so it must come after swatch_ is created.
    SetColour(colour_);

    layout->addWidget(OkCancelButtons(this, false, 0));
}

CharFormat TFontForm::Format() const
{
    const QFont font = chooser_->currentFont();
    CharFormat format = shown_;
    format.face = font.family().toStdString();
    // Rounds back to half points: 10.5 points gives 21, and 10.3 points gives 20.6, which rounds
    // to 21.
    format.halfPoints = static_cast<int>(std::lround(font.pointSizeF() * 2));
    format.bold = font.bold();
    format.italic = font.italic();
    format.underline = font.underline();
    format.strikeOut = font.strikeOut();
    format.colour = colour_;
    return format;
}

void TFontForm::SetColour(const TextColour& colour)
{
    colour_ = colour;
    QPalette palette = swatch_->palette();
    // An automatic colour is drawn in the palette's text colour and labelled "Automatic"; a fixed
    // colour has no label.
    palette.setColor(QPalette::Window,
        colour.automatic ? palette.color(QPalette::Text) : QColor(colour.red, colour.green, colour.blue));
    swatch_->setPalette(palette);
    swatch_->setText(colour.automatic ? tr("Automatic") : QString());
}

void TFontForm::ChooseColour()
{
    // The colour picker starts from the current colour, using the text colour when it is
    // automatic.
    const QColor initial = colour_.automatic ? palette().color(QPalette::Text)
                                             : QColor(colour_.red, colour_.green, colour_.blue);
    const QColor chosen = QColorDialog::getColor(initial, this, tr("Colour"));
    // getColor returns an invalid colour on Cancel, so the colour is left as it was. Qt's channels
    // run from 0 to 255, so the uint8 casts are exact.
    if (chosen.isValid())
        SetColour(TextColour::Rgb(static_cast<std::uint8_t>(chosen.red()),
            static_cast<std::uint8_t>(chosen.green()), static_cast<std::uint8_t>(chosen.blue())));
}

std::optional<CharFormat> TFontForm::Ask(QWidget* parent, const CharFormat& shown)
{
    TFontForm dialog(parent, shown);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Format();
}

} // namespace vesk
