#pragma once

#include <QObject>
#include <QTimer>

// The application's idle moments. An idle pass runs once the event queue is empty after
// something the user did (a key, a click, a focus change, a drop) or after Schedule, and not
// again until the next such event: a program at rest does no work. During a long work the pass
// waits for its end.
namespace vesk {

class TAppEvents : public QObject {
    Q_OBJECT
public:
    explicit TAppEvents(QObject* parent = nullptr);

    // Asks for an idle pass, e.g. after a timer changed state that the pass looks at.
    void Schedule();

signals:
    void OnIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer idle_;
};

} // namespace vesk
