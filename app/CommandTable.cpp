/*
 * Holds the static tables from which the main window builds its menus, toolbars and popups, and
 * returns them as spans. A menu item gives id, object name, caption, shortcut list, hint, help
 * context and a hidden flag. A button gives name, command, hint, icon theme name and whether it is
 * checkable. Hints split at '|' into tooltip and status tip, and a row with id None or a null name
 * becomes a separator.
 */
#include "app/CommandTable.h"

namespace vesk {

namespace {

using C = CommandId;

// Only the id is read before the row becomes a separator, so the null name and caption are never
// touched.
constexpr TCommandItem kSeparator { C::None, nullptr, nullptr, "", "", 0, false };

// Each row reads: id, object name, caption with '&' mnemonic, shortcut, hint, help context (0 for
// none), hidden.
constexpr TCommandItem kFileMenu[] = {
    { C::FileNew, "MFileNew", "&New", "Ctrl+N", "Create a new document", 1020, false },
    { C::FileOpen, "MFileOpen", "&Open...", "Ctrl+O", "Open an existing document", 1030, false },
    { C::FileSave, "MFileSave", "&Save", "Ctrl+S", "Save the document", 1040, false },
    { C::FileSaveAs, "MFileSaveAs", "Save &As...", "Ctrl+Shift+S", "Save the document under a new name", 1050, false },
    kSeparator,
    { C::FileImport, "MFileImport", "&Import...", "", "Import data into the document", 1060, false },
    { C::FileExport, "MFileExport", "&Export...", "", "Export data to a file", 1070, false },
    kSeparator,
    { C::FilePageSetup, "MFilePageSetup", "Page Set&up...", "", "Setup page margins, fonts, etc.", 1080, false },
    { C::FilePrintPreview, "MFilePrintPreview", "Print Pre&view...", "", "Preview|Preview output before printing", 1090, false },
    { C::FilePrint, "MFilePrint", "&Print...", "Ctrl+P", "Print|Print the current document", 1100, false },
    kSeparator,
    { C::FileProperties, "MFileProperties", "Proper&ties...", "", "Edit document properties", 1110, false },
    kSeparator,
    { C::FileExit, "MFileExit", "E&xit", "", "Terminate the application", 1120, false },
};

constexpr TCommandItem kEditMenu[] = {
    { C::EditUndo, "MEditUndo", "&Undo", "Ctrl+Z", "Undo previous edit", 1140, false },
    { C::EditRedo, "MEditRedo", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", "Redo the edit undone last", 0, false },
    kSeparator,
    { C::EditCut, "MEditCut", "Cu&t", "Ctrl+X", "Move selection/note to the Clipboard", 1150, false },
    { C::EditCopy, "MEditCopy", "&Copy", "Ctrl+C", "Copy selection/note to the Clipboard", 1160, false },
    { C::EditPaste, "MEditPaste", "&Paste", "Ctrl+V", "Replace selection with Clipboard contents", 1170, false },
    { C::EditClear, "MEditClear", "&Delete", "Ctrl+Del", "Delete the selection/current note", 1180, false },
    { C::EditSelectAll, "MEditSelectAll", "Select A&ll", "Ctrl+A", "Select all text", 1190, false },
    kSeparator,
    { C::EditInsertFile, "MEditInsertFile", "&Insert File...", "", "Insert file contents at caret", 1200, false },
    kSeparator,
    { C::EditFind, "MEditFind", "&Find...", "Ctrl+F", "Search for text", 1210, false },
    { C::EditReplace, "MEditReplace", "R&eplace...", "Ctrl+H", "Replace text", 1220, false },
    { C::EditQuery, "MEditQuery", "&Query...", "Ctrl+Q", "Search entire document", 1240, false },
    { C::EditGoto, "MEditGoto", "&Go To...", "Ctrl+G", "Find next matching title", 1250, false },
};

constexpr TCommandItem kNoteMenu[] = {
    { C::NoteNew, "MNoteNew", "&New...", "Ins", "New Note|Create a new note", 1270, false },
    { C::NoteRename, "MNoteRename", "&Rename...", "F2", "Rename|Rename the current note", 1280, false },
    kSeparator,
    { C::NoteMark, "MNoteMark", "&Mark", "Ctrl+K", "Toggle the current note's marked status", 1290, false },
    { C::NoteProperties, "MNoteProperties", "&Properties...", "", "Modify note properties", 1300, false },
    { C::NoteMoveUp, "MNoteMoveUp", "Move Up", "Alt+Up", "", 1310, true },
    { C::NoteMoveDown, "MNoteMoveDown", "Move Down", "Alt+Down", "", 0, true },
    { C::NotePromote, "MNotePromote", "Promote", "Alt+Left", "", 0, true },
    { C::NoteDemote, "MNoteDemote", "Demote", "Alt+Right", "", 0, true },
    { C::NoteBack, "MNoteBack", "Back", "Alt+B", "", 0, true },
};

constexpr TCommandItem kFormatMenu[] = {
    { C::FormatFont, "MFormatFont", "&Font...", "", "Change the current font", 1330, false },
    { C::FormatPara, "MFormatPara", "&Paragraph...", "", "Change the current paragraph settings", 1340, false },
    { C::FormatDefaultFont, "MFormatDefaultFont", "&Default Font", "Ctrl+Space", "Formats selection with default font", 0, false },
    { C::FormatBold, "MFormatBold", "Bold", "Ctrl+B", "", 1350, true },
    { C::FormatItalic, "MFormatItalic", "Italic", "Ctrl+I", "", 1360, true },
    { C::FormatUnderline, "MFormatUnderline", "Underline", "Ctrl+U", "", 0, true },
};

constexpr TCommandItem kToolsMenu[] = {
    { C::ToolsOptions, "MToolsOptions", "&Options...", "", "Set preferences", 1380, false },
    { C::ToolsAutodial, "MToolsAutodial", "&Autodial...", "F4", "Dial a number", 1390, false },
    kSeparator,
    { C::ToolsViewMarks, "MToolsViewMarks", "&View Marks...", "", "Display list of marked notes", 1400, false },
    { C::ToolsClearMarks, "MToolsClearMarks", "&Clear Marks", "", "Remove marks from all notes", 1410, false },
    kSeparator,
    { C::ToolsTimestamp, "MToolsTimestamp", "&Timestamp", "Ctrl+T", "", 1420, false },
    { C::ToolsWordCount, "MToolsWordCount", "&Word Count...", "Ctrl+W", "Display number of words in note", 1430, false },
    { C::ToolsFillText, "MToolsFillText", "&Fill Text", "F8", "Remove excess newlines from selection", 1431, false },
    kSeparator,
    { C::ToolsPassword, "MToolsPassword", "&Password...", "", "Assign/change document password", 1432, false },
    { C::ToolsGlossaryExpand, "MToolsGlossaryExpand", "&Expand", "Ctrl+E", "", 1450, true },
    { C::ToolsGlossaryExpand, "MToolsGlossaryExpand2", "Expand2", "Ctrl+/", "", 1460, true },
    { C::ToolsGlossaryModify, "MToolsGlossaryModify", "&Modify...", "", "", 1470, true },
};

constexpr TCommandItem kHelpMenu[] = {
    { C::HelpTopics, "MHelpTopics", "&Topics", "", "Display Help table of contents", 1500, false },
    { C::HelpSearch, "MHelpSearch", "&Search for Help On...", "", "Search Help using keywords", 1510, false },
    { C::HelpHelp, "MHelpHelp", "&How to Use Help", "", "How to use the online Help", 1520, false },
    kSeparator,
    { C::HelpSysInfo, "MHelpSysInfo", "System &Info...", "", "Display system information", 1540, false },
    { C::HelpWeb, "MHelpWeb", "Vesk+ &Web Site...", "", "Visit the Vesk+ web site", 1541, false },
    kSeparator,
    { C::HelpAbout, "MHelpAbout", "&About...", "", "About the application", 1550, false },
};

// Each menu row gives caption, help context and items, and the bar shows them in this order.
constexpr TCommandMenu kMenus[] = {
    { "&File", 1010, kFileMenu },
    { "&Edit", 1130, kEditMenu },
    { "&Note", 1260, kNoteMenu },
    { "F&ormat", 1320, kFormatMenu },
    { "&Tools", 1370, kToolsMenu },
    { "&Help", 1490, kHelpMenu },
};

// Each button row gives name, command, hint, icon theme name and checkable. Every icon name in
// both button tables has its own branch in the drawn fallback icons, so none falls back to the
// plain square.
constexpr TToolButton kMainButtons[] = {
    { "BFileNew", C::FileNew, "New Document|Create a new document", "document-new", false },
    { "BFileOpen", C::FileOpen, "Open|Open an existing document", "document-open", false },
    { "BFileSave", C::FileSave, "Save|Save the document", "document-save", false },
    { nullptr, C::None, nullptr, nullptr, false },
    { "BFilePrint", C::FilePrint, "Print|Print the document", "document-print", false },
    { "BFilePrintPreview", C::FilePrintPreview, "Preview|Preview the document", "document-print-preview", false },
    { nullptr, C::None, nullptr, nullptr, false },
    { "BEditUndo", C::EditUndo, "Undo|Undo previous edit", "edit-undo", false },
    { "BEditCut", C::EditCut, "Cut|Move selection to the Clipboard", "edit-cut", false },
    { "BEditCopy", C::EditCopy, "Copy|Copy selection to the Clipboard", "edit-copy", false },
    { "BEditPaste", C::EditPaste, "Paste|Replace selection with Clipboard contents", "edit-paste", false },
    { nullptr, C::None, nullptr, nullptr, false },
    { "BEditFind", C::EditFind, "Find|Search for text", "edit-find", false },
    { "BEditReplace", C::EditReplace, "Replace|Replace text", "edit-find-replace", false },
    { "BEditGoto", C::EditGoto, "Goto|Find next matching title", "go-jump", false },
    { nullptr, C::None, nullptr, nullptr, false },
    { "BNoteNew", C::NoteNew, "New Note|Create a new note", "list-add", false },
    { "BNoteMark", C::NoteMark, "Mark|Toggle current note's mark", "bookmark-new", false },
    { "BTimestamp", C::ToolsTimestamp, "Timestamp|Insert date/time", "appointment-new", false },
};

// Only the three style buttons are checkable, so only they can show a command's checked state.
constexpr TToolButton kFormatButtons[] = {
    { "BFormatFont", C::FormatFont, "Font|Change the current font", "preferences-desktop-font", false },
    { "BFormatPara", C::FormatPara, "Paragraph|Change the current paragraph settings", "format-justify-left", false },
    { nullptr, C::None, nullptr, nullptr, false },
    { "BFormatBold", C::FormatBold, "Bold|Toggle selection bold", "format-text-bold", true },
    { "BFormatItalic", C::FormatItalic, "Italic|Toggle selection italic", "format-text-italic", true },
    { "BFormatUnderline", C::FormatUnderline, "Underline|Toggle selection underlined", "format-text-underline", true },
};

// Popup rows carry no shortcuts or help contexts; the outline's popup reaches both note commands
// and the Edit clipboard commands.
constexpr TCommandItem kTitlePopup[] = {
    { C::NoteNew, "MNoteNew2", "&New...", "", "", 0, false },
    { C::NoteRename, "MNoteRename2", "&Rename...", "", "", 0, false },
    { C::NoteMark, "MNoteMark2", "Toggle &Mark", "", "", 0, false },
    { C::NoteProperties, "MNoteProperties2", "&Properties...", "", "", 0, false },
    kSeparator,
    { C::EditCut, "MEditCut1", "Cu&t", "", "", 0, false },
    { C::EditCopy, "MEditCopy1", "&Copy", "", "", 0, false },
    { C::EditPaste, "MEditPaste1", "&Paste", "", "", 0, false },
    { C::EditClear, "MEditDelete1", "&Delete", "", "", 0, false },
};

// The editor's popup holds only Edit commands, each with a name distinct from its menu twin.
constexpr TCommandItem kEditPopup[] = {
    { C::EditUndo, "MEditUndo2", "&Undo", "", "", 0, false },
    kSeparator,
    { C::EditCut, "MEditCut2", "Cu&t", "", "", 0, false },
    { C::EditCopy, "MEditCopy2", "&Copy", "", "", 0, false },
    { C::EditPaste, "MEditPaste2", "&Paste", "", "", 0, false },
    kSeparator,
    { C::EditClear, "MEditDelete2", "&Delete", "", "", 0, false },
    { C::EditSelectAll, "MEditSelectAll2", "Select A&ll", "", "", 0, false },
};

} // namespace

// The spans view static constexpr arrays and stay valid for the whole run.
std::span<const TCommandMenu> MainMenus()
{
    return kMenus;
}

std::span<const TToolButton> MainToolButtons()
{
    return kMainButtons;
}

std::span<const TToolButton> FormatToolButtons()
{
    return kFormatButtons;
}

std::span<const TCommandItem> TitlePopupItems()
{
    return kTitlePopup;
}

std::span<const TCommandItem> EditPopupItems()
{
    return kEditPopup;
}

} // namespace vesk
