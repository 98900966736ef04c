/*
 * Registers the Help commands. Three of them open pages of the single help window. The others open
 * the program's web address in the desktop's browser, show a system report, or show the About box.
 * The two dialogs run modally with the main window as parent.
 */
#include "app/HelpCommands.h"

#include "app/CommandRegistry.h"
#include "app/Main.h"
#include "app/dialogs/AboutBox.h"
#include "app/dialogs/HelpWindow.h"
#include "app/dialogs/MessageBoxes.h"
#include "app/dialogs/SysInfoForm.h"
#include "config/VConfig.h"
#include "util/AppInfo.h"
#include "util/KVersionInfo.h"
#include "widgets/ModelText.h"

#include <QDesktopServices>
#include <QUrl>

namespace vesk {

THelpCommands::THelpCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::HelpTopics, [] { THelpWindow::Instance().ShowContents(); });
    registry.Add(C::HelpSearch, [] { THelpWindow::Instance().ShowSearch(); });
    registry.Add(C::HelpHelp, [] { THelpWindow::Instance().ShowPage(QStringLiteral("using-help.html")); });
    registry.Add(C::HelpWeb, [this] { OnHelpWeb(); });
    registry.Add(C::HelpSysInfo, [this] { OnHelpSysInfo(); });
    registry.Add(C::HelpAbout, [this] { OnHelpAbout(); });
}

void THelpCommands::OnHelpWeb()
{
    const QString address = FromModelText(ProgramVersion().WebAddress);
    // When the desktop cannot open the address, an error message names it, so the user can open it
    // by hand.
    if (!QDesktopServices::openUrl(QUrl(address)))
        ShowMessage(&window_, MessageKind::Error,
            "No web browser could be started to show " + ModelText(address) + ".", std::string());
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
