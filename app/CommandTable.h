#pragma once

#include "app/CommandId.h"

#include <span>

// The main window's command table: every menu item with its caption, shortcut, hint and help
// context, and the toolbar buttons and popup items that run the same commands. What a command
// does and when it is enabled belongs to its command group.
namespace vesk {

struct TCommandItem {
    CommandId id; // CommandId::None: a separator
    const char* name; // the action's object name
    const char* caption;
    const char* shortcut; // portable key text, "" for none, "; " between several
    const char* hint; // "Short|Long" or one text for both
    int helpContext;
    bool hidden; // not shown in the menu; the shortcut still works
};

struct TCommandMenu {
    const char* caption;
    int helpContext;
    std::span<const TCommandItem> items;
};

struct TToolButton {
    const char* name; // nullptr: a separator
    CommandId command;
    const char* hint;
    const char* icon; // icon theme name
    bool checkable; // the style buttons stay down until clicked again
};

std::span<const TCommandMenu> MainMenus();
std::span<const TToolButton> MainToolButtons();
std::span<const TToolButton> FormatToolButtons();
std::span<const TCommandItem> TitlePopupItems();
std::span<const TCommandItem> EditPopupItems();

} // namespace vesk
