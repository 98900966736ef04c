#pragma once

#include "cli/CSVDialogAnswers.h"
#include "cli/PrintCommand.h"
#include "cli/SearchCommands.h"
#include "cli/TextDialogAnswers.h"

#include <optional>
#include <string>
#include <vector>

class QCoreApplication;

// What the command line asks vesk-cli to do. Texts are UTF-8, which is also how file names are
// handed to the system.
namespace vesk::cli {

struct CommandLine {
    std::string command;
    std::vector<std::string> arguments;
    std::optional<std::string> format;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> passwordFile;
    // convert: "strong", "compatible" or "none"; the output's password from newPasswordFile,
    // else from VESK_NEW_PASSWORD, else the input's own.
    std::optional<std::string> encryption;
    std::optional<std::string> newPasswordFile;
    TextDialogAnswers text;
    CSVDialogAnswers csv;
    SearchSwitches search;
    PrintSwitches print;
};

// Shows the help or the version and ends the program when asked for them, or when no command is
// given. A command it does not know, a wrong number of arguments or an option the command does
// not take raise CliError.
CommandLine ParseCommandLine(const QCoreApplication& application);

} // namespace vesk::cli
