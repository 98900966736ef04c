#pragma once

class QDialogButtonBox;
class QObject;

// Context help. Every Help button, the help key (F1) and the Help menu ask for a context number;
// the help topics map each number to a page and anchor, shown in the help window.
namespace vesk {

// The help context numbers of the dialogs.
inline constexpr int hcNoteProperties = 150;
inline constexpr int hcPrint = 155;
inline constexpr int hcParagraphAttributes = 165;
inline constexpr int hcFind = 180;
inline constexpr int hcReplace = 181;
inline constexpr int hcAutoSave = 185;
inline constexpr int hcNoteList = 186;
inline constexpr int hcQuery = 190;
inline constexpr int hcUserInformation = 220;
inline constexpr int hcSystemInformation = 231;
inline constexpr int hcNoteAdd = 240;
// The glossary editor shares the context of the menu item that opens it.
inline constexpr int hcGlossaryEditor = 1470;
// The password dialogs have no Help button; F1 in them opens the page of Tools Password.
inline constexpr int hcPassword = 1432;
// The print preview has no Help button; F1 in it opens the page of File Print Preview.
inline constexpr int hcPrintPreview = 1090;
// The Summary Information dialog shares the context of File Properties, which opens it.
inline constexpr int hcSummaryInformation = 1110;
// The option dialogs of the text and CSV formats, with numbers of Vesk+'s own beside those of the
// other dialogs.
inline constexpr int hcTextImport = 250;
inline constexpr int hcTextExport = 251;
inline constexpr int hcCSVImport = 252;
// The help's contents, for the main window itself.
inline constexpr int hcContents = 0;

// The help context numbers of the main window's controls.
inline constexpr int hcMainToolbar = 1560;
inline constexpr int hcFormatToolbar = 1570;
inline constexpr int hcStatusBar = 1580;
inline constexpr int hcTitles = 1590;
inline constexpr int hcEditor = 1600;

// Opens the help window at the context's page and anchor, or at the contents for a number
// without a topic.
void ShowHelpContext(int context);

// Gives a widget (a window, a control, a menu) or an action its context: F1 on the focused
// widget opens the context of the nearest widget up its parents that has one; F1 in an open menu
// opens the highlighted item's.
void SetHelpContext(QObject* target, int context);

// Lets the box's Help button show the context without closing the dialog; F1 in the dialog shows
// the same context.
void ConnectHelp(QDialogButtonBox* buttons, int context);

} // namespace vesk
