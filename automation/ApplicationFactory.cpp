#include "automation/ApplicationFactory.h"

#include "automation/AutomationNames.h"
#include "automation/AutomationServer.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace vesk {

TApplicationFactory::TApplicationFactory(TAutomationServer& server, QObject* parent)
    : QObject(parent)
    , server_(server)
{
    // QtDBus finds a method with an object-path out argument only once that type's name is known
    // to the meta-type system; until something has used it, the call would answer UnknownMethod.
    qRegisterMetaType<QDBusObjectPath>();
}

QString TApplicationFactory::CreateApplication(QDBusObjectPath& path)
{
    QDBusConnection bus = connection();
    server_.AddClient(message().service());
    // Given up before the answer goes out: a client that calls after it has its answer reaches
    // a new instance.
    bus.unregisterService(QString::fromLatin1(kAutomationService));
    path = QDBusObjectPath(QString::fromLatin1(kApplicationPath));
    return bus.baseService();
}

} // namespace vesk
