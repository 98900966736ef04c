#pragma once

class QDialogButtonBox;

// Context help. Every Help button and every help key asks for its context number; the help
// window that maps the numbers to pages comes later, and until then the request says so.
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
// The import and export option dialogs have no context of their own: their Help opens the
// help's contents.
inline constexpr int hcContents = 0;

void ShowHelpContext(int context);

// Lets the box's Help button show the context without closing the dialog.
void ConnectHelp(QDialogButtonBox* buttons, int context);

} // namespace vesk
