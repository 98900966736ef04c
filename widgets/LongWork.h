#pragma once

#include <QObject>

// A long piece of work on the notes that lets the window's events through now and then, to
// repaint and to see Escape. The program's own deferred work waits for it to end: the idle pass
// (with its autosave) and a quit asked for over D-Bus would change or close the notes the work
// holds on to.
namespace vesk {

class TLongWork : public QObject {
    Q_OBJECT
public:
    static TLongWork& Instance();

    bool Running() const { return depth_ > 0; }

    // The work runs while a scope lives; scopes may nest.
    class Scope {
    public:
        Scope() { ++Instance().depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

signals:
    // The last scope has ended.
    void Ended();

private:
    TLongWork() = default;

    int depth_ = 0;
};

} // namespace vesk
