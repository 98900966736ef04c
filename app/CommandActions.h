#pragma once

#include "app/CommandTable.h"

#include <QObject>
#include <QString>
#include <map>

class QAction;
class QKeySequence;
class QMainWindow;
class QMenu;

// The actions of the command table on the main window: its menus, its toolbars' buttons and its
// popups. Each runs its command through the registry and follows the command's enabling rule.
namespace vesk {

class ICommandState;
class TCommandRegistry;
class TXToolBar;

class TCommandActions : public QObject {
    Q_OBJECT
public:
    TCommandActions(QMainWindow& window, const TCommandRegistry& registry, const ICommandState& state);

    void CreateMenus(std::span<const TCommandMenu> menus);
    TXToolBar* CreateToolBar(const char* caption, const char* name, std::span<const TToolButton> buttons);
    QMenu* CreatePopup(std::span<const TCommandItem> items);

    // The action of that object name ("MFileNew", "BFileNew", "MNoteNew2"), or nullptr.
    QAction* Action(const QString& name) const;
    // Enables every action by its command's rule and sets the style buttons.
    void Update() const;
    // Whether the key is one of the commands' own shortcuts.
    bool IsShortcut(const QKeySequence& key) const;

signals:
    // Before a menu of the menu bar opens.
    void menuAboutToShow();

private:
    QAction* CreateAction(const TCommandItem& item, QObject* owner);
    void Update(const QList<QAction*>& actions) const;

    QMainWindow& window_;
    const TCommandRegistry& registry_;
    const ICommandState& state_;
    std::map<QString, QAction*> actions_;
};

} // namespace vesk
