#pragma once

#include <QApplication>
#include <QIcon>

// The application object. Its event delivery is the last stop for an exception that escapes a
// command: the message is shown in a box and the program keeps running.
namespace vesk {

class VeskApplication : public QApplication {
    Q_OBJECT
public:
    VeskApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Vesk+'s own icon, for the windows and the About box.
    static QIcon ApplicationIcon();

    // SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl+C in a terminal) close the window the way
    // File Exit does, so the close query runs and the settings are saved. The signals are
    // unblocked here: a parent that blocked them until the program was ready loses none.
    void CloseOnTerminationSignals(QWidget* window);

private:
    static void OnSignal(int signal);
    static int signalPipe_[2];
};

} // namespace vesk
