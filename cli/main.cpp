#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>

// vesk-cli opens and writes Vesk+ documents without a window, through the same document
// framework and templates as the desktop program.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vesk-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vesk+ notes organiser, command-line tool."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."));

    try {
        parser.process(app);
        if (parser.positionalArguments().isEmpty()) {
            parser.showHelp(0);
        }
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Unknown command: ") + parser.positionalArguments().first()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
