/*
 * Turns vesk-cli's arguments into a CommandLine by means of Qt's parser. Every option of every
 * command is declared up front and the arguments are parsed once; help and version end the
 * process. The first positional argument is the command and the rest are its arguments. The
 * command is then checked against the table of command shapes for its argument count and allowed
 * options, and only after those checks are the text and CSV option values converted into typed
 * answers, so a value error is reported only for a command that takes the option.
 */
#include "cli/CommandLine.h"

#include "cli/CliError.h"
#include "core/Prompts.h"
#include "util/Cp1252.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>
#include <utility>

namespace vesk::cli {

namespace {

// argumentCount is the exact number of positional arguments after the command. takesFormat allows
// --format; takesFromTo allows --from, --to, --encryption and all the text and CSV options.
struct CommandShape {
    const char* name;
    const char* usage;
    std::size_t argumentCount;
    bool takesFormat;
    bool takesFromTo;
};

// convert is the only entry with takesFromTo and the only one without takesFormat, so every
// conversion and text or CSV option belongs to convert alone. The usage string is the whole error
// message when the argument count is wrong.
constexpr std::array<CommandShape, 8> kCommands { {
    { "info", "info FILE [--format NAME]", 1, true, false },
    { "dump", "dump FILE [--format NAME]", 1, true, false },
    { "ls", "ls FILE [--format NAME]", 1, true, false },
    { "cat", "cat FILE NOTEPATH [--format NAME]", 2, true, false },
    { "convert",
        "convert IN OUT [--from NAME] [--to NAME] [--encryption strong|compatible|none]"
        " [--new-password-file F]",
        2, false, true },
    { "search", "search FILE PATTERN [--regex] [--match-case] [--whole-word] [--titles] [--format NAME]", 2,
        true, false },
    { "query", "query FILE WORDS [--any] [--match-case] [--whole-word] [--titles] [--format NAME]", 2, true,
        false },
    { "print",
        "print FILE OUT.pdf [--marked | --note PATH | --pages FROM-TO] [--titles-only | --text-only]"
        " [--format NAME]",
        2, true, false },
} };

// Shown by --help as the program description; it is ASCII, read through fromUtf8.
const char* const kDescription
    = "Reads and writes Vesk+ notes documents without a window.\n"
      "\n"
      "Commands:\n"
      "  info FILE                     format, encryption, note count and summary\n"
      "  dump FILE                     the whole document as JSON\n"
      "  ls FILE                       the path of every note, in tree order\n"
      "  cat FILE NOTEPATH             the plain text of one note, by its path as ls shows it\n"
      "  convert IN OUT                IN written to OUT in the format named by --to or by\n"
      "                                OUT's extension; --encryption strong, compatible\n"
      "                                (readable by Vesk+ 2.0) or none protects it, with the\n"
      "                                password from --new-password-file, else from\n"
      "                                VESK_NEW_PASSWORD, else IN's own; refused while a\n"
      "                                Vesk+ window has OUT open for writing\n"
      "  search FILE PATTERN           every match, note by note in search order: the note's\n"
      "                                path, then the first and last position of the match\n"
      "                                in the note's plain text, or \"title\"; the root's\n"
      "                                path is \\\n"
      "  query FILE WORDS              the path of every note holding all the words (any\n"
      "                                of them with --any); a word in double quotes may\n"
      "                                hold blanks\n"
      "  print FILE OUT.pdf            the notes printed to a PDF file with the document's\n"
      "                                page setup; --marked, --note PATH or --pages FROM-TO\n"
      "                                choose what, --titles-only or --text-only the parts\n"
      "\n"
      "A path is \\ before each title from the top down; a backslash, CR, LF or tab\n"
      "inside a title is written \\\\, \\r, \\n or \\t, so every path is one line.\n"
      "cat takes the path written so.\n"
      "\n"
      "A format NAME is the name of a file format, such as Vesk2 (the program's own)\n"
      "or Vesk1 (its first version); an unknown name lists them all. A password is\n"
      "read from --password-file, else from VESK_PASSWORD, else asked for on the\n"
      "terminal.";

// An option given with an empty value gives "", not nothing; the value is converted to UTF-8.
std::optional<std::string> ValueOf(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    if (!parser.isSet(option))
        return std::nullopt;
    return parser.value(option).toStdString();
}

// Always throws; the message names the option with its leading dashes and the command.
void Refuse(const char* option, const CommandShape& shape)
{
    throw CliError(std::string("Option --") + option + " does not apply to " + shape.name);
}

// Converts the UTF-8 argument to Windows-1252 and refuses any character that has no byte there.
// The length limit is counted after the conversion, so "é" counts as one character, not as its two
// UTF-8 bytes.
std::string SeparatorBytes(const QString& given)
{
    const std::optional<std::string> exact = cp1252::fromUtf8Exactly(given.toStdString());
    if (!exact)
        throw CliError("The separator holds characters that Windows-1252 cannot represent");
    const std::string& bytes = *exact;
    if (bytes.size() > static_cast<std::size_t>(kNoteSeparatorMaxLength))
        throw CliError(
            "The separator takes at most " + std::to_string(kNoteSeparatorMaxLength) + " characters");
    return bytes;
}

// toInt clears number for text such as "x" or "12a"; both ends of the range are allowed.
int WrapColumn(const QString& given)
{
    bool number = false;
    const int column = given.toInt(&number);
    if (!number || column < kWrapColumnMin || column > kWrapColumnMax)
        throw CliError("The wrap column is a number from " + std::to_string(kWrapColumnMin) + " to "
            + std::to_string(kWrapColumnMax));
    return column;
}

// The radio items of the "CSV Import" dialog by the names the command line gives them.
CSVFieldSeparator FieldSeparator(const QString& given)
{
    // The comparison is exact and case-sensitive: "Comma" is refused.
    constexpr std::array<std::pair<const char*, CSVFieldSeparator>, 4> names { {
        { "comma", CSVFieldSeparator::Comma },
        { "semicolon", CSVFieldSeparator::Semicolon },
        { "colon", CSVFieldSeparator::Colon },
        { "tab", CSVFieldSeparator::Tab },
    } };
    for (const auto& [name, separator] : names)
        if (given == QLatin1String(name))
            return separator;
    throw CliError("The field separator is comma, semicolon, colon or tab");
}

TTextEncoding Encoding(const QString& given)
{
    // "auto" maps to Automatic, which the help describes as UTF-8 detection with Windows-1252 as
    // the fallback; names are case-sensitive here too.
    constexpr std::array<std::pair<const char*, TTextEncoding>, 3> names { {
        { "auto", TTextEncoding::Automatic },
        { "utf-8", TTextEncoding::Utf8 },
        { "windows-1252", TTextEncoding::Windows1252 },
    } };
    for (const auto& [name, encoding] : names)
        if (given == QLatin1String(name))
            return encoding;
    throw CliError("The encoding is auto, utf-8 or windows-1252");
}

TLineEnds LineEnds(const QString& given)
{
    // Only the two lower-case names are accepted.
    if (given == QLatin1String("lf"))
        return TLineEnds::Lf;
    if (given == QLatin1String("crlf"))
        return TLineEnds::CrLf;
    throw CliError("The line ends are lf or crlf");
}

CSVQuoteChar QuoteChar(const QString& given)
{
    // Only the two lower-case names are accepted.
    if (given == QLatin1String("double"))
        return CSVQuoteChar::Double;
    if (given == QLatin1String("single"))
        return CSVQuoteChar::Single;
    throw CliError("The quote is double or single");
}

} // namespace

CommandLine ParseCommandLine(const QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    // Not addHelpOption(): its --help-all lists Qt's own options, which vesk-cli does not use.
    const QCommandLineOption helpOption(
        QStringList { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    // A hand-made -h/--help, so the help shows only vesk-cli's own options.
    parser.addOption(helpOption);
    // Qt adds -v and --version; the version printed is the application's.
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption formatOption(QStringLiteral("format"),
        QStringLiteral("Read FILE with the format NAME first."), QStringLiteral("NAME"));
    const QCommandLineOption fromOption(QStringLiteral("from"),
        QStringLiteral("Read IN with the format NAME first."), QStringLiteral("NAME"));
    const QCommandLineOption toOption(
        QStringLiteral("to"), QStringLiteral("Write OUT in the format NAME."), QStringLiteral("NAME"));
    const QCommandLineOption passwordFileOption(QStringLiteral("password-file"),
        QStringLiteral("Take the password from the first line of the file F."), QStringLiteral("F"));
    const QCommandLineOption encryptionOption(QStringLiteral("encryption"),
        QStringLiteral("convert: protect OUT with strong, compatible or no encryption."),
        QStringLiteral("KIND"));
    const QCommandLineOption newPasswordFileOption(QStringLiteral("new-password-file"),
        QStringLiteral("convert: OUT's password from the first line of the file F."), QStringLiteral("F"));
    // These take a value and apply to more than one command, so their values are read before the
    // command is matched.
    parser.addOptions(
        { formatOption, fromOption, toOption, passwordFileOption, encryptionOption, newPasswordFileOption });
    // The option dialogs of the text format, answered from the command line.
    const QCommandLineOption separatorOption(QStringLiteral("separator"),
        QStringLiteral("Text files: notes are separated by lines of TEXT (\"=====\")."),
        QStringLiteral("TEXT"));
    const QCommandLineOption noFillOption(
        QStringLiteral("no-fill"), QStringLiteral("Reading text: keep the lines of a note as they are."));
    const QCommandLineOption noIndentOption(
        QStringLiteral("no-indent"), QStringLiteral("Reading text: start no paragraph with a tab."));
    const QCommandLineOption noWrapOption(
        QStringLiteral("no-wrap"), QStringLiteral("Writing text: leave long lines whole."));
    const QCommandLineOption wrapColumnOption(QStringLiteral("wrap-column"),
        QStringLiteral("Writing text: wrap lines at column N, 20 to 256 (72)."), QStringLiteral("N"));
    const QCommandLineOption encodingOption(QStringLiteral("encoding"),
        QStringLiteral("Text and CSV files: read in ENC, auto, utf-8 or windows-1252 (auto: UTF-8 when the "
                       "file starts with its byte-order mark or is valid UTF-8 beyond ASCII, otherwise "
                       "Windows-1252); text written in ENC, utf-8 or windows-1252 (utf-8)."),
        QStringLiteral("ENC"));
    const QCommandLineOption lineEndsOption(QStringLiteral("line-ends"),
        QStringLiteral("Writing text: lines end with E, lf or crlf (lf)."), QStringLiteral("E"));
    parser.addOptions({ separatorOption, noFillOption, noIndentOption, noWrapOption, wrapColumnOption,
        encodingOption, lineEndsOption });
    // The option dialog of the CSV format, answered from the command line.
    const QCommandLineOption headerRowOption(QStringLiteral("header-row"),
        QStringLiteral("Reading CSV: the first line holds the column titles, not a note."));
    const QCommandLineOption fieldTitlesOption(QStringLiteral("field-titles"),
        QStringLiteral("Reading CSV: begin each body line with its column's title."));
    const QCommandLineOption fieldSeparatorOption(QStringLiteral("field-separator"),
        QStringLiteral("Reading CSV: fields are separated by S: comma, semicolon, colon or tab (comma)."),
        QStringLiteral("S"));
    const QCommandLineOption quoteOption(QStringLiteral("quote"),
        QStringLiteral("Reading CSV: fields are quoted with Q: double or single (double)."),
        QStringLiteral("Q"));
    const QCommandLineOption ignoreEmptyOption(
        QStringLiteral("ignore-empty"), QStringLiteral("Reading CSV: leave empty fields out of the body."));
    parser.addOptions(
        { headerRowOption, fieldTitlesOption, fieldSeparatorOption, quoteOption, ignoreEmptyOption });
    // The search and print switches are declared by helpers; their values are read at the end,
    // once the command is known.
    AddSearchSwitches(parser);
    AddPrintSwitches(parser);
    // The two positional entries only shape the help text; the parser accepts any number of
    // positional arguments and the count is checked against the command table.
    parser.addPositionalArgument(
        QStringLiteral("command"), QStringLiteral("info, dump, ls, cat, convert, search, query or print."));
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("The command's files."),
        QStringLiteral("[arguments...]"));

    // parse, not process, so an unknown option or a missing value becomes a CliError instead of Qt
    // printing and exiting by itself.
    if (!parser.parse(application.arguments()))
        throw CliError(parser.errorText().toStdString());
    // showHelp and showVersion end the process and never return, so help and version win over any
    // other argument.
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    if (parser.isSet(versionOption))
        parser.showVersion();

    QStringList positional = parser.positionalArguments();
    // With no command at all the help is shown and the exit status is 0.
    if (positional.isEmpty())
        parser.showHelp(0);

    CommandLine line;
    // takeFirst removes the command, so what is left in positional is exactly the command's
    // arguments.
    line.command = positional.takeFirst().toStdString();
    for (const QString& argument : positional)
        line.arguments.push_back(argument.toStdString());
    line.format = ValueOf(parser, formatOption);
    line.from = ValueOf(parser, fromOption);
    line.to = ValueOf(parser, toOption);
    line.passwordFile = ValueOf(parser, passwordFileOption);
    line.encryption = ValueOf(parser, encryptionOption);
    line.newPasswordFile = ValueOf(parser, newPasswordFileOption);
    // Checked before the command is matched, so a bad value is reported even for a command that
    // would refuse --encryption.
    if (line.encryption && *line.encryption != "strong" && *line.encryption != "compatible"
        && *line.encryption != "none")
        throw CliError("The encryption is strong, compatible or none");

    // Commands match exactly and case-sensitively; a name not in the table falls through to the
    // error at the end.
    for (const CommandShape& shape : kCommands) {
        if (line.command != shape.name)
            continue;
        // Too few and too many arguments give the same usage message.
        if (line.arguments.size() != shape.argumentCount)
            throw CliError(std::string("Usage: vesk-cli ") + shape.usage);
        if (line.format && !shape.takesFormat)
            Refuse("format", shape);
        if (line.from && !shape.takesFromTo)
            Refuse("from", shape);
        if (line.to && !shape.takesFromTo)
            Refuse("to", shape);
        if (line.encryption && !shape.takesFromTo)
            Refuse("encryption", shape);
        // --encryption is refused above for every command but convert, so --new-password-file is
        // in effect convert-only as well.
        if (line.newPasswordFile && !line.encryption)
            throw CliError("Option --new-password-file goes with --encryption");
        // The text and CSV options go with the formats a conversion reads and writes.
        for (const QCommandLineOption* option : { &separatorOption, &noFillOption, &noIndentOption,
                 &noWrapOption, &wrapColumnOption, &encodingOption, &lineEndsOption, &headerRowOption,
                 &fieldTitlesOption, &fieldSeparatorOption, &quoteOption, &ignoreEmptyOption }) {
            // names().constFirst() is the name the option was declared with, such as "separator",
            // so the message reads "Option --separator does not apply to ls".
            if (parser.isSet(*option) && !shape.takesFromTo)
                Refuse(option->names().constFirst().toStdString().c_str(), shape);
        }
        // The values are converted only after every refusal has passed, so a command that refuses
        // an option never reports an error about its value.
        if (parser.isSet(separatorOption))
            line.text.separator = SeparatorBytes(parser.value(separatorOption));
        line.text.noFill = parser.isSet(noFillOption);
        line.text.noIndent = parser.isSet(noIndentOption);
        line.text.noWrap = parser.isSet(noWrapOption);
        if (parser.isSet(wrapColumnOption))
            line.text.wrapColumn = WrapColumn(parser.value(wrapColumnOption));
        if (parser.isSet(encodingOption))
            line.text.encoding = line.csv.encoding = Encoding(parser.value(encodingOption));
        if (parser.isSet(lineEndsOption))
            line.text.lineEnds = LineEnds(parser.value(lineEndsOption));
        line.csv.headerRow = parser.isSet(headerRowOption);
        line.csv.fieldTitles = parser.isSet(fieldTitlesOption);
        if (parser.isSet(fieldSeparatorOption))
            line.csv.fieldSeparator = FieldSeparator(parser.value(fieldSeparatorOption));
        if (parser.isSet(quoteOption))
            line.csv.quote = QuoteChar(parser.value(quoteOption));
        line.csv.ignoreEmpty = parser.isSet(ignoreEmptyOption);
        // The command name is passed so the helpers can refuse switches that do not fit the
        // command.
        line.search = ReadSearchSwitches(parser, line.command);
        line.print = ReadPrintSwitches(parser, line.command);
        return line;
    }
    // Reached only when no entry of the command table has this name.
    throw CliError("Unknown command: " + line.command + " (see vesk-cli --help)");
}

} // namespace vesk::cli
