#pragma once

#include <span>

// The main window's command table: every menu item with its caption, shortcut, hint, enabling
// rule and handler, and the toolbar buttons and popup items that run the same handlers.
namespace vesk {

class TMainForm;

// When an item is enabled; evaluated at every idle moment and when a popup opens.
enum class EnableRule {
    Always,
    // Not read-only, and the document or the editor is modified.
    Save,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    // Neither the document nor the editor is read-only.
    Editable,
    NotReadOnly,
    HasNotes,
    // Editable, with a selection in the editor.
    EditableSelection,
};

using CommandHandler = void (TMainForm::*)();

struct TCommandItem {
    const char* name; // nullptr: a separator
    const char* caption;
    const char* shortcut; // portable key text, "" for none
    const char* hint; // "Short|Long" or one text for both
    EnableRule rule;
    CommandHandler handler;
    int helpContext;
    bool hidden; // not shown in the menu; the shortcut still works
};

struct TCommandMenu {
    const char* caption;
    int helpContext;
    std::span<const TCommandItem> items;
};

struct TToolButton {
    const char* name;
    const char* command; // the menu item whose handler and enabling it shares
    const char* hint;
    const char* icon; // icon theme name
    bool checkable; // the style buttons stay down until clicked again
};

std::span<const TCommandMenu> MainMenus();
std::span<const TToolButton> MainToolButtons();
std::span<const TToolButton> FormatToolButtons();
// Tree and editor popups: the menu item whose handler and enabling each entry shares.
std::span<const TCommandItem> TitlePopupItems();
std::span<const TCommandItem> EditPopupItems();

} // namespace vesk
