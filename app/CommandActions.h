#pragma once

#include "app/CommandTable.h"

#include <QObject>
#include <QString>
#include <map>

class QAbstractScrollArea;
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
    // The popup that opens where the control asks for its context menu.
    QMenu* CreatePopup(std::span<const TCommandItem> items, QAbstractScrollArea& control);
    // The control's own key bindings give way to the commands' shortcuts, except for its
    // clipboard, undo and select-all keys.
    void PutShortcutsFirst(QWidget& control);

    // The action of that object name ("MFileNew", "BFileNew", "MNoteNew2"), or nullptr.
    QAction* Action(const QString& name) const;
    // Enables every action by its command's rule and sets the style buttons.
    void Update() const;

signals:
    // Before a menu of the menu bar opens.
    void menuAboutToShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsShortcut(const QKeySequence& key) const;
    // Names the action, gives it its hints, runs the command when triggered and files it.
    void Bind(QAction* action, const char* name, const char* hint, CommandId id);
    QAction* CreateAction(const TCommandItem& item, QObject* owner);
    void Update(const QList<QAction*>& actions) const;

    QMainWindow& window_;
    const TCommandRegistry& registry_;
    const ICommandState& state_;
    std::map<QString, QAction*> actions_;
};

} // namespace vesk
