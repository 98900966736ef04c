#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>

// The class factory of an instance. It hands its instance to one client
// only: the first creation gives up the service name, so that the bus starts a new instance for
// the next client, as every client gets a program of its own.
namespace vesk {

class TAutomationServer;

class TApplicationFactory : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    TApplicationFactory(TAutomationServer& server, QObject* parent);

    // The instance's unique bus name; path takes the application object's path.
    QString CreateApplication(QDBusObjectPath& path);

private:
    TAutomationServer& server_;
};

} // namespace vesk
