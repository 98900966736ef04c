#include "app/VeskApplication.h"

#include "core/Prompts.h"

#include <QIcon>

#include <exception>

namespace vesk {

VeskApplication::VeskApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vesk+"));
    setOrganizationName(QStringLiteral("Kestrix"));
    setApplicationVersion(QStringLiteral("2.0"));
    setDesktopFileName(QStringLiteral("vesk"));
    // Desktops without an icon theme of their own still get full-colour icons where the system
    // has them; the program draws the rest.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

bool VeskApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        prompts().message(MessageKind::Error, error.what(), "");
    }
    return false;
}

} // namespace vesk
