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

std::string ReadPasswordFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw CliError("Unable to read the password file " + fileName + ": " + std::strerror(errno));
    std::string line;
    char c = 0;
    while (file.get(c) && c != '\n') {
        if (line.size() == kMaxPasswordFileLine)
            throw CliError("The password in " + fileName + " is too long");
        line += c;
    }
    if (file.bad())
        throw CliError("Unable to read the password file " + fileName);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::string PasswordBytes(const std::string& utf8)
{
    std::string bytes = cp1252::fromUtf8(utf8);
    // Both a character without a byte and a malformed sequence come back as '?', so the trip back
    // differs from the text given exactly when one of them was there.
    if (cp1252::toUtf8(bytes) != utf8)
        throw CliError("The password holds characters that Windows-1252 cannot represent");
    return bytes;
}

std::optional<std::string> NewPassword(const std::optional<std::string>& passwordFile)
{
    if (passwordFile)
        return PasswordBytes(ReadPasswordFile(*passwordFile));
    if (const char* fromEnvironment = std::getenv("VESK_NEW_PASSWORD"))
        return PasswordBytes(fromEnvironment);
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
        return PasswordBytes(ReadPasswordFile(*passwordFile_));
    if (const char* fromEnvironment = std::getenv("VESK_PASSWORD"))
        return PasswordBytes(fromEnvironment);
    const std::optional<std::string> typed
        = ReadTerminalPassword("Enter Password for " + cp1252::toUtf8(fileName) + ":");
    if (!typed)
        return std::nullopt;
    return PasswordBytes(*typed);
}

std::optional<TextImportEntries> CliPrompts::textImport(const TextImportEntries& shown)
{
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
