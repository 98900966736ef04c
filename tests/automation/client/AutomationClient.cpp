#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>

// An automation client that takes an application object, prints the unique bus name of the
// instance serving it, and keeps it until it is killed.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.kestrix.VeskPlus"), QStringLiteral("/Factory"),
            QStringLiteral("org.kestrix.VeskPlus.Factory"), QStringLiteral("CreateApplication")));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return 1;
    std::printf("%s\n", qPrintable(reply.arguments().value(0).toString()));
    std::fflush(stdout);
    return application.exec();
}
