/*
 * Holds the command tables as constexpr arrays and hands them out as spans over static data, valid
 * for the program's lifetime. Array order is display order, and a null name marks a separator.
 * Items are linked by name: each toolbar button's command names a menu item, whose action it
 * triggers and whose enabled state it copies. Each popup entry repeats a menu item's rule and
 * handler under its own name. Every menu and popup name starts with 'M', which is what IdleUpdate
 * filters on, and every button name starts with 'B'.
 */
#include "app/MainCommands.h"

#include "app/Main.h"

namespace vesk {

namespace {

using M = TMainForm;
using R = EnableRule;

// Uses empty strings rather than null for the shortcut and hint, which is how the item type marks
// "none".
constexpr TCommandItem kSeparator { nullptr, nullptr, "", "", R::Always, nullptr, 0, false };

// A hint with a '|' splits into a short tool tip and a long status text, for example Print
// Preview. MFileSave uses the Save rule, so it is disabled until the document or the editor is
// modified.
constexpr TCommandItem kFileMenu[] = {
    { "MFileNew", "&New", "Ctrl+N", "Create a new document", R::Always, &M::OnFileNew, 1020, false },
    { "MFileOpen", "&Open...", "Ctrl+O", "Open an existing document", R::Always, &M::OnFileOpen, 1030,
        false },
    { "MFileSave", "&Save", "Ctrl+S", "Save the document", R::Save, &M::OnFileSave, 1040, false },
    { "MFileSaveAs", "Save &As...", "", "Save the document under a new name", R::Always, &M::OnFileSaveAs,
        1050, false },
    kSeparator,
    { "MFileImport", "&Import...", "", "Import data into the document", R::Always, &M::OnFileImport, 1060,
        false },
    { "MFileExport", "&Export...", "", "Export data to a file", R::Always, &M::OnFileExport, 1070, false },
    kSeparator,
    { "MFilePageSetup", "Page Set&up...", "", "Setup page margins, fonts, etc.", R::Always,
        &M::OnNotYetImplemented, 1080, false },
    { "MFilePrintPreview", "Print Pre&view...", "", "Preview|Preview output before printing", R::Always,
        &M::OnNotYetImplemented, 1090, false },
    { "MFilePrint", "&Print...", "Ctrl+P", "Print|Print the current document", R::Always,
        &M::OnNotYetImplemented, 1100, false },
    kSeparator,
    { "MFileProperties", "Proper&ties...", "", "Edit document properties", R::Always, &M::OnNotYetImplemented,
        1110, false },
    kSeparator,
    { "MFileExit", "E&xit", "", "Terminate the application", R::Always, &M::OnFileExit, 1120, false },
};

// When the editor has focus, the event filter leaves these shortcuts to the editor only where they
// are the platform's standard Copy, Cut, Paste, Undo or SelectAll bindings; Ctrl+Del and the Find
// keys still go to the window.
constexpr TCommandItem kEditMenu[] = {
    { "MEditUndo", "&Undo", "Ctrl+Z", "Undo previous edit", R::Undo, &M::OnEditUndo, 1140, false },
    kSeparator,
    { "MEditCut", "Cu&t", "Ctrl+X", "Move selection/note to the Clipboard", R::Cut, &M::OnEditCut, 1150,
        false },
    { "MEditCopy", "&Copy", "Ctrl+C", "Copy selection/note to the Clipboard", R::Copy, &M::OnEditCopy, 1160,
        false },
    { "MEditPaste", "&Paste", "Ctrl+V", "Replace selection with Clipboard contents", R::Paste,
        &M::OnEditPaste, 1170, false },
    { "MEditClear", "&Delete", "Ctrl+Del", "Delete the selection/current note", R::Delete, &M::OnEditClear,
        1180, false },
    { "MEditSelectAll", "Select A&ll", "Ctrl+A", "Select all text", R::Always, &M::OnEditSelectAll, 1190,
        false },
    kSeparator,
    { "MEditInsertFile", "&Insert File...", "", "Insert file contents at caret", R::Editable,
        &M::OnNotYetImplemented, 1200, false },
    kSeparator,
    { "MEditFind", "&Find...", "Ctrl+F", "Search for text", R::Always, &M::OnNotYetImplemented, 1210, false },
    { "MEditReplace", "R&eplace...", "Ctrl+H", "Replace text", R::Editable, &M::OnNotYetImplemented, 1220,
        false },
    { "MEditQuery", "&Query...", "Ctrl+Q", "Search entire document", R::Always, &M::OnNotYetImplemented, 1240,
        false },
    { "MEditGoto", "&Go To...", "Ctrl+G", "Find next matching title", R::HasNotes, &M::OnNotYetImplemented,
        1250, false },
};

// The items marked hidden are added to the window instead of the menu, so Alt+Up, Alt+Down,
// Alt+Left, Alt+Right and Alt+B work without menu entries. The Mark shortcut, Ctrl+K, wins over
// the editor's own binding through the event filter.
constexpr TCommandItem kNoteMenu[] = {
    { "MNoteNew", "&New...", "", "New Note|Create a new note", R::NotReadOnly, &M::OnNoteNew, 1270, false },
    { "MNoteRename", "&Rename...", "", "Rename|Rename the current note", R::Editable, &M::OnNoteRename, 1280,
        false },
    kSeparator,
    { "MNoteMark", "&Mark", "Ctrl+K", "Toggle the current note's marked status", R::Always, &M::OnNoteMark,
        1290, false },
    { "MNoteProperties", "&Properties...", "", "Modify note properties", R::Always, &M::OnNoteProperties,
        1300, false },
    { "MNoteMoveUp", "Move Up", "Alt+Up", "", R::Always, &M::OnNoteMoveUp, 1310, true },
    { "MNoteMoveDown", "Move Down", "Alt+Down", "", R::Always, &M::OnNoteMoveDown, 0, true },
    { "MNotePromote", "Promote", "Alt+Left", "", R::Always, &M::OnNotePromote, 0, true },
    { "MNoteDemote", "Demote", "Alt+Right", "", R::Always, &M::OnNoteDemote, 0, true },
    { "MNoteBack", "Back", "Alt+B", "", R::Always, &M::OnNoteBack, 0, true },
};

// Bold, Italic and Underline are hidden. They are reached by their shortcuts and by the checkable
// format buttons, which are disabled whenever the Editable rule fails.
constexpr TCommandItem kFormatMenu[] = {
    { "MFormatFont", "&Font...", "", "Change the current font", R::Editable, &M::OnNotYetImplemented, 1330,
        false },
    { "MFormatPara", "&Paragraph...", "", "Change the current paragraph settings", R::Editable,
        &M::OnNotYetImplemented, 1340, false },
    { "MFormatDefaultFont", "&Default Font", "Ctrl+Space", "Formats selection with default font", R::Always,
        &M::OnNotYetImplemented, 0, false },
    { "MFormatBold", "Bold", "Ctrl+B", "", R::Editable, &M::OnFormatBold, 1350, true },
    { "MFormatItalic", "Italic", "Ctrl+I", "", R::Editable, &M::OnFormatItalic, 1360, true },
    { "MFormatUnderline", "Underline", "Ctrl+U", "", R::Editable, &M::OnFormatUnderline, 0, true },
};

// Fill Text uses EditableSelection, so it is enabled only when a writable note has a selection
// longer than zero characters. The three glossary items are hidden and keep only their shortcuts.
constexpr TCommandItem kToolsMenu[] = {
    { "MToolsOptions", "&Options...", "", "Set preferences", R::Always, &M::OnToolsOptions, 1380, false },
    { "MToolsAutodial", "&Autodial...", "F4", "Dial a number", R::Always, &M::OnNotYetImplemented, 1390,
        false },
    kSeparator,
    { "MToolsViewMarks", "&View Marks...", "", "Display list of marked notes", R::Always,
        &M::OnToolsViewMarks, 1400, false },
    { "MToolsClearMarks", "&Clear Marks", "", "Remove marks from all notes", R::Always, &M::OnToolsClearMarks,
        1410, false },
    kSeparator,
    { "MToolsTimestamp", "&Timestamp", "Ctrl+T", "", R::Editable, &M::OnNotYetImplemented, 1420, false },
    { "MToolsWordCount", "&Word Count...", "Ctrl+W", "Display number of words in note", R::Always,
        &M::OnNotYetImplemented, 1430, false },
    { "MToolsFillText", "&Fill Text", "F8", "Remove excess newlines from selection", R::EditableSelection,
        &M::OnNotYetImplemented, 1431, false },
    kSeparator,
    { "MToolsPassword", "&Password...", "", "Assign/change document password", R::Always, &M::OnToolsPassword,
        1432, false },
    { "MToolsGlossaryExpand", "&Expand", "Ctrl+E", "", R::Always, &M::OnNotYetImplemented, 1450, true },
    { "MToolsGlossaryExpand2", "Expand2", "Ctrl+/", "", R::Always, &M::OnNotYetImplemented, 1460, true },
    { "MToolsGlossaryModify", "&Modify...", "", "", R::Always, &M::OnNotYetImplemented, 1470, true },
};

// Every Help item runs OnNotYetImplemented.
constexpr TCommandItem kHelpMenu[] = {
    { "MHelpTopics", "&Topics", "", "Display Help table of contents", R::Always, &M::OnNotYetImplemented,
        1500, false },
    { "MHelpSearch", "&Search for Help On...", "", "Search Help using keywords", R::Always,
        &M::OnNotYetImplemented, 1510, false },
    { "MHelpHelp", "&How to Use Help", "", "How to use the online Help", R::Always, &M::OnNotYetImplemented,
        1520, false },
    kSeparator,
    { "MHelpSysInfo", "System &Info...", "", "Display system information", R::Always, &M::OnNotYetImplemented,
        1540, false },
    { "MHelpWeb", "Vesk+ &Web Site...", "", "Visit the Vesk+ web site", R::Always, &M::OnNotYetImplemented,
        1541, false },
    kSeparator,
    { "MHelpAbout", "&About...", "", "About the application", R::Always, &M::OnNotYetImplemented, 1550,
        false },
};

// The array order is the menu-bar order. The File menu must stay first, because the recent-files
// submenu is placed into the menu bar's first menu, after Save As.
constexpr TCommandMenu kMenus[] = {
    { "&File", 1010, kFileMenu },
    { "&Edit", 1130, kEditMenu },
    { "&Note", 1260, kNoteMenu },
    { "F&ormat", 1320, kFormatMenu },
    { "&Tools", 1370, kToolsMenu },
    { "&Help", 1490, kHelpMenu },
};

// Each command must name an item from kMenus, because toolbars are built after the menus and
// before the popups. The short part of each hint becomes the button's text and tool tip.
constexpr TToolButton kMainButtons[] = {
    { "BFileNew", "MFileNew", "New Document|Create a new document", "document-new", false },
    { "BFileOpen", "MFileOpen", "Open|Open an existing document", "document-open", false },
    { "BFileSave", "MFileSave", "Save|Save the document", "document-save", false },
    { nullptr, nullptr, nullptr, nullptr, false },
    { "BFilePrint", "MFilePrint", "Print|Print the document", "document-print", false },
    { "BFilePrintPreview", "MFilePrintPreview", "Preview|Preview the document", "document-print-preview",
        false },
    { nullptr, nullptr, nullptr, nullptr, false },
    { "BEditUndo", "MEditUndo", "Undo|Undo previous edit", "edit-undo", false },
    { "BEditCut", "MEditCut", "Cut|Move selection to the Clipboard", "edit-cut", false },
    { "BEditCopy", "MEditCopy", "Copy|Copy selection to the Clipboard", "edit-copy", false },
    { "BEditPaste", "MEditPaste", "Paste|Replace selection with Clipboard contents", "edit-paste", false },
    { nullptr, nullptr, nullptr, nullptr, false },
    { "BEditFind", "MEditFind", "Find|Search for text", "edit-find", false },
    { "BEditReplace", "MEditReplace", "Replace|Replace text", "edit-find-replace", false },
    { "BEditGoto", "MEditGoto", "Goto|Find next matching title", "go-jump", false },
    { nullptr, nullptr, nullptr, nullptr, false },
    { "BNoteNew", "MNoteNew", "New Note|Create a new note", "list-add", false },
    { "BNoteMark", "MNoteMark", "Mark|Toggle current note's mark", "bookmark-new", false },
    { "BTimestamp", "MToolsTimestamp", "Timestamp|Insert date/time", "appointment-new", false },
};

// The style buttons are checkable. IdleUpdate resets their checked state from the editor
// selection, so a click that leaves the selection unchanged is corrected on the next idle pass.
constexpr TToolButton kFormatButtons[] = {
    { "BFormatFont", "MFormatFont", "Font|Change the current font", "preferences-desktop-font", false },
    { "BFormatPara", "MFormatPara", "Paragraph|Change the current paragraph settings", "format-justify-left",
        false },
    { nullptr, nullptr, nullptr, nullptr, false },
    { "BFormatBold", "MFormatBold", "Bold|Toggle selection bold", "format-text-bold", true },
    { "BFormatItalic", "MFormatItalic", "Italic|Toggle selection italic", "format-text-italic", true },
    { "BFormatUnderline", "MFormatUnderline", "Underline|Toggle selection underlined",
        "format-text-underline", true },
};

// The name suffixes keep these entries from replacing the menu actions in actions_. Cut, Copy,
// Paste and Delete run the OnEdit handlers, which act on whichever of the editor or tree has
// focus.
constexpr TCommandItem kTitlePopup[] = {
    { "MNoteNew2", "&New...", "", "", R::NotReadOnly, &M::OnNoteNew, 0, false },
    { "MNoteRename2", "&Rename...", "", "", R::Editable, &M::OnNoteRename, 0, false },
    { "MNoteMark2", "Toggle &Mark", "", "", R::Always, &M::OnNoteMark, 0, false },
    { "MNoteProperties2", "&Properties...", "", "", R::Always, &M::OnNoteProperties, 0, false },
    kSeparator,
    { "MEditCut1", "Cu&t", "", "", R::Cut, &M::OnEditCut, 0, false },
    { "MEditCopy1", "&Copy", "", "", R::Copy, &M::OnEditCopy, 0, false },
    { "MEditPaste1", "&Paste", "", "", R::Paste, &M::OnEditPaste, 0, false },
    { "MEditDelete1", "&Delete", "", "", R::Delete, &M::OnEditClear, 0, false },
};

// Each entry has no shortcut or hint, so right-clicking offers only the caption and the rule
// decides whether it is enabled.
constexpr TCommandItem kEditPopup[] = {
    { "MEditUndo2", "&Undo", "", "", R::Undo, &M::OnEditUndo, 0, false },
    kSeparator,
    { "MEditCut2", "Cu&t", "", "", R::Cut, &M::OnEditCut, 0, false },
    { "MEditCopy2", "&Copy", "", "", R::Copy, &M::OnEditCopy, 0, false },
    { "MEditPaste2", "&Paste", "", "", R::Paste, &M::OnEditPaste, 0, false },
    kSeparator,
    { "MEditDelete2", "&Delete", "", "", R::Delete, &M::OnEditClear, 0, false },
    { "MEditSelectAll2", "Select A&ll", "", "", R::Always, &M::OnEditSelectAll, 0, false },
};

} // namespace

// The span points at the static array, so the caller never owns or copies the table.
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
