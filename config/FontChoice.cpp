/*
 * Converts between document fonts and Qt fonts and runs the font dialog. ToQFont and AssignQFont
 * map face, size and the four style flags each way, and AssignQFont clamps the size to 6 to 72
 * points. ChooseFont joins the two around a QFontDialog and writes into the TVFont only when the
 * dialog is accepted.
 */
#include "config/FontChoice.h"

#include "widgets/ModelText.h"

#include <QGuiApplication>
#include <QFontDialog>
#include <algorithm>

namespace vesk {

namespace {

constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 72;

} // namespace

std::string FontDescription(const TVFont& font)
{
    std::string text = font.Name + ", " + std::to_string(font.Size) + "pt";
    if (font.Has(fsBold))
        text += " Bold";
    if (font.Has(fsItalic))
        text += " Italic";
    if (font.Has(fsUnderline))
        text += " Underline";
    if (font.Has(fsStrikeOut))
        text += " Strikeout";
    return text;
}

QFont ToQFont(const TVFont& font)
{
    QFont result(FromModelText(font.Name));
    // A size of 0 or less is not set, so the QFont keeps its default point size.
    if (font.Size > 0)
        result.setPointSize(font.Size);
    result.setBold(font.Has(fsBold));
    result.setItalic(font.Has(fsItalic));
    result.setUnderline(font.Has(fsUnderline));
    result.setStrikeOut(font.Has(fsStrikeOut));
    return result;
}

void ShowWindowsInterfaceFontsAsDesktopFont()
{
    // The application's font is the one the desktop's theme gives its programs.
    const QString desktop = QGuiApplication::font().family();
    for (const char* windowsFont : { "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "System" })
        QFont::insertSubstitution(QString::fromLatin1(windowsFont), desktop);
}

void AssignQFont(TVFont& font, const QFont& chosen)
{
    font.Name = ModelText(chosen.family());
    // QFont::pointSize is -1 for a font sized in pixels, which the clamp turns into 6; a choice of
    // 100 becomes 72.
    font.Size = std::clamp(chosen.pointSize(), kMinFontSize, kMaxFontSize);
    // Starts from no styles, so a style the chosen font lacks is cleared from the TVFont.
    TFontStyles style = 0;
    if (chosen.bold())
        style |= fsBold;
    if (chosen.italic())
        style |= fsItalic;
    if (chosen.underline())
        style |= fsUnderline;
    if (chosen.strikeOut())
        style |= fsStrikeOut;
    font.Style = style;
}

bool ChooseFont(QWidget* parent, TVFont& font)
{
    // QFontDialog takes no size range, so the choice is held to 6 to 72 points when it is taken.
    QFontDialog dialog(ToQFont(font), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    AssignQFont(font, dialog.selectedFont());
    return true;
}

} // namespace vesk
