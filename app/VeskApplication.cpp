#include "app/VeskApplication.h"

#include "core/Prompts.h"
#include "util/AppInfo.h"

#include <QIcon>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace vesk {

VeskApplication::VeskApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vesk+"));
    setOrganizationName(QStringLiteral("Kestrix"));
    setApplicationVersion(QString::fromStdString(AppInfo().Version));
    setDesktopFileName(QStringLiteral("vesk"));
    // Desktops without an icon theme of their own still get full-colour icons where the system
    // has them; the program draws the rest.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

int VeskApplication::signalPipe_[2] = { -1, -1 };

void VeskApplication::OnSignal(int)
{
    // Only async-signal-safe work here: the event loop reads the pipe.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe_[1], &byte, 1);
}

void VeskApplication::CloseOnTerminationSignals(QWidget* window)
{
    if (::pipe2(signalPipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe_[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[16];
        while (::read(signalPipe_[0], bytes, sizeof bytes) > 0) { }
        // A hidden window's closing does not end the program by itself.
        if (window->close())
            QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = &VeskApplication::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&handled, signal);
    }
    ::sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

bool VeskApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        prompts().message(MessageKind::Error, error.what(), "");
    }
    return false;
}

} // namespace vesk
