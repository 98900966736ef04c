#pragma once

#include "app/CommandGroup.h"

// Tools: the Options dialog, the marked notes, the document's password and the glossary.
namespace vesk {

class TToolsCommands : public TCommandGroup {
public:
    TToolsCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);

private:
    void OnToolsOptions();
    void OnToolsViewMarks();
    void OnToolsClearMarks();
    // The Print button of the marked-notes list.
    void PrintMarkedNotes();
};

} // namespace vesk
