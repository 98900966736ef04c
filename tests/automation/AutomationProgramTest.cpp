/*
 * Tests the D-Bus automation service of the program. The fixture writes settings with a user name,
 * registers the program with /REGSERVER and reloads the session bus, so later calls can start
 * instances. create starts an instance for a client and records its process id, and TearDown kills
 * any that are still running. The tests cover the Application object's properties and window
 * placement, and refused values. They also cover one process per client that ends with its client,
 * and Quit writing the settings. Calls must still be answered during the first-start prompt and
 * the Automation Warning.
 */
#include "AutomationTestSupport.h"

#include <QDBusObjectPath>
#include <QProcess>
#include <QSet>

namespace vesk {
namespace {

using namespace automation_test;

// Clients in this process and in others drive programs the bus starts from the activation file
// that "vesk /REGSERVER" writes.
class AutomationProgram : public testing::Test {
protected:
    // Registration must exit with 0. ReloadBus makes the bus read the activation file before any
    // instance is asked for.
    void SetUp() override
    {
        WriteSettings("\"User-Name\"=\"Tester\"\n");
        ASSERT_EQ(RunProgram({ QStringLiteral("/REGSERVER") }), 0);
        ReloadBus(bus);
    }

    // SIGKILL is sent only to ids whose process still runs.
    void TearDown() override
    {
        // An instance the test left behind goes with the test.
        for (uint pid : started)
            if (ProcessRuns(pid))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    // An empty service name means no instance started, so nothing is recorded.
    QString create(QDBusConnection client)
    {
        const QString service = CreateApplication(client);
        if (!service.isEmpty())
            started.insert(ProcessOf(bus, service));
        return service;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    QSet<uint> started;
};

// Visible reads 0 for hidden and -1 for shown. The integer 1 passed to SetVisible shows the
// window.
TEST_F(AutomationProgram, TheApplicationObjectReportsAndPlacesTheWindow)
{
    const QString vesk = create(bus);
    ASSERT_FALSE(vesk.isEmpty());
    EXPECT_EQ(Value(bus, vesk, "Version").toString(), "2.0.0");
    EXPECT_EQ(Value(bus, vesk, "UserName").toString(), "Tester");

    // Started for a client, the window shows when the client wants it.
    EXPECT_EQ(Value(bus, vesk, "Visible").toInt(), 0);
    Call(bus, vesk, "SetVisible", { 1 });
    EXPECT_EQ(Value(bus, vesk, "Visible").toInt(), -1);
    Call(bus, vesk, "SetVisible", { 0 });
    EXPECT_EQ(Value(bus, vesk, "Visible").toInt(), 0);

    const struct {
        const char* set;
        const char* get;
        int value;
    } placed[] = { { "SetLeft", "Left", 40 }, { "SetTop", "Top", 50 }, { "SetWidth", "Width", 640 },
        { "SetHeight", "Height", 480 } };
    // Each setter must reply without error, and the matching getter must then read back the value
    // set.
    for (const auto& p : placed) {
        const QDBusMessage reply = Call(bus, vesk, p.set, { p.value });
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << p.set << ": " << reply.errorMessage().toStdString();
        EXPECT_EQ(Value(bus, vesk, p.get).toInt(), p.value) << p.get;
    }

    // No window takes these; the window keeps its size.
    const struct {
        const char* set;
        QVariant value;
        QString error;
    } refused[] = {
        { "SetWidth", 0, kFailed },
        { "SetWidth", 100001, kFailed },
        { "SetHeight", -5, kFailed },
        { "SetWidth", QStringLiteral("wide"), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod") },
        { "SetVisible", true, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod") },
    };
    // Width 0, width 100001 and height -5 fail with kFailed. A string or a bool has no method with
    // that signature, so the bus reports UnknownMethod. Afterwards the size and visibility must
    // still be 640 by 480 and hidden.
    for (const auto& r : refused) {
        const QDBusMessage reply = Call(bus, vesk, r.set, { r.value });
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << r.set;
        EXPECT_EQ(reply.errorName(), r.error) << r.set << ": " << reply.errorMessage().toStdString();
    }
    EXPECT_EQ(Value(bus, vesk, "Width").toInt(), 640);
    EXPECT_EQ(Value(bus, vesk, "Height").toInt(), 480);
    EXPECT_EQ(Value(bus, vesk, "Visible").toInt(), 0);

    // The Application property gives an object path, and Version called on that path answers the
    // same as on the default object.
    const QString path = qvariant_cast<QDBusObjectPath>(Value(bus, vesk, "Application")).path();
    const QDBusMessage version = Call(bus, vesk, "Version", {}, path);
    EXPECT_EQ(version.arguments().value(0).toString(), "2.0.0");

    // The same object seen from outside Qt.
    QProcess gdbus;
    // gdbus prints the reply as a tuple, "(640,)". A failing SetHeight gives a non-zero exit and
    // the kFailed name on standard error. Each run may take up to 30 seconds.
    gdbus.start("gdbus",
        { "call", "--session", "--dest", vesk, "--object-path", "/Application", "--method",
            "org.kestrix.VeskPlus.Application.Width" });
    ASSERT_TRUE(gdbus.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(gdbus.readAllStandardOutput()), "(640,)\n");
    gdbus.start("gdbus",
        { "call", "--session", "--dest", vesk, "--object-path", "/Application", "--method",
            "org.kestrix.VeskPlus.Application.SetHeight", "0" });
    ASSERT_TRUE(gdbus.waitForFinished(30000));
    EXPECT_NE(gdbus.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(gdbus.readAllStandardError()).contains(kFailed));
}

// Each client connection gets its own process. The second connection is named so it can be
// disconnected on its own. The third client is a separate program that prints its service name on
// its first line. Since started is a set, a size of 3 shows three different process ids.
TEST_F(AutomationProgram, EveryClientHasAnInstanceThatEndsWithIt)
{
    const QString first = create(bus);
    // The connection goes when its name is disconnected and no object holds it any more.
    const QString other
        = create(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second")));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    EXPECT_NE(ProcessOf(bus, first), ProcessOf(bus, other));

    QProcess killed;
    killed.start(QStringLiteral(VESK_CLIENT_PATH));
    ASSERT_TRUE(killed.waitForReadyRead(30000));
    const QString third = QString::fromUtf8(killed.readLine()).trimmed();
    ASSERT_FALSE(third.isEmpty());
    const uint thirdProcess = ProcessOf(bus, third);
    started.insert(thirdProcess);
    EXPECT_EQ(started.size(), 3);

    // The process id is read before the disconnect, because ProcessOf asks the bus by service
    // name.
    const uint otherProcess = ProcessOf(bus, other);
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
    EXPECT_TRUE(ProcessEnds(otherProcess));

    killed.kill();
    killed.waitForFinished();
    EXPECT_TRUE(ProcessEnds(thirdProcess));

    // Ending the other two clients must leave the first client's instance running.
    EXPECT_TRUE(ProcessRuns(ProcessOf(bus, first)));
}

// The settings file has no Win-State before Quit. After Quit it has one as a dword and still holds
// the user name written in SetUp.
TEST_F(AutomationProgram, QuitEndsTheProgramAndItsSettingsAreWritten)
{
    const QString vesk = create(bus);
    ASSERT_FALSE(vesk.isEmpty());
    const uint process = ProcessOf(bus, vesk);
    EXPECT_FALSE(ReadFile(SettingsFile()).contains("Win-State"));
    EXPECT_EQ(Call(bus, vesk, "Quit").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(ProcessEnds(process));
    const QString saved = ReadFile(SettingsFile());
    EXPECT_TRUE(saved.contains("\"Win-State\"=dword:")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"User-Name\"=\"Tester\"")) << saved.toStdString();
}

// SIGTERM goes to the bus daemon's own process, and the instance must end with it.
TEST_F(AutomationProgram, AnInstanceEndsWithItsBus)
{
    const QString vesk = create(bus);
    ASSERT_FALSE(vesk.isEmpty());
    const uint process = ProcessOf(bus, vesk);
    ::kill(static_cast<pid_t>(ProcessOf(bus, QStringLiteral("org.freedesktop.DBus"))), SIGTERM);
    EXPECT_TRUE(ProcessEnds(process));
}

// The first start asks who the user is before the window exists; the service answers meanwhile.
TEST_F(AutomationProgram, CallsAreAnsweredWhileTheFirstStartAsksForTheUser)
{
    // Without a settings file the instance starts as on a first run. Version still answers, but
    // Width fails with the named message because no main window is open yet.
    QFile::remove(SettingsFile());
    const QString vesk = create(bus);
    ASSERT_FALSE(vesk.isEmpty());
    EXPECT_EQ(Value(bus, vesk, "Version").toString(), "2.0.0");
    const QDBusMessage width = Call(bus, vesk, "Width");
    EXPECT_EQ(width.errorName(), kFailed);
    EXPECT_EQ(width.errorMessage(), "The main window is not open");
}

// SIGTERM closes the window as the user would: the Automation Warning holds it open, calls are
// answered meanwhile, and the instance still ends when its client goes.
TEST_F(AutomationProgram, CallsAreAnsweredWhileTheAutomationWarningIsOpen)
{
    // A separate named connection lets the test drop the client while keeping its own bus
    // connection.
    const QString vesk
        = create(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client")));
    ASSERT_FALSE(vesk.isEmpty());
    const uint process = ProcessOf(bus, vesk);
    Call(bus, vesk, "SetVisible", { 1 });
    ASSERT_EQ(Value(bus, vesk, "Visible").toInt(), -1);

    ::kill(static_cast<pid_t>(process), SIGTERM);
    // The half-second wait lets SIGTERM reach the window before the checks show the process still
    // running and the window still visible.
    QTest::qWait(500);
    ASSERT_TRUE(ProcessRuns(process));
    EXPECT_EQ(Value(bus, vesk, "Version").toString(), "2.0.0");
    EXPECT_EQ(Value(bus, vesk, "Visible").toInt(), -1);

    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    EXPECT_TRUE(ProcessEnds(process));
}

} // namespace
} // namespace vesk
