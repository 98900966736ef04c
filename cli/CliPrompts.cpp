/*
 * Answers the model's prompts for the command line. A password comes from a file's first line,
 * else an environment variable, else the terminal. A file dialog is answered only by a one-shot
 * answer that AnswerNextFileDialog stores and chooseFile consumes when one of the dialog's filters
 * matches. The text and CSV option dialogs are answered by laying the stored command-line answers
 * over the entries the dialog would show. Messages go to standard error.
 */
#include "cli/CliPrompts.h"

#include "cli/CliError.h"
#include "cli/OutputText.h"
#include "cli/TerminalPassword.h"
#include "util/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vesk::cli {

namespace {

// Enough for any password; a longer first line means the file is something else.
constexpr std::size_t kMaxPasswordFileLine = 4096;

// Reads the first line byte by byte, up to LF or the end of the file; an empty file gives an empty
// password. The length check comes before the append, so a line of exactly 4096 bytes is accepted
// and a 4097th byte throws.
std::string ReadPasswordFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw CliError("Unable to read the password file " + fileName + ": " + std::strerror(errno));
    std::string line;
    char c = 0;
    // At the end of the file get sets failbit and eofbit, which is normal here; only badbit,
    // checked below, means a read error.
    while (file.get(c) && c != '\n') {
        if (line.size() == kMaxPasswordFileLine)
            throw CliError("The password in " + fileName + " is too long");
        line += c;
    }
    if (file.bad())
        throw CliError("Unable to read the password file " + fileName);
    // Drops the CR of a CRLF line end, so "secret\r\n" gives "secret".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::optional<std::string> NewPassword(const std::optional<std::string>& passwordFile)
{
    // A named file wins over the environment variable; a file that cannot be read throws rather
    // than falling back.
    if (passwordFile)
        return ReadPasswordFile(*passwordFile);
    // The variable's value is used as it stands; one that is set but empty gives an empty
    // password, not a prompt.
    if (const char* fromEnvironment = std::getenv("VESK_NEW_PASSWORD"))
        return std::string(fromEnvironment);
    return std::nullopt;
}

CliPrompts::CliPrompts(std::optional<std::string> passwordFile)
    : passwordFile_(std::move(passwordFile))
{
}

void CliPrompts::AnswerNextFileDialog(std::string fileName, std::string description, std::string pattern)
{
    fileAnswer_ = FileAnswer { std::move(fileName), std::move(description), std::move(pattern) };
}

// The kind and caption are not used: every message is one stderr text, flushed at once.
void CliPrompts::message(MessageKind, const std::string& text, const std::string&)
{
    const std::string shown = MessageLines(text);
    std::fprintf(stderr, "%s\n", shown.c_str());
    std::fflush(stderr);
}

std::optional<FileChoice> CliPrompts::chooseFile(const FileRequest& request)
{
    if (!fileAnswer_)
        return std::nullopt;
    // The answer is taken before the filters are matched, so it serves only one dialog: a dialog
    // with no matching filter is cancelled and the answer is lost as well.
    const FileAnswer answer = std::move(*fileAnswer_);
    fileAnswer_.reset();
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
        const FileFilter& filter = request.filters[i];
        if (filter.description == answer.description && filter.pattern == answer.pattern)
            return FileChoice { answer.fileName, static_cast<int>(i) + 1, false };
    }
    return std::nullopt;
}

std::optional<std::string> CliPrompts::password(const std::string& fileName)
{
    if (passwordFile_)
        return ReadPasswordFile(*passwordFile_);
    if (const char* fromEnvironment = std::getenv("VESK_PASSWORD"))
        return std::string(fromEnvironment);
    // The file name is held in Windows-1252 and is converted to UTF-8 for the terminal prompt.
    return ReadTerminalPassword("Enter Password for " + cp1252::toUtf8(fileName) + ":");
}

std::optional<TextImportEntries> CliPrompts::textImport(const TextImportEntries& shown)
{
    // Starts from the dialog's own entries, so anything left unanswered keeps the value the dialog
    // shows; noFill and noIndent can only switch options off.
    TextImportEntries entries = shown;
    if (textAnswers_.separator)
        entries.separator = *textAnswers_.separator;
    if (textAnswers_.noFill)
        entries.fillParagraphs = false;
    if (textAnswers_.noIndent)
        entries.indentParagraphs = false;
    if (textAnswers_.encoding)
        entries.encoding = *textAnswers_.encoding;
    return entries;
}

std::optional<TextExportEntries> CliPrompts::textExport(const TextExportEntries& shown)
{
    // The wrap and line-end answers apply only here; noFill and noIndent are for reading and are
    // ignored when writing.
    TextExportEntries entries = shown;
    if (textAnswers_.separator)
        entries.separator = *textAnswers_.separator;
    if (textAnswers_.noWrap)
        entries.wrapText = false;
    if (textAnswers_.wrapColumn)
        entries.wrapColumn = *textAnswers_.wrapColumn;
    if (textAnswers_.encoding)
        entries.encoding = *textAnswers_.encoding;
    if (textAnswers_.lineEnds)
        entries.lineEnds = *textAnswers_.lineEnds;
    return entries;
}

std::optional<CSVImportEntries> CliPrompts::csvImport(const CSVImportEntries& shown)
{
    // The CSV flags can only switch options on; a false flag leaves the dialog's value as it is.
    CSVImportEntries entries = shown;
    if (csvAnswers_.headerRow)
        entries.hasHeaderRow = true;
    if (csvAnswers_.fieldTitles)
        entries.includeFieldTitles = true;
    if (csvAnswers_.fieldSeparator)
        entries.fieldSeparator = *csvAnswers_.fieldSeparator;
    if (csvAnswers_.quote)
        entries.quoteChar = *csvAnswers_.quote;
    if (csvAnswers_.ignoreEmpty)
        entries.ignoreEmptyFields = true;
    if (csvAnswers_.encoding)
        entries.encoding = *csvAnswers_.encoding;
    return entries;
}

} // namespace vesk::cli
