#pragma once

#include <QImage>
#include <QObject>

class QTextEdit;

// The editor's zoom, a way of viewing that belongs to the user's settings and never to the
// document. Text is laid out as on a screen with more (or fewer) dots per inch, so the sizes the
// note's text carries stay exactly as they are. Ctrl++ and Ctrl+- (or Ctrl with the mouse wheel)
// step it by a tenth, Ctrl+0 sets it back.
namespace vesk {

class TEditorZoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinSteps = -5;
    static constexpr int kMaxSteps = 20;

    explicit TEditorZoom(QTextEdit& editor);

    int Steps() const { return steps_; }
    // Held to kMinSteps to kMaxSteps.
    void SetSteps(int steps);

signals:
    // A key or the wheel changed the zoom.
    void Changed(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SetSteps, then Changed when the zoom is another than before.
    void Change(int steps);

    QTextEdit& editor_;
    // The device the editor's text is laid out for: the screen's resolution times the zoom.
    QImage device_;
    int steps_ = 0;
};

} // namespace vesk
