/*
 * Runs a TAutomationServer inside the test process on the session bus, attached to a plain
 * QMainWindow. A second, named bus connection acts as the client. One test answers the warning box
 * that appears when a window is closed while a client holds an application object. The other sends
 * Quit inside a TLongWork::Scope and checks that the window closes only after the scope ends. Each
 * test disconnects its named connection at the end so the name can be reused.
 */
#include "AutomationTestSupport.h"
#include "automation/AutomationServer.h"
#include "tests/app/ModalDialogs.h"
#include "widgets/LongWork.h"

#include <QDBusPendingCall>
#include <QMainWindow>
#include <QMessageBox>

namespace vesk {
namespace {

using namespace automation_test;

// The server of this process, with a client on a second connection: closing the window asks.
TEST(AutomationWarning, OnlyYesClosesAWindowThatClientsStillUse)
{
    QMainWindow window;
    // The warning concerns an instance started by automation, so that switch is set here; the
    // second test passes no switches.
    TAutomationServer server({ .StartedByAutomation = true }, QDBusConnection::sessionBus(), nullptr);
    server.AttachMainWindow(&window);
    window.show();
    // Closing with no client asks nothing.
    EXPECT_EQ(server.ClientCount(), 0);

    // A separate named connection makes the call arrive from a bus client other than the server's
    // own connection.
    QDBusConnection client
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("warned"));
    // The server answers from this thread's event loop, so the call is sent asynchronously and
    // qWaitFor turns the loop until the reply arrives.
    QDBusPendingCall created
        = client.asyncCall(QDBusMessage::createMethodCall(kService, QStringLiteral("/Factory"),
            QStringLiteral("org.kestrix.VeskPlus.Factory"), QStringLiteral("CreateApplication")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return created.isFinished(); }, 30000));
    ASSERT_FALSE(created.isError()) << created.error().message().toStdString();
    ASSERT_EQ(server.ClientCount(), 1);

    // No comes first, so the window stays open and the Yes pass can close the same window.
    for (const QMessageBox::StandardButton answer : { QMessageBox::No, QMessageBox::Yes }) {
        QString caption, text;
        QMessageBox::StandardButton suggested = QMessageBox::NoButton;
        // The handler records what the box shows, then clicks the answer, so close() returns with
        // that answer applied.
        testing::WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            caption = box->windowTitle();
            text = box->text();
            suggested = box->standardButton(box->defaultButton());
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            box->button(answer)->click();
        });
        const bool closed = window.close();
        EXPECT_EQ(caption, "Automation Warning");
        EXPECT_EQ(text,
            "This application has been launched via Automation, and one or more clients currently have "
            "references to "
            "this application.  This application should be closed from a client, and manually closing this "
            "application will likely cause your client application(s) to fail.\n\nAre you sure you want to "
            "close "
            "this application?");
        // No is the default button, so pressing Enter keeps the window open.
        EXPECT_EQ(suggested, QMessageBox::No);
        EXPECT_EQ(closed, answer == QMessageBox::Yes);
        EXPECT_EQ(window.isVisible(), answer == QMessageBox::No);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("warned"));
}

// A quit asked for during a long work on the notes closes the window only once the work is over.
TEST(AutomationWarning, AQuitWaitsForTheEndOfALongWork)
{
    QMainWindow window;
    TAutomationServer server({}, QDBusConnection::sessionBus(), nullptr);
    server.AttachMainWindow(&window);
    window.show();
    QDBusConnection client
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("quitter"));
    {
        TLongWork::Scope work;
        QDBusPendingCall quit = client.asyncCall(QDBusMessage::createMethodCall(
            kService, QStringLiteral("/Application"), QStringLiteral("org.kestrix.VeskPlus.Application"),
            QStringLiteral("Quit")));
        // The Quit reply arrives while the work scope is still open; the short wait lets queued
        // events run, and the window must still be shown afterwards.
        ASSERT_TRUE(QTest::qWaitFor([&] { return quit.isFinished(); }, 30000));
        ASSERT_FALSE(quit.isError()) << quit.error().message().toStdString();
        QTest::qWait(50);
        EXPECT_TRUE(window.isVisible());
    }
    // Leaving the scope lets the deferred quit close the window within five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    QDBusConnection::disconnectFromBus(QStringLiteral("quitter"));
}

} // namespace
} // namespace vesk
