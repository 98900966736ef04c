#pragma once

#include "automation/AutomationSwitches.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QDBusServiceWatcher;

// The automation server of one instance, attached to the application object. It refreshes the
// bus registration at every start, serves the class factory and the application object, and
// counts the clients by their bus names. An instance started for automation ends when the last
// one is gone, also when a client dies without a word, and asks before the user closes it while
// clients are there.
namespace vesk {

class TApplicationFactory;
class TVeskApplication;

class TAutomationServer : public QObject {
    Q_OBJECT
public:
    TAutomationServer(const TAutomationSwitches& switches, QDBusConnection bus, QObject* parent);

    bool StartedByAutomation() const { return startedByAutomation_; }

    // The main window the application object drives and whose closing the server guards.
    void AttachMainWindow(QWidget* window);

    TVeskApplication& Application() const { return *application_; }
    int ClientCount() const { return static_cast<int>(clients_.size()); }

    // A client that has an application object, by its unique bus name.
    void AddClient(const QString& busName);

    // Runs "/REGSERVER" or "/UNREGSERVER": no window, and the program ends with the result.
    static int RunRegistrationSwitch(const TAutomationSwitches& switches);

    static const char* const kWarningText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClientGone(const QString& busName);
    // The normal shutdown: the main window's close query, then the end of the program.
    void RequestQuit();
    // The user closes a window that clients still use: only Yes lets it close.
    bool ConfirmClose();

    QDBusConnection bus_;
    bool startedByAutomation_;
    TVeskApplication* application_ = nullptr;
    TApplicationFactory* factory_ = nullptr;
    QDBusServiceWatcher* watcher_ = nullptr;
    QSet<QString> clients_;
    QPointer<QWidget> window_;
    bool quitting_ = false;
    bool quitPending_ = false;
};

} // namespace vesk
