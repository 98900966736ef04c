#include "config/FontChoice.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vesk {
namespace {

// Documents keep naming the interface fonts of Windows; a Linux desktop shows them in its own.
TEST(FontChoice, WindowsInterfaceFontsShowInTheDesktopsFont)
{
    // A desktop font unlike the one the system would fall back to for an unknown name.
    const QFont before = QGuiApplication::font();
    QGuiApplication::setFont(QFont(QStringLiteral("Liberation Mono")));
    const QString desktop = QFontInfo(QGuiApplication::font()).family();
    ASSERT_EQ(desktop, QStringLiteral("Liberation Mono"));
    ShowWindowsInterfaceFontsAsDesktopFont();
    for (const char* name : { "MS Sans Serif", "MS Shell Dlg", "System" }) {
        const QFont shown = ToQFont(TVFont { name, 8, 0 });
        EXPECT_EQ(shown.family().toStdString(), name); // what the document stores stays
        EXPECT_EQ(QFontInfo(shown).family(), desktop) << name;
        EXPECT_EQ(QFontInfo(shown).pointSize(), 8) << name;
    }
    EXPECT_NE(QFontInfo(ToQFont(TVFont { "Times New Roman", 8, 0 })).family(), desktop);
    for (const QString& name : QFont::substitutions())
        QFont::removeSubstitutions(name);
    QGuiApplication::setFont(before);
}

} // namespace
} // namespace vesk
