/*
 * Runs the document framework for one command-line session. The constructor registers the notes
 * document class and the templates, and every lookup afterwards goes through that manager's
 * template list. Open turns the model's exceptions into CliError with the file name in front.
 * TemplateForWriting picks a template by name or by extension. Write stores a one-shot file-dialog
 * answer in the prompts and then calls Save As or Export, so the framework's own dialog receives
 * the output name.
 */
#include "cli/CliSession.h"

#include "cli/CliError.h"
#include "cli/CliPrompts.h"
#include "cli/OutputText.h"
#include "core/DocView.h"
#include "formats/Templates.h"
#include "util/Exceptions.h"

#include <algorithm>

namespace vesk::cli {

namespace {

// Lower-cases ASCII letters only; bytes of 128 and above stay as they are, so names match in any
// case only for ASCII letters.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

// Of the file name part, without the dot, lower-cased; empty when there is none.
std::string ExtensionOf(const std::string& fileName)
{
    // Only '/' counts as a separator. Example: "dir.v/notes" has its dot before the slash and
    // gives ""; "a/B.VSK" gives "vsk"; "name." gives "".
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Lower(fileName.substr(dot + 1));
}

bool Writes(const TKDocTemplate& format)
{
    return format.HasFlag(tfNative) || format.HasFlag(tfExport);
}

bool Reads(const TKDocTemplate& format)
{
    return format.HasFlag(tfNative) || format.HasFlag(tfImport);
}

} // namespace

CliSession::CliSession(CliPrompts& prompts)
    : prompts_(prompts)
{
    RegisterDocumentClass(manager_);
    RegisterTemplates(manager_);
}

// Linear scan in registration order; the first template whose name matches wins. The list of names
// builds up as the scan goes, so by the time it throws it holds every template.
TKDocTemplate& CliSession::TemplateNamed(const std::string& name) const
{
    std::string known;
    for (TKDocTemplate* format : manager_.Templates()) {
        if (Lower(format->Name()) == Lower(name))
            return *format;
        known += (known.empty() ? "" : ", ") + format->Name();
    }
    throw CliError("Unknown format: " + name + " (known: " + known + ")");
}

std::unique_ptr<TVeskDocument> CliSession::Open(
    const std::string& fileName, const std::optional<std::string>& format)
{
    // A named format that cannot read is refused before any loading starts.
    TKDocTemplate* chosen = format ? &TemplateNamed(*format) : nullptr;
    if (chosen && !Reads(*chosen))
        throw CliError("The " + chosen->Name() + " format cannot be read");
    std::unique_ptr<TKDocument> document;
    try {
        // Only the model's Exception is caught and rewrapped; any other exception passes through
        // unchanged.
        document = manager_.LoadDocument(fileName, chosen, true);
    } catch (const Exception& error) {
        // The file's name goes with the cause, as in the window's "Unable to load document".
        throw CliError(fileName + ": " + ErrorLine(error.what()));
    }
    // Every document of this manager is made by the notes document class registered above.
    return std::unique_ptr<TVeskDocument>(static_cast<TVeskDocument*>(document.release()));
}

TKDocTemplate& CliSession::TemplateForWriting(
    const std::string& fileName, const std::optional<std::string>& format) const
{
    if (format) {
        TKDocTemplate& named = TemplateNamed(*format);
        if (!Writes(named))
            throw CliError("The " + named.Name() + " format cannot be written");
        return named;
    }
    const std::string extension = ExtensionOf(fileName);
    if (extension.empty())
        throw CliError(fileName + " has no extension to choose a format by; name one with --to");
    // The first writing template in registration order whose default extension equals the
    // lower-cased extension wins, so two formats that share an extension resolve to the one
    // registered first.
    for (TKDocTemplate* candidate : manager_.Templates())
        if (Writes(*candidate) && candidate->DefaultExt() == extension)
            return *candidate;
    throw CliError("No format writes ." + extension + " files; name one with --to");
}

void CliSession::Write(TVeskDocument& document, const std::string& fileName, TKDocTemplate& format)
{
    // This must come directly before SaveAs or Export: the answer holds for one dialog only and is
    // matched by this template's description and pattern, and that is how the dialog's choice
    // lands on this format and file.
    prompts_.AnswerNextFileDialog(fileName, format.Description(), format.Pattern());
    // A false result, such as a dialog that offered no matching filter and so was cancelled,
    // becomes a CliError.
    const bool written = format.HasFlag(tfNative) ? document.SaveAs() : document.Export();
    if (!written)
        throw CliError("The " + format.Name() + " format cannot be written");
}

} // namespace vesk::cli
