#include "app/Main.h"

#include "app/NoteClipboard.h"
#include "app/VeskApplication.h"
#include "automation/AutomationServer.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "formats/Templates.h"

int main(int argc, char** argv)
{
    // Registering needs no window and no display.
    const vesk::TAutomationSwitches automation = vesk::ParseAutomationSwitches(argc - 1, argv + 1);
    if (automation.Register || automation.Unregister)
        return vesk::TAutomationServer::RunRegistrationSwitch(automation);

    vesk::VeskApplication application(argc, argv);
    // Serving before the window exists: a client's call answers while the first start's User
    // Information dialog is open.
    auto* server = new vesk::TAutomationServer(automation, QDBusConnection::sessionBus(), &application);
    vesk::TKDocManager& manager = vesk::DocManager();
    vesk::RegisterDocumentClass(manager);
    vesk::RegisterTemplates(manager);

    int result = 0;
    {
        vesk::TMainForm mainForm;
        server->AttachMainWindow(&mainForm);
        application.CloseOnTerminationSignals(&mainForm);
        // A client shows the window of an instance started for it when it wants it seen.
        if (!server->StartedByAutomation())
            mainForm.show();
        if (mainForm.ProcessCommandLine(application.arguments().mid(1)))
            result = application.exec();
    }
    // A note copied here cannot be pasted once the program has ended.
    vesk::ReleaseClipboardNote();
    return result;
}
