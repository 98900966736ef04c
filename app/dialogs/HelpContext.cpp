#include "app/dialogs/HelpContext.h"

#include "app/dialogs/HelpTopics.h"
#include "app/dialogs/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMenu>

namespace vesk {

namespace {

const char* const kContextProperty = "helpContext";

// F1 anywhere in the program: the highlighted menu item's context, else that of the focused
// widget or its nearest parent that has one.
class THelpKey : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        QVariant context;
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->activeAction())
            context = menu->activeAction()->property(kContextProperty);
        for (QWidget* widget = static_cast<QWidget*>(watched); widget && !context.isValid();
             widget = widget->parentWidget())
            context = widget->property(kContextProperty);
        if (!context.isValid())
            return false;
        if (auto* menu = qobject_cast<QMenu*>(watched))
            menu->close();
        ShowHelpContext(context.toInt());
        return true;
    }
};

} // namespace

void ShowHelpContext(int context)
{
    const THelpTopic* topic = FindHelpTopic(context);
    if (!topic || context == hcContents)
        THelpWindow::Instance().ShowContents();
    else
        THelpWindow::Instance().ShowPage(QString::fromUtf8(topic->page), QString::fromUtf8(topic->anchor));
}

void SetHelpContext(QObject* target, int context)
{
    // The key is watched from the first context on, so that every window that has one answers it.
    static THelpKey* key = [] {
        auto* filter = new THelpKey;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    (void)key;
    target->setProperty(kContextProperty, context);
}

void ConnectHelp(QDialogButtonBox* buttons, int context)
{
    QObject::connect(
        buttons, &QDialogButtonBox::helpRequested, buttons, [context] { ShowHelpContext(context); });
    SetHelpContext(buttons->window(), context);
}

} // namespace vesk
