#pragma once

#include <optional>
#include <string>

class QCommandLineParser;

// vesk-cli's print command: a document's notes printed to a PDF file, as the desktop program
// prints them.
namespace vesk {
class TVeskDocument;
}

namespace vesk::cli {

struct PrintSwitches {
    bool marked = false;
    // The path of the one note to print, UTF-8.
    std::optional<std::string> note;
    std::optional<int> fromPage;
    std::optional<int> toPage;
    bool titlesOnly = false;
    bool textOnly = false;
};

// Registers --marked, --note, --pages, --titles-only and --text-only.
void AddPrintSwitches(QCommandLineParser& parser);

// The switches given; CliError when one is given to another command, when two choose the scope
// or the parts at once, or when the page range is not FROM-TO with 1 <= FROM <= TO.
PrintSwitches ReadPrintSwitches(const QCommandLineParser& parser, const std::string& command);

// Writes the printout to the PDF file; a run that fails leaves no file behind.
void PrintToPdf(TVeskDocument& document, const std::string& pdfPath, const PrintSwitches& switches);

} // namespace vesk::cli
