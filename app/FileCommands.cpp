/*
 * Registers the File commands. New and Open go straight to the document manager, and Exit closes
 * the main window. The others act on the notes pane's current document and do nothing when the
 * pane has none. Save is the only one with an enable test; the rest are never disabled.
 */
#include "app/FileCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "app/dialogs/SummaryInfoForm.h"
#include "core/DocView.h"
#include "core/KDocManager.h"

namespace vesk {

TFileCommands::TFileCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::FileNew, [] { DocManager().FileNew(); });
    registry.Add(C::FileOpen, [] { DocManager().FileOpen(); });
    registry.Add(C::FileSave, [this] { OnFileSave(); },
        [](const ICommandState& state) { return !state.DocumentReadOnly() && state.DocumentModified(); });
    registry.Add(C::FileSaveAs, [this] { OnFileSaveAs(); });
    registry.Add(C::FileImport, [this] { OnFileImport(); });
    registry.Add(C::FileExport, [this] { OnFileExport(); });
    registry.Add(C::FileProperties, [this] { OnFileProperties(); });
    registry.Add(C::FileExit, [this] { window_.close(); });
}

void TFileCommands::OnFileSave()
{
    if (TVeskDocument* document = pane_.Document())
        document->SaveIfWritable();
}

void TFileCommands::OnFileSaveAs()
{
    if (TVeskDocument* document = pane_.Document())
        document->SaveAs();
}

void TFileCommands::OnFileImport()
{
    if (TVeskDocument* document = pane_.Document())
        document->Import();
}

void TFileCommands::OnFileProperties()
{
    TVeskDocument* document = pane_.Document();
    // The document is marked modified only when EditSummaryInfo returns true; a false result
    // leaves the modified flag as it was.
    if (document && TSummaryInfoForm::EditSummaryInfo(&window_, *document->SummaryInfo()))
        document->SetModified(true);
}

void TFileCommands::OnFileExport()
{
    if (TVeskDocument* document = pane_.Document())
        document->Export();
}

} // namespace vesk
