/*
 * Both paths are built from the executable's folder, and cleanPath folds away the "..".
 */
#include "widgets/InstallFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace vesk {

QString ShareFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
}

QString DataFolder()
{
    return ShareFolder() + QStringLiteral("/vesk");
}

} // namespace vesk
