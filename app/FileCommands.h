#pragma once

#include "app/CommandGroup.h"

// File: new, open, save, import, export and exit, through the document manager and the notes
// document.
namespace vesk {

class TFileCommands : public TCommandGroup {
public:
    TFileCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

private:
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileImport();
    void OnFileExport();
    void OnFileProperties();
};

} // namespace vesk
