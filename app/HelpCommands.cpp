#include "app/HelpCommands.h"

#include "app/CommandRegistry.h"
#include "app/Main.h"
#include "app/dialogs/AboutBox.h"
#include "app/dialogs/SysInfoForm.h"
#include "config/VConfig.h"
#include "core/VUtility.h"
#include "util/AppInfo.h"
#include "util/KVersionInfo.h"
#include "widgets/ModelText.h"

namespace vesk {

THelpCommands::THelpCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    for (const CommandId later : { C::HelpTopics, C::HelpSearch, C::HelpHelp, C::HelpWeb })
        registry.Add(later, NotYetImplemented);
    registry.Add(C::HelpSysInfo, [this] { OnHelpSysInfo(); });
    registry.Add(C::HelpAbout, [this] { OnHelpAbout(); });
}

void THelpCommands::OnHelpSysInfo()
{
    const TKVersionRecord& version = ProgramVersion();
    // The report is UTF-8, the settings' text Windows-1252.
    const std::string organisation = FromModelText(window_.Settings().Organisation).toStdString();
    TSysInfoForm dialog(
        &window_, GatherSystemReport(version.ProductName + ' ' + FileVersionText(version), organisation));
    dialog.exec();
}

void THelpCommands::OnHelpAbout()
{
    TAboutBox dialog(&window_, ProgramVersion(), AppInfo().UserName);
    dialog.exec();
}

} // namespace vesk
