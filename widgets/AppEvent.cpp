#include "widgets/AppEvent.h"

#include "widgets/LongWork.h"

#include <QCoreApplication>
#include <QEvent>

namespace vesk {

namespace {

// Events that may change what the commands' enabling or the status bar depends on. Paint and
// layout events are left out: the idle pass itself causes them.
bool StartsIdlePass(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::WindowActivate:
    case QEvent::Clipboard:
        return true;
    default:
        return false;
    }
}

} // namespace

TAppEvents::TAppEvents(QObject* parent)
    : QObject(parent)
{
    // A zero timer fires once the queue has no more events waiting: the idle moment.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (!TLongWork::Instance().Running())
            emit OnIdle();
    });
    connect(&TLongWork::Instance(), &TLongWork::Ended, this, &TAppEvents::Schedule);
    QCoreApplication::instance()->installEventFilter(this);
}

void TAppEvents::Schedule()
{
    if (!idle_.isActive())
        idle_.start();
}

bool TAppEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (StartsIdlePass(event->type()))
        Schedule();
    return QObject::eventFilter(watched, event);
}

} // namespace vesk
