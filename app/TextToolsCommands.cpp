/*
 * Registers the text tools with the command registry and runs them against the notes pane's
 * editor. Insert File, Timestamp and Fill Text all write through the editor's ImportPlainText.
 * Word Count shows its result in a message box. Availability comes from the predicates given at
 * registration, and the handlers also check read-only state themselves.
 */
#include "app/TextToolsCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/KRichEdit.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "core/Prompts.h"
#include "core/TextTools.h"
#include "core/VUtility.h"
#include "util/DateFormat.h"
#include "util/Exceptions.h"
#include "util/TextEncoding.h"

namespace vesk {

namespace {

// Fill Text works only on the selection, so it needs selected text as well as an editable note.
bool CanFill(const ICommandState& state)
{
    return CanEdit(state) && state.EditorHasSelection();
}

} // namespace

TTextToolsCommands::TTextToolsCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::EditInsertFile, [this] { OnEditInsertFile(); }, CanEdit);
    registry.Add(C::ToolsTimestamp, [this] { OnToolsTimestamp(); }, CanEdit);
    // Word Count and Autodial only read the text, so they are registered without an availability
    // test.
    registry.Add(C::ToolsWordCount, [this] { OnToolsWordCount(); });
    registry.Add(C::ToolsFillText, [this] { OnToolsFillText(); }, CanFill);
    registry.Add(C::ToolsAutodial, [this] { OnToolsAutodial(); });
}

void TTextToolsCommands::OnEditInsertFile()
{
    // The editor must also hold focus, not just be writable; otherwise the command does nothing.
    if (!pane_.EditorFocused() || pane_.EditorReadOnly())
        return;
    FileRequest request;
    request.caption = "Insert File";
    request.filters = { { "Text Files", "*.txt" }, { "RTF Files", "*.rtf" } };
    const std::optional<FileChoice> choice = prompts().chooseFile(request);
    // Cancelling the file dialog leaves the note untouched.
    if (!choice)
        return;
    std::string text;
    // A read failure is reported as a warning and nothing is inserted; any other exception passes
    // on to the caller.
    try {
        text = LoadTextFile(choice->fileName);
    } catch (const EStreamError&) {
        prompts().message(MessageKind::Warning, "Unable to load file", "");
        return;
    }
    // An RTF file too goes in as the text it is, markup and all. Files made on Linux are mostly
    // UTF-8, those of Vesk+ 2.0 Windows-1252: the bytes tell which, as in Text Import.
    pane_.Editor()->ImportPlainText(DecodeText(text, TTextEncoding::Automatic));
}

void TTextToolsCommands::OnToolsTimestamp()
{
    if (pane_.EditorReadOnly())
        return;
    // The four settings are read at each use, so a stamp follows the current date and time
    // formats.
    const TVConfiguration& settings = window_.Settings();
    const std::string picture = TimestampPicture(
        settings.Timestamp, settings.DateFormat, settings.TimeFormat, settings.TimestampSuffix);
    pane_.Editor()->ImportPlainText(FormatDateTime(picture, Now()));
}

void TTextToolsCommands::OnToolsWordCount()
{
    pane_.UpdateDocument();
    const TKRichEdit& editor = *pane_.Editor();
    // With a selection only the selected text is counted, and the message is told which of the two
    // it reports.
    const bool selection = editor.SelLength() > 0;
    const std::string text = selection ? editor.SelectedPlainText() : editor.GetPlainText();
    prompts().message(MessageKind::Information, WordCountMessage(text, selection), "");
}

void TTextToolsCommands::OnToolsFillText()
{
    if (pane_.EditorReadOnly() || pane_.Editor()->SelLength() == 0)
        return;
    std::string text = pane_.Editor()->SelectedPlainText();
    // FillText rewrites the string in place, and the rewritten text is then put back through the
    // editor.
    FillText(text);
    pane_.Editor()->ImportPlainText(text);
}

void TTextToolsCommands::OnToolsAutodial()
{
    // The selected text, possibly empty, goes to the telephony member that the group keeps for its
    // lifetime.
    Autodial(telephony_, pane_.Editor()->SelectedPlainText());
}

} // namespace vesk
