/*
 * Helpers for the automation tests. They find the settings and activation files under the XDG
 * folders named in the environment, run the program as a child process, and make blocking D-Bus
 * calls that wait at most 30 seconds. They also follow a process through /proc until it ends. Call
 * is the base that Value, ReloadBus and CreateApplication build on. ProcessOf taken before a Quit,
 * then ProcessEnds, checks that the instance really exited and did not just give up its name. The
 * helpers use gtest assertions, so they only work inside a running test.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

// Talking to Vesk+ on the test's private session bus (tests/automation/private-session-bus gives
// every test a bus and XDG folders of its own).
namespace vesk::automation_test {

inline const QString kService = QStringLiteral("org.kestrix.VeskPlus");
inline const QString kApplicationInterface = QStringLiteral("org.kestrix.VeskPlus.Application");
inline const QString kFailed = QStringLiteral("org.kestrix.VeskPlus.Error.Failed");

inline QString SettingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Kestrix/Vesk.reg");
}

inline QString ActivationFile()
{
    return qEnvironmentVariable("XDG_DATA_HOME")
        + QStringLiteral("/dbus-1/services/org.kestrix.VeskPlus.service");
}

inline QString ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty string, so a comparison with the expected
    // text fails instead of aborting.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline void WriteSettings(const char* values)
{
    // The config folder of a fresh private bus may lack the Kestrix folder, so it is made first.
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    QFile file(SettingsFile());
    // An ASSERT in this void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header and key section of the .reg text format come first; the caller's values must be
    // complete lines such as "\"Name\"=\"Value\"\n".
    file.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Kestrix\\Vesk\\2.0]\n");
    file.write(values);
}

// The program's exit code, its error output in errors.
inline int RunProgram(const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    QString* errors = nullptr)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VESK_PROGRAM_PATH), arguments);
    // A run that outlasts 30 seconds is killed and reaped and gives -1. A crash gives -2, so
    // neither is mistaken for a real exit code.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    // Standard error is read only after the process has finished, so it holds the whole output.
    if (errors)
        *errors = QString::fromUtf8(program.readAllStandardError());
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
}

inline QDBusMessage Call(QDBusConnection bus, const QString& service, const QString& member,
    const QVariantList& arguments = {}, const QString& path = QStringLiteral("/Application"),
    const QString& interface = kApplicationInterface)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, member);
    message.setArguments(arguments);
    // A failed or timed-out call comes back as an error message; Call itself reports nothing.
    return bus.call(message, QDBus::Block, 30000);
}

inline QVariant Value(QDBusConnection bus, const QString& service, const QString& member)
{
    const QDBusMessage reply = Call(bus, service, member);
    // Any reply other than a normal one fails the test with the member name and error text; the
    // first argument, or an invalid QVariant, is returned either way.
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << member.toStdString() << ": " << reply.errorMessage().toStdString();
    return reply.arguments().value(0);
}

// The bus rereads its activation files.
inline void ReloadBus(QDBusConnection bus)
{
    // ReloadConfig on the bus daemon makes it see activation files that were written or removed
    // since it started.
    Call(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig"), {},
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"));
}

// The unique bus name of the instance that gives the client its application object.
inline QString CreateApplication(QDBusConnection bus)
{
    const QDBusMessage reply = Call(bus, kService, QStringLiteral("CreateApplication"), {},
        QStringLiteral("/Factory"), QStringLiteral("org.kestrix.VeskPlus.Factory"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // A reply without exactly two arguments gives an empty name, which callers check with isEmpty.
    if (reply.arguments().size() != 2)
        return {};
    EXPECT_EQ(qvariant_cast<QDBusObjectPath>(reply.arguments()[1]).path(), "/Application");
    return reply.arguments()[0].toString();
}

inline uint ProcessOf(QDBusConnection bus, const QString& service)
{
    return bus.interface()->servicePid(service).value();
}

// Running and not a zombie waiting for its parent.
inline bool ProcessRuns(uint pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // A stat line is "pid (name) state ..."; the name can itself hold ')', so the last one is
    // used, and the state letter sits two characters after it.
    const int end = text.lastIndexOf(')');
    return end > 0 && text.mid(end + 2, 1) != "Z";
}

inline bool ProcessEnds(uint pid)
{
    // Polls while processing events, for at most 20 seconds.
    return QTest::qWaitFor([pid] { return !ProcessRuns(pid); }, 20000);
}

} // namespace vesk::automation_test
