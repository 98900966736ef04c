#include "app/Main.h"

#include "app/NoteClipboard.h"
#include "app/VeskApplication.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "formats/Templates.h"

int main(int argc, char** argv)
{
    vesk::VeskApplication application(argc, argv);
    vesk::TKDocManager& manager = vesk::DocManager();
    vesk::RegisterDocumentClass(manager);
    vesk::RegisterTemplates(manager);

    int result = 0;
    {
        vesk::TMainForm mainForm;
        application.CloseOnTerminationSignals(&mainForm);
        mainForm.show();
        if (mainForm.ProcessCommandLine(application.arguments().mid(1)))
            result = application.exec();
    }
    // A note copied here cannot be pasted once the program has ended.
    vesk::ReleaseClipboardNote();
    return result;
}
