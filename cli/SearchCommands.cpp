/*
 * Runs the search and query commands over a document's notes and writes one line per result. One
 * table of switches drives registering them, checking them against the command, and setting the
 * matching SearchSwitches field through a member pointer. Search and Query both convert their
 * UTF-8 argument to Windows-1252 exactly, refusing anything that does not convert. They then map
 * the switches to the option bits of the search or query engine.
 */
#include "cli/SearchCommands.h"

#include "cli/CliError.h"
#include "cli/NoteWalk.h"
#include "core/DocView.h"
#include "search/DocumentSearch.h"
#include "search/KVeskQuery.h"
#include "search/SearchEngine.h"
#include "util/Cp1252.h"

#include <QCommandLineParser>
#include <ostream>
#include <utility>

namespace vesk::cli {

namespace {

// One row per switch: field points at the SearchSwitches member it sets, and forSearch and
// forQuery say which commands accept it.
struct Switch {
    const char* name;
    const char* help;
    bool SearchSwitches::*field;
    bool forSearch;
    bool forQuery;
};

// A new bool switch needs only a row here to be registered, checked and read.
constexpr Switch kSwitches[] = {
    { "regex", "search: PATTERN is a POSIX extended regular expression.", &SearchSwitches::regex, true,
        false },
    { "match-case", "search, query: letters match only in the same case.", &SearchSwitches::matchCase, true,
        true },
    { "whole-word", "search, query: a match must not touch a letter or digit on either side.",
        &SearchSwitches::wholeWord, true, true },
    { "titles", "search, query: a note's title counts as part of it.", &SearchSwitches::titles, true, true },
    { "any", "query: a note matches with any of the words, not only with all.", &SearchSwitches::any, false,
        true },
};

// The model searches Windows-1252 text; a character it lacks would become a '?' that matches
// something else entirely.
std::string ModelText(const std::string& utf8, const char* what)
{
    std::optional<std::string> text = cp1252::fromUtf8Exactly(utf8);
    if (!text)
        throw CliError(std::string(what) + " holds characters that Windows-1252 lacks");
    return std::move(*text);
}

// NotePath gives the path in Windows-1252; output is UTF-8.
std::string PathOf(const TNote& note)
{
    return cp1252::toUtf8(NotePath(note));
}

} // namespace

void AddSearchSwitches(QCommandLineParser& parser)
{
    for (const Switch& each : kSwitches)
        parser.addOption(QCommandLineOption(QString::fromLatin1(each.name), QString::fromLatin1(each.help)));
}

SearchSwitches ReadSearchSwitches(const QCommandLineParser& parser, const std::string& command)
{
    SearchSwitches switches;
    for (const Switch& each : kSwitches) {
        if (!parser.isSet(QString::fromLatin1(each.name)))
            continue;
        // --regex with query or --any with search throws here, and so does any switch given to a
        // command other than search or query.
        if (!(command == "search" && each.forSearch) && !(command == "query" && each.forQuery))
            throw CliError(std::string("Option --") + each.name + " does not apply to " + command);
        // Sets the member the row points at in this SearchSwitches object.
        switches.*each.field = true;
    }
    return switches;
}

void Search(
    TVeskDocument& document, const std::string& pattern, const SearchSwitches& switches, std::ostream& out)
{
    // --titles is not among these bits; it goes to FindAllMatches as its own argument.
    const int options = (switches.regex ? foRegularExpression : 0) | (switches.matchCase ? foMatchCase : 0)
        | (switches.wholeWord ? foWholeWord : 0);
    const std::unique_ptr<TSearchPattern> made = MakeSearchPattern(options, ModelText(pattern, "PATTERN"));
    // The path is converted again only when a match's note differs from the previous match's, so
    // consecutive matches in one note share one conversion.
    const TNote* last = nullptr;
    std::string path;
    FindAllMatches(document.Root(), *made, switches.titles, [&](const TNoteMatch& match) {
        if (match.Note != last) {
            last = match.Note;
            path = PathOf(*match.Note);
        }
        out << path << '\t';
        if (match.InTitle)
            out << "title\n";
        else
            out << match.Range.First << '\t' << match.Range.Last << '\n';
    });
}

void Query(
    TVeskDocument& document, const std::string& words, const SearchSwitches& switches, std::ostream& out)
{
    // --regex never reaches here, since ReadSearchSwitches refuses it for query.
    const int options = (switches.matchCase ? qoMatchCase : 0) | (switches.wholeWord ? qoWholeWord : 0)
        | (switches.titles ? qoIncludeTitles : 0) | (switches.any ? qoAnyWord : 0);
    TKVeskQuery query(options, ModelText(words, "WORDS"));
    for (const TNote* note : MatchingNotes(document.Root(), query))
        out << PathOf(*note) << '\n';
}

} // namespace vesk::cli
