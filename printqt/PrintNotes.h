#pragma once

#include "print/PrintOptions.h"

#include <cstdint>
#include <functional>
#include <string>

class QPrinter;

// Prints a document's notes on a QPrinter (a desktop printer, or a PDF file): the print run
// that the Print command, printing from the command line and vesk-cli share.
namespace vesk {

class TVeskDocument;

struct TPrintRun {
    TPrintOptions Options;
    // The header and footer texts with their macros, as the settings keep them.
    std::string Header = "&l&f";
    std::string Footer = "&c&p";
    // Called before each page with its number ("Page N" in a status window).
    std::function<void(std::int32_t)> ShowPage;
    // Asked before each page: true ends the run after the page being printed.
    std::function<bool()> Aborted;
};

// Raises EPrintout for page setups that leave no room, and when the printer cannot start the
// document.
void PrintNotes(TVeskDocument& document, QPrinter& printer, const TPrintRun& run);

} // namespace vesk
