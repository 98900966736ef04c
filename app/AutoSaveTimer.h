#pragma once

#include <QObject>

class QTimer;

// The autosave timing: every tick looks whether the interval of the settings has passed since
// the last save, and the question waits for the next idle moment without a dialog open. A timer
// never saves by itself.
namespace vesk {

class TAppEvents;
class TNotesPane;
class TVConfiguration;

class TAutoSaveTimer : public QObject {
    Q_OBJECT
public:
    TAutoSaveTimer(TVConfiguration& settings, TNotesPane& pane, TAppEvents& appEvents, QObject* parent);

    // The timer's tick.
    void CTimerTimer();
    // At an idle moment: asks whether to save when a tick found it due.
    void RunPending();

private:
    TVConfiguration& settings_;
    TNotesPane& pane_;
    TAppEvents& appEvents_;
    QTimer* timer_;
    bool pending_ = false;
};

} // namespace vesk
