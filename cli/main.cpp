#include "cli/CliError.h"
#include "cli/CliPrompts.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/OutputText.h"
#include "core/ScriptedPrompts.h"
#include "util/AppInfo.h"
#include "util/Cp1252.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// The name written as the last author of what vesk-cli saves: the account's full name, or its
// login name when the account has none.
std::string AccountUserName()
{
    const passwd* account = ::getpwuid(::getuid());
    if (!account)
        return {};
    std::string fullName = account->pw_gecos ? account->pw_gecos : "";
    fullName = fullName.substr(0, fullName.find(','));
    return fullName.empty() ? account->pw_name : fullName;
}

// The failure's message, alone on the last line of standard error.
int Fail(const std::string& line)
{
    std::cout.flush();
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

// Whether an argument names the print command. Options may come first and take values, so any
// argument counts; a file that happens to be called "print" costs only the GUI start-up.
bool NamesPrintCommand(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "print") == 0)
            return true;
    return false;
}

} // namespace

// vesk-cli opens and writes Vesk+ documents without a window, through the same document
// framework and templates as the desktop program.
int main(int argc, char* argv[])
{
    // Printing lays text out with the desktop's fonts, which needs a GUI application; vesk-cli
    // shows no window, so it prints on the offscreen platform unless told otherwise. The other
    // commands keep the plain core application, which needs no platform at all.
    std::unique_ptr<QCoreApplication> application;
    if (NamesPrintCommand(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("vesk-cli"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(vesk::AppInfo().Version));
    // Local date-times follow TZ; read it now rather than at the first conversion.
    ::tzset();

    using namespace vesk;
    try {
        const cli::CommandLine line = cli::ParseCommandLine(*application);

        TAppInfo& identity = AppInfo();
        identity.AppName = "Vesk+";
        identity.UserName = cp1252::fromUtf8(AccountUserName());

        cli::CliPrompts cliPrompts(line.passwordFile);
        PromptsScope promptsScope(cliPrompts);
        cli::RunCommand(line, cliPrompts, std::cout);

        // A full disk or a closed pipe must not pass for success.
        std::cout.flush();
        if (!std::cout)
            return Fail(std::string("Unable to write the output: ") + std::strerror(errno));
        return 0;
    } catch (const cli::CliError& error) {
        if (error.Shown())
            return 1;
        return Fail(cli::ErrorLine(error.what()));
    } catch (const std::exception& error) {
        return Fail(cli::ErrorLine(error.what()));
    }
}
