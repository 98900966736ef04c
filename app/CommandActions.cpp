/*
 * Builds QActions for the main window from the static command tables and ties each one to the
 * registry through the CommandId stored in its data. Bind files every named action in actions_.
 * Update walks that map to apply each command's enabling and checked rules against state_. Popups
 * refresh only their own actions when shown. The event filter lets a command's shortcut beat a
 * focused control's own key binding.
 */
#include "app/CommandActions.h"

#include "app/AppIcons.h"
#include "app/CommandRegistry.h"
#include "app/dialogs/HelpContext.h"
#include "widgets/XToolBar.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

namespace vesk {

namespace {

// Text before the first '|', or the whole hint when there is none: "Print|Print the current
// document" gives "Print".
QString ShortHint(const char* hint)
{
    const QString text = QString::fromUtf8(hint);
    return text.section(QLatin1Char('|'), 0, 0);
}

// Text after the first '|', or the whole hint: "Create a new document" serves as both tooltip and
// status tip.
QString LongHint(const char* hint)
{
    const QString text = QString::fromUtf8(hint);
    return text.contains(QLatin1Char('|')) ? text.section(QLatin1Char('|'), 1) : text;
}

// Where the popup asked for from the keyboard opens, in the viewport: below the current item of an
// outline, below the caret of an editor.
QPoint KeyboardPopupPlace(const QAbstractScrollArea& control)
{
    // Positions are in viewport coordinates; a control that is neither an item view nor a text
    // edit gets the viewport's top-left.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&control))
        return view->visualRect(view->currentIndex()).bottomLeft();
    if (const auto* edit = qobject_cast<const QTextEdit*>(&control))
        return edit->cursorRect().bottomLeft();
    return {};
}

CommandId CommandOf(const QAction* action)
{
    // Bind stores the id as an int; an action without data converts to 0, which is
    // CommandId::None.
    return static_cast<CommandId>(action->data().toInt());
}

} // namespace

TCommandActions::TCommandActions(QMainWindow& window, const TCommandRegistry& registry, const ICommandState& state)
    : QObject(&window)
    , window_(window)
    , registry_(registry)
    , state_(state)
{
}

void TCommandActions::Bind(QAction* action, const char* name, const char* hint, CommandId id)
{
    action->setObjectName(QString::fromUtf8(name));
    // An empty hint leaves the tooltip and status tip unset.
    if (*hint) {
        action->setToolTip(ShortHint(hint));
        action->setStatusTip(LongHint(hint));
    }
    action->setData(static_cast<int>(id));
    // The lambda captures the id, not the action, so it runs whatever handler the registry holds
    // when the action triggers.
    connect(action, &QAction::triggered, this, [this, id] { registry_.Run(id); });
    // The map is keyed by object name, so a repeated name replaces the earlier pointer. Popup
    // items use their own names ("MEditCut1", "MEditCut2") to stay separate entries.
    actions_[action->objectName()] = action;
}

QAction* TCommandActions::CreateAction(const TCommandItem& item, QObject* owner)
{
    auto* action = new QAction(QString::fromUtf8(item.caption), owner);
    // An empty shortcut means none. listFromString splits "Ctrl+Shift+Z; Ctrl+Y" into two
    // sequences.
    if (*item.shortcut)
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.shortcut)));
    Bind(action, item.name, item.hint, item.id);
    // A help context of 0 means none.
    if (item.helpContext)
        SetHelpContext(action, item.helpContext);
    return action;
}

void TCommandActions::CreateMenus(std::span<const TCommandMenu> menus)
{
    for (const TCommandMenu& menuItem : menus) {
        QMenu* menu = window_.menuBar()->addMenu(QString::fromUtf8(menuItem.caption));
        connect(menu, &QMenu::aboutToShow, this, &TCommandActions::menuAboutToShow);
        SetHelpContext(menu, menuItem.helpContext);
        for (const TCommandItem& item : menuItem.items) {
            // CommandId::None marks a separator in the menu tables.
            if (item.id == CommandId::None) {
                menu->addSeparator();
                continue;
            }
            QAction* action = CreateAction(item, &window_);
            // A hidden item keeps its shortcut by living on the window instead of the menu.
            if (item.hidden)
                window_.addAction(action);
            else
                menu->addAction(action);
        }
    }
}

TXToolBar* TCommandActions::CreateToolBar(const char* caption, const char* name, std::span<const TToolButton> buttons)
{
    auto* bar = new TXToolBar(QString::fromUtf8(name), QString::fromUtf8(caption), &window_);
    bar->setIconSize(QSize(16, 16));
    for (const TToolButton& button : buttons) {
        // A null name marks a separator in the button tables.
        if (!button.name) {
            bar->addSeparator();
            continue;
        }
        auto* action = new QAction(AppIcon(button.icon), ShortHint(button.hint), bar);
        action->setCheckable(button.checkable);
        Bind(action, button.name, button.hint, button.command);
        bar->addAction(action);
    }
    return bar;
}

QMenu* TCommandActions::CreatePopup(std::span<const TCommandItem> items, QAbstractScrollArea& control)
{
    auto* popup = new QMenu(&window_);
    for (const TCommandItem& item : items) {
        if (item.id == CommandId::None)
            popup->addSeparator();
        else
            popup->addAction(CreateAction(item, popup));
    }
    // Popup actions are re-enabled each time the popup opens, through the overload that leaves
    // checked state alone.
    connect(popup, &QMenu::aboutToShow, this, [this, popup] { Update(popup->actions()); });
    QAbstractScrollArea* area = &control;
    // Qt emits this only when the control's context menu policy is Qt::CustomContextMenu, with the
    // position in viewport coordinates.
    connect(area, &QWidget::customContextMenuRequested, popup,
        [area, popup](const QPoint& at) { popup->popup(area->viewport()->mapToGlobal(at)); });
    // The desktop's keys for the popup of the focused control, opening where the keyboard works.
    auto* fromKeyboard = new QAction(area);
    fromKeyboard->setShortcuts({ QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) });
    // The keys act only while the control or one of its children has the focus.
    fromKeyboard->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    area->addAction(fromKeyboard);
    connect(fromKeyboard, &QAction::triggered, popup,
        [area, popup] { popup->popup(area->viewport()->mapToGlobal(KeyboardPopupPlace(*area))); });
    return popup;
}

void TCommandActions::PutShortcutsFirst(QWidget& control)
{
    control.installEventFilter(this);
}

bool TCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    // For the standard clipboard, undo, redo and select-all keys the filter steps aside, and the
    // control's own ShortcutOverride handling decides.
    for (const QKeySequence::StandardKey own :
        { QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
            QKeySequence::SelectAll })
        if (QKeySequence::keyBindings(own).contains(pressed))
            return false;
    // When a command owns the key, ignoring the override and swallowing the event keeps the
    // control from claiming it, so Qt delivers it to the action as a shortcut; Ctrl+B in the
    // editor reaches FormatBold.
    if (IsShortcut(pressed)) {
        event->ignore();
        return true;
    }
    return false;
}

QAction* TCommandActions::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

// Checked state is set only when the action is checkable and the command has a checked rule. Menu
// actions are never made checkable, so only the style buttons show as down.
void TCommandActions::Update() const
{
    for (const auto& [name, action] : actions_) {
        const CommandId id = CommandOf(action);
        action->setEnabled(registry_.Enabled(id, state_));
        if (action->isCheckable() && registry_.Checkable(id))
            action->setChecked(registry_.Checked(id, state_));
    }
}

void TCommandActions::Update(const QList<QAction*>& actions) const
{
    // Actions without data, such as the keyboard popup action, are skipped.
    for (QAction* action : actions)
        if (action->data().isValid())
            action->setEnabled(registry_.Enabled(CommandOf(action), state_));
}

bool TCommandActions::IsShortcut(const QKeySequence& key) const
{
    // A linear scan over every filed action, run on each ShortcutOverride the filter sees.
    for (const auto& [name, action] : actions_)
        if (action->shortcuts().contains(key))
            return true;
    return false;
}

} // namespace vesk
