/*
 * Checks every 15 seconds whether autosave is due and defers the save to the application's idle
 * event. A tick only sets pending_ and schedules that event. RunPending, run at the event, waits
 * while a modal dialog is open and otherwise clears the flag and has the document autosave.
 */
#include "app/AutoSaveTimer.h"

#include "app/NotesPane.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "util/DateTime.h"
#include "widgets/AppEvent.h"

#include <QApplication>
#include <QTimer>

namespace vesk {

TAutoSaveTimer::TAutoSaveTimer(TVConfiguration& settings, TNotesPane& pane, TAppEvents& appEvents, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , pane_(pane)
    , appEvents_(appEvents)
    , timer_(new QTimer(this))
{
    timer_->setInterval(15000);
    connect(timer_, &QTimer::timeout, this, &TAutoSaveTimer::CTimerTimer);
    timer_->start();
}

void TAutoSaveTimer::CTimerTimer()
{
    TVeskDocument* document = pane_.Document();
    if (!settings_.AutosaveOn || !document)
        return;
    // The setting is in minutes and is divided by 1440 into the day units of TDateTime, so 10
    // minutes becomes about 0.00694.
    const TDateTime interval = settings_.AutosaveInterval / (24.0 * 60.0);
    if (Now() - document->LastSaveTime() > interval) {
        pending_ = true;
        appEvents_.Schedule();
    }
}

void TAutoSaveTimer::RunPending()
{
    if (!pending_)
        return;
    // The flag stays set, so the retry a second later finds the save still due.
    if (QApplication::activeModalWidget()) {
        // Asked again once the dialog may have gone, even if nothing else happens meanwhile.
        QTimer::singleShot(1000, &appEvents_, &TAppEvents::Schedule);
        return;
    }
    // Cleared before saving, so pending_ is already false even if AutoSave throws.
    pending_ = false;
    if (TVeskDocument* document = pane_.Document())
        document->AutoSave();
}

} // namespace vesk
