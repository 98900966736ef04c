#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The application object automation clients drive: the program's version and user, and the main
// window's place, size and visibility. Every member answers a failure with a D-Bus error of its
// own rather than letting it reach the program's error box.
namespace vesk {

class TVeskApplication : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit TVeskApplication(QObject* parent);

    // The window the members move and show; until it is set they answer with an error.
    void SetWindow(QWidget* window) { window_ = window; }

    QString Version();
    void Quit();
    QString UserName();
    int Left();
    void SetLeft(int left);
    int Top();
    void SetTop(int top);
    // Of the whole window with its frame, as the desktop places it.
    int Width();
    void SetWidth(int width);
    int Height();
    void SetHeight(int height);
    // -1 when the window shows, 0 when not; any non-zero value shows it.
    int Visible();
    void SetVisible(int visible);
    QDBusObjectPath Application();

signals:
    void QuitRequested();

private:
    // Runs the member's work; a failure becomes the call's error reply.
    template <class Work> auto Answer(Work work) -> decltype(work());
    QWidget& Window() const;

    QPointer<QWidget> window_;
};

} // namespace vesk
