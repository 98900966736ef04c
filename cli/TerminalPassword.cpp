#include "cli/TerminalPassword.h"

#include "cli/CliError.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace vesk::cli {

namespace {

// A line longer than this is no password anybody typed; refusing it keeps the memory bounded
// when a terminal sends without end.
constexpr std::size_t kMaxPasswordBytes = 4096;

const int kRestoringSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

// The settings to put back when a signal ends the program while echo is off: otherwise the
// user's shell is left without echo.
struct termios gSavedSettings;

extern "C" void RestoreTerminalAndRaise(int signal)
{
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedSettings);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Echo off for the lifetime of the object, with the signal handlers that restore it.
class EchoOff {
public:
    EchoOff()
    {
        if (::tcgetattr(STDIN_FILENO, &gSavedSettings) != 0)
            throw CliError(std::string("Unable to read the terminal settings: ") + std::strerror(errno));
        struct sigaction action { };
        action.sa_handler = RestoreTerminalAndRaise;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
            ::sigaction(kRestoringSignals[i], &action, &previous_[i]);
        struct termios quiet = gSavedSettings;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        quiet.c_lflag |= ICANON;
        if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) {
            const int error = errno;
            restoreHandlers();
            throw CliError(std::string("Unable to switch the terminal's echo off: ") + std::strerror(error));
        }
    }

    ~EchoOff()
    {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedSettings);
        restoreHandlers();
    }

    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    void restoreHandlers()
    {
        for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
            ::sigaction(kRestoringSignals[i], &previous_[i], nullptr);
    }

    struct sigaction previous_[std::size(kRestoringSignals)];
};

} // namespace

std::optional<std::string> ReadTerminalPassword(const std::string& prompt)
{
    if (!::isatty(STDIN_FILENO))
        return std::nullopt;

    std::fprintf(stderr, "%s ", prompt.c_str());
    std::fflush(stderr);

    std::string text;
    bool ended = false;
    bool tooLong = false;
    {
        EchoOff echoOff;
        for (;;) {
            char c = 0;
            const ssize_t count = ::read(STDIN_FILENO, &c, 1);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                ended = true;
                break;
            }
            if (c == '\n')
                break;
            if (text.size() < kMaxPasswordBytes)
                text += c;
            else
                tooLong = true;
        }
    }
    // The user's Enter was not echoed.
    std::fputc('\n', stderr);

    if (tooLong)
        throw CliError("The password typed is too long");
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (ended && text.empty())
        return std::nullopt;
    return text;
}

} // namespace vesk::cli
