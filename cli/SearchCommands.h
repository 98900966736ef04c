#pragma once

#include <iosfwd>
#include <string>

class QCommandLineParser;

// The search and query commands of vesk-cli, with their switches.
namespace vesk {
class TVeskDocument;
}

namespace vesk::cli {

struct SearchSwitches {
    bool regex = false;
    bool matchCase = false;
    bool wholeWord = false;
    bool titles = false;
    bool any = false;
};

// Registers --regex, --match-case, --whole-word, --titles and --any.
void AddSearchSwitches(QCommandLineParser& parser);

// The switches given; CliError when one is given to a command that does not take it.
SearchSwitches ReadSearchSwitches(const QCommandLineParser& parser, const std::string& command);

// Every match in search order from the root, one line each: the note's path, a tab, and the
// first and last positions of the match in the note's plain text separated by a tab, or "title"
// for a match in the title. The root's path is "\". The pattern is UTF-8.
void Search(
    TVeskDocument& document, const std::string& pattern, const SearchSwitches& switches, std::ostream& out);

// The path of every note below the root that matches the words (UTF-8), in outline order.
void Query(
    TVeskDocument& document, const std::string& words, const SearchSwitches& switches, std::ostream& out);

} // namespace vesk::cli
