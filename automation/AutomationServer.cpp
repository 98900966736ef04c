/*
 * Serves automation clients on the session bus and ties the program's lifetime to them. The
 * constructor registers the application object and a single-use factory, and watches for clients
 * leaving. AddClient records each client, and ClientGone drops it; when the last client goes from
 * an instance started by automation, a quit is queued. RequestQuit waits for a main window and for
 * any long work to end, then closes the window. eventFilter asks before a user closes the window
 * while clients still hold the instance.
 */
#include "automation/AutomationServer.h"

#include "ApplicationAdaptor.h"
#include "FactoryAdaptor.h"
#include "automation/ActivationFile.h"
#include "automation/ApplicationFactory.h"
#include "automation/AutomationNames.h"
#include "automation/VeskApplication.h"
#include "widgets/LongWork.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace vesk {

const char* const TAutomationServer::kWarningText
    = "This application has been launched via Automation, and one or more clients currently have references "
      "to "
      "this application.  This application should be closed from a client, and manually closing "
      "this application will likely cause your client application(s) to fail.\n\n"
      "Are you sure you want to close this application?";

TAutomationServer::TAutomationServer(
    const TAutomationSwitches& switches, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , startedByAutomation_(switches.StartedByAutomation)
    , application_(new TVeskApplication(this))
{
    // A failed registration is reported, but the instance still starts and serves.
    if (!WriteActivationFile())
        QMessageBox::critical(nullptr, QStringLiteral("Vesk+"), QString::fromLatin1(kRegistrationError));
    // Queued, so the quit runs after the client's call has returned rather than inside it.
    connect(application_, &TVeskApplication::QuitRequested, this, &TAutomationServer::RequestQuit,
        Qt::QueuedConnection);
    // Every instance offers itself to one client, as a single-use class factory does; only one
    // started for automation ends with its clients.
    if (!bus_.isConnected())
        return;

    new ApplicationAdaptor(application_);
    factory_ = new TApplicationFactory(*this, this);
    new FactoryAdaptor(factory_);
    watcher_ = new QDBusServiceWatcher(this);
    watcher_->setConnection(bus_);
    watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TAutomationServer::ClientGone);
    bus_.registerObject(QString::fromLatin1(kApplicationPath), application_);
    bus_.registerObject(QString::fromLatin1(kFactoryPath), factory_);
    // The service name is claimed last, so any client that finds it reaches objects that are
    // already registered.
    bus_.registerService(QString::fromLatin1(kAutomationService));
}

void TAutomationServer::AttachMainWindow(QWidget* window)
{
    window_ = window;
    application_->SetWindow(window);
    window->installEventFilter(this);
    // A quit asked for while the window was being made (the first start's User Information
    // dialog) runs once the program's loop does.
    if (quitPending_)
        QMetaObject::invokeMethod(this, &TAutomationServer::RequestQuit, Qt::QueuedConnection);
}

void TAutomationServer::AddClient(const QString& busName)
{
    // Clients form a set: a second creation by the same client adds nothing.
    clients_.insert(busName);
    watcher_->addWatchedService(busName);
    // A client that went between its call and this watch would never be seen to go.
    if (!bus_.interface()->isServiceRegistered(busName))
        ClientGone(busName);
}

void TAutomationServer::ClientGone(const QString& busName)
{
    // Names that were never added, or have already gone, are ignored. This matters because the
    // check in AddClient and the watcher can both report the same departure.
    if (!clients_.remove(busName))
        return;
    watcher_->removeWatchedService(busName);
    // An instance the user started keeps running after its clients leave.
    if (clients_.isEmpty() && startedByAutomation_)
        QMetaObject::invokeMethod(this, &TAutomationServer::RequestQuit, Qt::QueuedConnection);
}

void TAutomationServer::RequestQuit()
{
    if (quitting_)
        return;
    // Before AttachMainWindow there is no window to close, so the request is only remembered.
    quitPending_ = !window_;
    if (quitPending_)
        return;
    // While long work runs, the quit is retried once it ends. The single-shot connection keeps
    // repeated requests from stacking calls.
    if (TLongWork::Instance().Running()) {
        connect(&TLongWork::Instance(), &TLongWork::Ended, this, &TAutomationServer::RequestQuit,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    // quitting_ stays set during the close, so eventFilter lets the client-driven close through
    // without the warning.
    quitting_ = true;
    const bool closed = window_->close();
    quitting_ = false;
    // If the window refuses the close, the program keeps running and quitting_ is already reset
    // for a later request.
    if (closed)
        QCoreApplication::exit(0);
}

bool TAutomationServer::eventFilter(QObject* watched, QEvent* event)
{
    // Only a close by the user, in an instance started by automation that still has clients, is
    // questioned; the warning's No cancels it.
    if (watched == window_ && event->type() == QEvent::Close && startedByAutomation_ && !quitting_
        && !clients_.isEmpty() && !ConfirmClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool TAutomationServer::ConfirmClose()
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Automation Warning"),
        QString::fromLatin1(kWarningText), QMessageBox::Yes | QMessageBox::No, window_);
    box.setObjectName(QStringLiteral("AutomationWarning"));
    // No is the default, so pressing Enter keeps the program open.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int TAutomationServer::RunRegistrationSwitch(const TAutomationSwitches& switches)
{
    // Unregister wins when both switches are given.
    const bool done = switches.Unregister ? RemoveActivationFile() : WriteActivationFile();
    if (done)
        return 0;
    std::fprintf(stderr, "%s\n", kRegistrationError);
    return 1;
}

} // namespace vesk
