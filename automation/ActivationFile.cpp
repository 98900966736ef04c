/*
 * Manages the per-user D-Bus service file that lets the session bus start this program for an
 * automation client. ActivationFilePath and ActivationFileText compute where the file lives and
 * what it says. WriteActivationFile combines them for the running executable and rewrites the file
 * only when its content differs. RemoveActivationFile deletes the file, treating an absent one as
 * success.
 */
#include "automation/ActivationFile.h"

#include "automation/AutomationNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vesk {

namespace {

// The bus daemon splits Exec as a shell does: single quotes keep any path whole.
QString Quoted(QString text)
{
    // Example: the path /opt/a'b becomes '/opt/a'\''b'. Each inner quote closes the quoting, adds
    // an escaped quote and reopens it.
    return QLatin1Char('\'') + text.replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

QString ActivationFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/dbus-1/services/") + QString::fromLatin1(kAutomationService)
        + QLatin1String(".service");
}

QString ActivationFileText(const QString& programPath)
{
    return QLatin1String("[D-BUS Service]\nName=") + QString::fromLatin1(kAutomationService)
        + QLatin1String("\nExec=") + Quoted(programPath) + QLatin1String(" -AUTOMATION\n");
}

bool WriteActivationFile()
{
    // The running executable's resolved path, read through the /proc link. It is empty when the
    // link cannot be resolved, and then nothing is written.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        return false;
    const QByteArray text = ActivationFileText(program).toUtf8();
    const QString path = ActivationFilePath();
    QFile current(path);
    // An identical file is left as it is, so a normal start that changes nothing causes no write.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return true;
    current.close();
    // The services directory may not exist yet; mkpath creates every missing level.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any old file whole.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

bool RemoveActivationFile()
{
    QFile file(ActivationFilePath());
    // A missing file counts as removed, so unregistering twice succeeds.
    return !file.exists() || file.remove();
}

} // namespace vesk
