/*
 * Holds the process-wide prompt handler, which defaults to SilentPrompts and answers without
 * showing anything. Questions get No, or Cancel when it is offered. Requests for values get
 * nothing, and import or export dialogs get their shown entries back unchanged. setPrompts swaps
 * the handler, and Confirm counts only an explicit Yes.
 */
#include "core/Prompts.h"

namespace vesk {

namespace {

SilentPrompts silentPrompts;
IPrompts* current = &silentPrompts;

} // namespace

void SilentPrompts::message(MessageKind, const std::string&, const std::string&)
{
}

Answer SilentPrompts::ask(const std::string&, const std::string&, bool withCancel)
{
    // Offered Cancel, the silent answer aborts the caller's operation instead of choosing No.
    return withCancel ? Answer::Cancel : Answer::No;
}

Answer SilentPrompts::askDefaultNo(const std::string&, const std::string&)
{
    return Answer::No;
}

AutoSaveAnswer SilentPrompts::askAutoSave(const std::string&, const std::string&)
{
    return AutoSaveAnswer::No;
}

std::optional<FileChoice> SilentPrompts::chooseFile(const FileRequest&)
{
    return std::nullopt;
}

std::optional<std::string> SilentPrompts::password(const std::string&)
{
    return std::nullopt;
}

std::optional<PasswordEntries> SilentPrompts::assignPassword(const PasswordEntries&)
{
    return std::nullopt;
}

std::optional<NoteAddEntries> SilentPrompts::noteAdd(const NoteAddEntries&)
{
    return std::nullopt;
}

std::optional<std::string> SilentPrompts::inputText(
    const std::string&, const std::string&, const std::string&)
{
    return std::nullopt;
}

TextImportEntries SilentPrompts::textImport(const TextImportEntries& shown)
{
    return shown;
}

TextExportEntries SilentPrompts::textExport(const TextExportEntries& shown)
{
    return shown;
}

CSVImportEntries SilentPrompts::csvImport(const CSVImportEntries& shown)
{
    return shown;
}

std::string dialogFileName(const std::string& typed, const std::string& defaultExt)
{
    const auto slash = typed.find_last_of('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (defaultExt.empty() || nameStart >= typed.size() || typed.find('.', nameStart) != std::string::npos)
        return typed;
    return typed + "." + defaultExt;
}

IPrompts& prompts()
{
    return *current;
}

void setPrompts(IPrompts* replacement)
{
    // Null restores the silent handler, so prompts() never dereferences null.
    current = replacement ? replacement : &silentPrompts;
}

bool Confirm(const std::string& text)
{
    return prompts().ask(text, "Confirm", false) == Answer::Yes;
}

} // namespace vesk
