/*
 * CreateCommands turns the command table into QActions kept in actions_ by name. Each menu and
 * popup item stores its EnableRule as an int in the action's data. Each toolbar button is a
 * separate action that forwards its trigger to the menu action it names. Menus run IdleUpdate as
 * they open, and popups run UpdatePopup; both map each action's stored rule through RuleHolds,
 * which asks the focus-dependent Can* helpers. IdleUpdate then copies each menu action's enabled
 * state onto its button. eventFilter hides tool tips while they are switched off and lets most
 * window shortcuts win over the editor's own key bindings. The menus must be built before the
 * toolbars, because each button looks up its command by name.
 */
#include "app/AppIcons.h"
#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/Main.h"
#include "app/MainCommands.h"
#include "app/NoteClipboard.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "widgets/XToolBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// Building the menus, toolbars and popups from the command table, and the enabling rules that
// the idle pass applies to them.
namespace vesk {

namespace {

// Takes the text before the first '|': "Preview|Preview output before printing" gives "Preview". A
// hint without a bar comes back whole.
QString ShortHint(const char* hint)
{
    const QString text = QString::fromUtf8(hint);
    return text.section(QLatin1Char('|'), 0, 0);
}

// Takes everything after the first '|', so later bars stay in the text. Without a bar the whole
// hint is used, so "Save the document" serves as both the tool tip and the status tip.
QString LongHint(const char* hint)
{
    const QString text = QString::fromUtf8(hint);
    return text.contains(QLatin1Char('|')) ? text.section(QLatin1Char('|'), 1) : text;
}

} // namespace

// Returns nullptr for a name that was never registered. The calls in CreateCommands and IdleUpdate
// use the result directly, so the names they pass must already be in actions_.
QAction* TMainForm::Action(const std::string& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

// Wraps a handler from the command table for the std::function overload. A std::exception thrown
// by the handler becomes an error message instead of leaving the Qt slot.
void TMainForm::RunCommand(void (TMainForm::*handler)())
{
    RunCommand([this, handler] { (this->*handler)(); });
}

void TMainForm::CreateCommands()
{
    // Stores the rule in the action's data, which is what ApplyRules and IdleUpdate look for;
    // toolbar actions never get data. An empty shortcut or hint string leaves that property unset.
    // The action is registered under its name, so a second item with the same name would replace
    // the first in actions_.
    auto makeAction = [this](const TCommandItem& item, QObject* owner) {
        auto* action = new QAction(QString::fromUtf8(item.caption), owner);
        action->setObjectName(QString::fromUtf8(item.name));
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        if (*item.hint) {
            action->setToolTip(ShortHint(item.hint));
            action->setStatusTip(LongHint(item.hint));
        }
        action->setData(static_cast<int>(item.rule));
        const CommandHandler handler = item.handler;
        // The handler is captured by value and runs through RunCommand, so an exception from any
        // command becomes a message.
        connect(action, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
        actions_[item.name] = action;
        return action;
    };

    // Entries with a null name are separators; every other entry becomes an action owned by the
    // window.
    for (const TCommandMenu& menuItem : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menuItem.caption));
        // Re-evaluates every rule just before a menu drops down, so the state is current even
        // between idle passes.
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::IdleUpdate);
        for (const TCommandItem& item : menuItem.items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* action = makeAction(item, this);
            // A hidden item keeps its shortcut by living on the window instead of the menu.
            if (item.hidden)
                addAction(action);
            else
                menu->addAction(action);
        }
    }

    auto makeToolBar = [this](const char* caption, const char* name, std::span<const TToolButton> buttons) {
        auto* bar = new TXToolBar(QString::fromUtf8(name), QString::fromUtf8(caption), this);
        bar->setIconSize(QSize(16, 16));
        for (const TToolButton& button : buttons) {
            if (!button.name) {
                bar->addSeparator();
                continue;
            }
            // The menu action must already exist. A click on the button triggers the menu action,
            // so the handler runs once, through the menu action's own connection.
            QAction* command = Action(button.command);
            auto* action = new QAction(AppIcon(button.icon), ShortHint(button.hint), bar);
            action->setObjectName(QString::fromUtf8(button.name));
            action->setToolTip(ShortHint(button.hint));
            action->setStatusTip(LongHint(button.hint));
            action->setCheckable(button.checkable);
            connect(action, &QAction::triggered, command, &QAction::trigger);
            bar->addAction(action);
            actions_[button.name] = action;
        }
        return bar;
    };
    mainTools_ = makeToolBar("Main", "CMainTools", MainToolButtons());
    formatTools_ = makeToolBar("Format", "CFormatTools", FormatToolButtons());
    // These three follow their menu items only from the first idle pass on.
    for (const char* name : { "BEditFind", "BEditReplace", "BEditGoto" })
        Action(name)->setEnabled(false);

    // Popup items get fresh actions owned by the popup. Their names differ from the menu items'
    // names, so they do not replace them in actions_.
    auto makePopup = [this, &makeAction](std::span<const TCommandItem> items) {
        auto* popup = new QMenu(this);
        for (const TCommandItem& item : items) {
            if (item.name)
                popup->addAction(makeAction(item, popup));
            else
                popup->addSeparator();
        }
        // Opening either popup refreshes the rules of both popups.
        connect(popup, &QMenu::aboutToShow, this, &TMainForm::UpdatePopup);
        return popup;
    };
    titlePopup_ = makePopup(TitlePopupItems());
    editPopup_ = makePopup(EditPopupItems());
    // For a scroll area the requested position is in viewport coordinates, so it is mapped from
    // the viewport to the screen.
    connect(titles_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { titlePopup_->popup(titles_->viewport()->mapToGlobal(at)); });
    connect(editor_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { editPopup_->popup(editor_->viewport()->mapToGlobal(at)); });

    // The editor would take some of the window's shortcuts for its own key bindings (Ctrl+K
    // deletes to the end of the line on X11); the window's commands come first.
    editor_->installEventFilter(this);
    qApp->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the tool-tip event, so no tip appears while the Tooltips setting is
    // off.
    if (event->type() == QEvent::ToolTip && !settings_.Tooltips)
        return true;
    // Ignoring a ShortcutOverride keeps the editor from claiming the key, so a window shortcut
    // fires instead. Example: Ctrl+K matches MNoteMark and runs Mark. The standard Copy, Cut,
    // Paste, Undo and SelectAll bindings stay with the editor: Ctrl+C matches MEditCopy, but the
    // editor copies the text itself.
    if (watched == editor_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [name, action] : actions_) {
            if (action->shortcut() == pressed && !action->shortcut().isEmpty()
                && !QKeySequence::keyBindings(QKeySequence::Copy).contains(pressed)
                && !QKeySequence::keyBindings(QKeySequence::Cut).contains(pressed)
                && !QKeySequence::keyBindings(QKeySequence::Paste).contains(pressed)
                && !QKeySequence::keyBindings(QKeySequence::Undo).contains(pressed)
                && !QKeySequence::keyBindings(QKeySequence::SelectAll).contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::EditorHasFocus() const
{
    return editor_->hasFocus();
}

// Outside the editor, copy is always offered, because the tree copies the selected note.
bool TMainForm::CanCopy() const
{
    return !EditorHasFocus() || editor_->CanCopy();
}

// Outside the editor, paste needs a writable document and a note on the clipboard.
bool TMainForm::CanPaste() const
{
    if (EditorHasFocus())
        return editor_->CanPaste();
    return !DocumentReadOnly() && ClipboardHasNote();
}

bool TMainForm::CanDelete() const
{
    if (EditorHasFocus())
        return editor_->CanDelete();
    return !DocumentReadOnly();
}

// Undo exists only in the editor; it is false whenever the tree or any other widget has focus.
bool TMainForm::CanUndo() const
{
    return EditorHasFocus() && editor_->CanUndo();
}

// Rules that read document_ check it first, so Save and HasNotes are false with no document. The
// closing return covers an int from action data that matches no enumerator.
bool TMainForm::RuleHolds(EnableRule rule) const
{
    switch (rule) {
    case EnableRule::Always:
        return true;
    case EnableRule::Save:
        return !DocumentReadOnly() && document_ && (document_->Modified() || editor_->Modified());
    case EnableRule::Undo:
        return CanUndo();
    case EnableRule::Cut:
        return CanCopy() && !DocumentReadOnly();
    case EnableRule::Copy:
        return CanCopy();
    case EnableRule::Paste:
        return CanPaste();
    case EnableRule::Delete:
        return CanDelete();
    case EnableRule::Editable:
        return !DocumentReadOnly() && !EditorReadOnly();
    case EnableRule::NotReadOnly:
        return !DocumentReadOnly();
    case EnableRule::HasNotes:
        return document_ && document_->Root().HasChildren();
    case EnableRule::EditableSelection:
        return !DocumentReadOnly() && !EditorReadOnly() && editor_->SelLength() > 0;
    }
    return true;
}

// Actions without data keep their current state; among the actions this loop can meet, these are
// the toolbar buttons.
void TMainForm::ApplyRules(const QList<QAction*>& actions)
{
    for (QAction* action : actions)
        if (action->data().isValid())
            action->setEnabled(RuleHolds(static_cast<EnableRule>(action->data().toInt())));
}

void TMainForm::UpdatePopup()
{
    ApplyRules(titlePopup_->actions());
    ApplyRules(editPopup_->actions());
}

// Does nothing until a document exists, so the Find, Replace and Go To buttons stay disabled until
// then. Menu rules are applied before the buttons copy them. Popup actions also have names
// starting with 'M', so they are refreshed here too.
void TMainForm::IdleUpdate()
{
    if (!document_)
        return;
    for (const auto& [name, action] : actions_)
        if (name.front() == 'M' && action->data().isValid())
            action->setEnabled(RuleHolds(static_cast<EnableRule>(action->data().toInt())));
    for (const auto& buttons : { MainToolButtons(), FormatToolButtons() })
        for (const TToolButton& button : buttons)
            if (button.name)
                Action(button.name)->setEnabled(Action(button.command)->isEnabled());
    // A style button shows as checked only when the whole selection has that attribute.
    Action("BFormatBold")->setChecked(editor_->SelectionConsistently(cffBold));
    Action("BFormatItalic")->setChecked(editor_->SelectionConsistently(cffItalic));
    Action("BFormatUnderline")->setChecked(editor_->SelectionConsistently(cffUnderline));
    UpdateStatus();
    // Runs on every idle pass, after the status bar has been updated.
    RunPendingAutoSave();
}

} // namespace vesk
