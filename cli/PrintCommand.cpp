/*
 * Prints a document to a PDF file from the print command's switches. AddPrintSwitches registers
 * the switches with the parser. ReadPrintSwitches refuses them for other commands and checks that
 * they do not conflict. PrintToPdf turns them into TPrintOptions through OptionsOf, checks that
 * the output file can be written, then hands a PDF-format QPrinter to PrintNotes.
 * ReadPrintSwitches only asks the parser what is set, so it belongs after the parser has processed
 * the arguments.
 */
#include "cli/PrintCommand.h"

#include "cli/CliError.h"
#include "cli/NoteWalk.h"
#include "core/DocView.h"
#include "printqt/PrintNotes.h"
#include "widgets/ModelText.h"

#include <QCommandLineParser>
#include <QFile>
#include <QMarginsF>
#include <QPrinter>
#include <QRegularExpression>

namespace vesk::cli {

namespace {

// Every print switch, and the set that ReadPrintSwitches refuses for any command but print.
const char* const kSwitchNames[] = { "marked", "note", "pages", "titles-only", "text-only" };

void RangeOf(const QString& given, PrintSwitches& switches)
{
    // Each number has 1 to 9 digits, so toInt stays within an int. Input such as "3", "5-" or
    // "1-2-3" does not match, leaves both numbers at 0 and fails the check below.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,9})-(\\d{1,9})$"));
    const QRegularExpressionMatch match = shape.match(given);
    const int from = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int to = match.hasMatch() ? match.captured(2).toInt() : 0;
    // Refuses page 0 and a reversed range: "4-2" gives from 4 and to 2 and throws, while "2-2"
    // prints the single page 2.
    if (from < 1 || to < from)
        throw CliError("The pages are FROM-TO, two page numbers with FROM not above TO");
    switches.fromPage = from;
    switches.toPage = to;
}

// With no scope switch, Scope keeps TPrintOptions' default. Switches from ReadPrintSwitches carry
// at most one of marked, note and pages, so the order of these ifs then decides nothing.
TPrintOptions OptionsOf(TVeskDocument& document, const PrintSwitches& switches)
{
    TPrintOptions options;
    if (switches.marked)
        options.Scope = psMarkedNotes;
    if (switches.note) {
        options.Scope = psCurrentNote;
        // An unknown path throws CliError here, before PrintToPdf opens the output file.
        options.Note = &FindNote(document.Root(), *switches.note);
    }
    if (switches.fromPage) {
        options.Scope = psPages;
        options.FromPage = *switches.fromPage;
        options.ToPage = *switches.toPage;
    }
    // With neither parts switch, titles and texts both print. --titles-only clears Texts and
    // --text-only clears Titles.
    options.Titles = !switches.textOnly;
    options.Texts = !switches.titlesOnly;
    return options;
}

} // namespace

void AddPrintSwitches(QCommandLineParser& parser)
{
    parser.addOptions({
        QCommandLineOption(QStringLiteral("marked"), QStringLiteral("print: only the marked notes.")),
        QCommandLineOption(QStringLiteral("note"), QStringLiteral("print: only the note with the path P."),
            QStringLiteral("P")),
        QCommandLineOption(QStringLiteral("pages"), QStringLiteral("print: only the pages FROM to TO."),
            QStringLiteral("FROM-TO")),
        QCommandLineOption(
            QStringLiteral("titles-only"), QStringLiteral("print: the titles without the texts.")),
        QCommandLineOption(
            QStringLiteral("text-only"), QStringLiteral("print: the texts without the titles.")),
    });
}

PrintSwitches ReadPrintSwitches(const QCommandLineParser& parser, const std::string& command)
{
    PrintSwitches switches;
    // Runs before any value is read, so a switch given to the wrong command is reported even when
    // its value is malformed.
    for (const char* name : kSwitchNames)
        if (command != "print" && parser.isSet(QString::fromLatin1(name)))
            throw CliError(std::string("Option --") + name + " does not apply to " + command);
    if (command != "print")
        return switches;
    switches.marked = parser.isSet(QStringLiteral("marked"));
    if (parser.isSet(QStringLiteral("note")))
        switches.note = parser.value(QStringLiteral("note")).toStdString();
    if (parser.isSet(QStringLiteral("pages")))
        RangeOf(parser.value(QStringLiteral("pages")), switches);
    switches.titlesOnly = parser.isSet(QStringLiteral("titles-only"));
    switches.textOnly = parser.isSet(QStringLiteral("text-only"));
    // Counts the scope switches that were given: --marked together with --pages counts 2 and
    // throws.
    if (int(switches.marked) + int(switches.note.has_value()) + int(switches.fromPage.has_value()) > 1)
        throw CliError("Give only one of --marked, --note and --pages");
    if (switches.titlesOnly && switches.textOnly)
        throw CliError("Give only one of --titles-only and --text-only");
    return switches;
}

void PrintToPdf(TVeskDocument& document, const std::string& pdfPath, const PrintSwitches& switches)
{
    const TPrintOptions options = OptionsOf(document, switches);
    const QString path = QString::fromStdString(pdfPath);
    // Said up front and in the system's words; the printer would only say that it failed.
    QFile output(path);
    // Opening for writing creates or empties the file. It is closed at once so that the printer
    // writes it afresh.
    if (!output.open(QIODevice::WriteOnly))
        throw CliError("Cannot write " + pdfPath + ": " + output.errorString().toStdString());
    output.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The title is model text, so it is converted before it becomes the PDF's document name.
    printer.setDocName(FromModelText(document.Title()));
    // A PDF page has no unprintable edge: the document's own margins are all there is.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TPrintRun run;
    run.Options = options;
    // Any exception, of whatever type, removes the file and is then rethrown unchanged.
    try {
        PrintNotes(document, printer, run);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace vesk::cli
