#pragma once

#include "app/CommandGroup.h"
#include "print/PrintOptions.h"

#include <memory>

class QPrinter;

// Printing: the Print command with its dialog, the print preview, the page setup, and printing without one for the command line's
// print switch and the marked-notes list.
namespace vesk {

class TPrintForm;

class TPrintCommands : public TCommandGroup {
public:
    TPrintCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);
    ~TPrintCommands() override;

    // The printer the Print dialog set up last, or the desktop's default printer.
    QPrinter& Printer();

private:
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePageSetup();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<TPrintForm> form_;
};

// Prints the document's titles and texts, one copy, on the printer: the whole document
// (psAll) or its marked notes (psMarkedNotes). The "Printing..." window shows the pages and can
// abort the run; the main window is disabled meanwhile.
void PrintDocument(TMainForm& window, TNotesPane& pane, QPrinter& printer, const TPrintOptions& options);

} // namespace vesk
