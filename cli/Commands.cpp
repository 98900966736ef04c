/*
 * RunCommand carries out one parsed command line. For convert, it sets the dialog answers in
 * advance and opens the input with --from. It then picks the output template with --to, applies
 * --encryption through Protect and writes. Every other command opens its single input with
 * --format and passes the document to one printer: Info, List or Cat here, or DumpDocument,
 * Search, Query or PrintToPdf. CliSession does the opening and writing, and uses the prompts
 * object it is built with.
 */
#include "cli/Commands.h"

#include "cli/CliError.h"
#include "cli/CliPrompts.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/JsonDump.h"
#include "cli/NoteWalk.h"
#include "cli/OutputText.h"
#include "cli/PrintCommand.h"
#include "cli/SearchCommands.h"
#include "core/DocView.h"
#include "core/KDocTemplate.h"
#include "core/VUtility.h"
#include "storage/OlePropSet.h"
#include "util/Cp1252.h"
#include "util/DateFormat.h"

#include <ostream>
#include <string>

namespace vesk::cli {

namespace {

// Fixed separators, so the output does not change with the locale.
constexpr const char* kDateTimePicture = "yyyy'-'mm'-'dd hh':'nn':'ss";

// Date-time 0 is how the summary says "never".
std::string DateTimeText(TDateTime dateTime)
{
    // For example, a Created time of 0 prints the line "Created: " with nothing after the blank.
    return dateTime == 0 ? std::string() : FormatDateTime(kDateTimePicture, dateTime);
}

void Line(std::ostream& out, const char* label, const std::string& utf8)
{
    out << label << ' ' << utf8 << '\n';
}

void TextLine(std::ostream& out, const char* label, const std::string& cp1252)
{
    // The summary texts go through MessageLines before they reach Line, which writes its text as
    // it stands.
    Line(out, label, MessageLines(cp1252));
}

int CountNotes(const TVeskDocument& document)
{
    const TNoteList* topLevel = document.Root().Children();
    // The root itself is not counted, and a root without a children list gives 0.
    return topLevel ? topLevel->TotalCount() : 0;
}

const char* ProtectionName(const TVeskDocument& document)
{
    if (!document.Encrypted())
        return "none";
    // Encryption is tested before strength, so an unencrypted document reports "none" whatever its
    // strong flag says.
    return document.StrongEncryption() ? "strong" : "compatible";
}

// The protection --encryption asks for, with the password given for the output or, failing
// that, the one the input was opened with.
void Protect(TVeskDocument& document, const CommandLine& line, const TKDocTemplate& target)
{
    // Without --encryption, the document keeps the protection it was opened with.
    if (!line.encryption)
        return;
    // Any value other than "strong" or "none" ends up as the non-strong protection.
    const bool strong = *line.encryption == "strong";
    // Removing protection needs no password and works for every target format, because it returns
    // before the native check.
    if (*line.encryption == "none") {
        document.SetEncrypted(false);
        document.SetStrongEncryption(false);
        document.SetPassword(std::string());
        return;
    }
    // Only a native template can take a password. So this check needs the target, which is why
    // RunCommand resolves it before calling Protect.
    if (!target.HasFlag(tfNative))
        throw CliError(
            "The " + target.Name() + " format has no such protection; write Vesk2 with --encryption");
    std::optional<std::string> password = NewPassword(line.newPasswordFile);
    // The input's password is reused only when the input was encrypted. An unencrypted input with
    // no new password fails below.
    if (!password && document.Encrypted())
        password = document.Password();
    // An empty password counts as none, whether it was given or inherited.
    if (!password || password->empty())
        throw CliError("The output needs a password: --new-password-file or VESK_NEW_PASSWORD");
    document.SetPassword(*password);
    document.SetEncrypted(true);
    document.SetStrongEncryption(strong);
}

// The labels of the summary dialog where it has the field.
void Info(TVeskDocument& document, std::ostream& out)
{
    Line(out, "Format:", document.Template()->Name());
    Line(out, "Encrypted:", document.Encrypted() ? "yes" : "no");
    Line(out, "Notes:", std::to_string(CountNotes(document)));
    const TSummaryInformation& summary = *document.SummaryInfo();
    TextLine(out, "Title:", summary.Title());
    TextLine(out, "Subject:", summary.Subject());
    TextLine(out, "Author:", summary.Author());
    TextLine(out, "Keywords:", summary.Keywords());
    TextLine(out, "Comments:", summary.Comments());
    TextLine(out, "Template:", summary.Template());
    TextLine(out, "Last Saved By:", summary.LastAuthor());
    Line(out, "Revision Number:", std::to_string(summary.RevNumber()));
    // This uses integer division: an edit time of 150 prints "2 minutes".
    Line(out, "Total Editing Time:", std::to_string(summary.EditTime() / 60) + " minutes");
    Line(out, "Created:", DateTimeText(summary.Created()));
    Line(out, "Modified:", DateTimeText(summary.LastSaved()));
    Line(out, "Last Printed:", DateTimeText(summary.LastPrinted()));
    Line(out, "Pages:", std::to_string(summary.PageCount()));
    Line(out, "Words:", std::to_string(summary.WordCount()));
    Line(out, "Characters:", std::to_string(summary.CharCount()));
    TextLine(out, "Application:", summary.AppName());
    Line(out, "Security:", std::to_string(summary.Security()));
    Line(out, "Protection:", ProtectionName(document));
}

void List(TVeskDocument& document, std::ostream& out)
{
    // The root is not printed. Each path starts with a backslash and is converted from
    // Windows-1252. Returning true lets the walk reach every note.
    WalkNotes(document.Root(), [&out](const TNote&, const std::string& path) {
        out << cp1252::toUtf8(path) << '\n';
        return true;
    });
}

void Cat(TVeskDocument& document, const std::string& path, std::ostream& out)
{
    // FindNote throws CliError when no note has the path.
    const TNote& note = FindNote(document.Root(), path);
    const std::string text = UnixLineEnds(TVHelper::Helper().RtfToUtf8Text(note.Text()));
    out << text;
    // A final newline is added only when the text lacks one, so an empty note prints nothing at
    // all.
    if (!text.empty() && text.back() != '\n')
        out << '\n';
}

} // namespace

// The fixed indexes into arguments rely on ParseCommandLine having rejected a wrong number of
// arguments.
void RunCommand(const CommandLine& line, CliPrompts& prompts, std::ostream& out)
{
    CliSession session(prompts);
    if (line.command == "convert") {
        // The answers are set before Open and TemplateForWriting, so they are in place for any
        // dialog that either of them raises.
        prompts.AnswerTextDialogs(line.text);
        prompts.AnswerCSVDialog(line.csv);
        const std::unique_ptr<TVeskDocument> document = session.Open(line.arguments[0], line.from);
        TKDocTemplate& target = session.TemplateForWriting(line.arguments[1], line.to);
        // Protect runs after the target is known, because it checks the target's native flag. It
        // runs before Write, so the written file gets the new protection.
        Protect(*document, line, target);
        session.Write(*document, line.arguments[1], target);
        return;
    }
    // A command not named below still opens the file but writes nothing.
    const std::unique_ptr<TVeskDocument> document = session.Open(line.arguments[0], line.format);
    if (line.command == "info")
        Info(*document, out);
    else if (line.command == "dump")
        DumpDocument(*document, out);
    else if (line.command == "ls")
        List(*document, out);
    else if (line.command == "cat")
        Cat(*document, line.arguments[1], out);
    else if (line.command == "search")
        Search(*document, line.arguments[1], line.search, out);
    else if (line.command == "query")
        Query(*document, line.arguments[1], line.search, out);
    else if (line.command == "print")
        PrintToPdf(*document, line.arguments[1], line.print);
}

} // namespace vesk::cli
