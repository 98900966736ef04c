#pragma once

#include <QApplication>

// The application object. Its event delivery is the last stop for an exception that escapes a
// command: the message is shown in a box and the program keeps running.
namespace vesk {

class VeskApplication : public QApplication {
    Q_OBJECT
public:
    VeskApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vesk
