#pragma once

#include <QToolBar>
#include <optional>
#include <string>
#include <vector>

class QMainWindow;

// A toolbar of the main window that docks in rows along any of the window's four edges or floats
// in a small window of its own. Its place reads and sets as the settings keep it: the dock
// area's name, the row in that area (0 is the row at the window's edge) and the offset along the
// row in pixels, or the bounds of the floating window.
namespace vesk {

class TXToolBar : public QToolBar {
    Q_OBJECT
public:
    // The dock areas by the names the settings store.
    static constexpr const char* TopDock = "CTopDock";
    static constexpr const char* LeftDock = "CLeftDock";
    static constexpr const char* RightDock = "CRightDock";
    static constexpr const char* BottomDock = "CBottomDock";

    // The bar starts in the window's top dock area, after the bars already there. The name
    // becomes the object name. Raises ENilPointer "<name> XToolBar must be owned by a form"
    // without a window.
    TXToolBar(const QString& name, const QString& caption, QMainWindow* window);

    // Whether the bar is meant to be seen, wherever it is; a bar on a window that is closed or
    // not shown yet still counts as visible.
    bool IsVisible() const;
    void SetVisible(bool visible);

    // The dock area the bar is in, "" while it floats.
    std::string DockName() const;
    int DockLine() const;
    int DockPos() const;
    bool IsFloating() const { return isFloating(); }
    // The floating window's frame on the screen; for a docked bar, where it lies on the screen.
    QRect FloatingBounds() const;

    static bool HasDock(const std::string& dockName);
    // Moves the bar into that dock area, in the given row (one past the last row at most: a
    // larger number opens a new row at the end), among the bars of that row in the order of
    // their offsets. Qt packs a row from its start, so the exact offset is not kept, only the
    // order. An unknown name leaves the bar where it is.
    void Dock(const std::string& dockName, int line, int position);
    void Float(const QRect& bounds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        Qt::ToolBarArea area;
        int line;
        int position;
    };

    static QMainWindow* RequireWindow(const QString& name, QMainWindow* window);
    // What a row and a bar in it are sorted by when a bar is placed among them: the row number
    // and offset a bar was given at start-up, or else where it is now.
    static int RowKey(const std::vector<QToolBar*>& bars, int index, Qt::ToolBarArea area);
    static int PositionKey(QMainWindow& window, QToolBar& bar, Qt::ToolBarArea area);

    QMainWindow* window_;
    // A floating bar that is to be shown once the main window shows: a floating window of its
    // own would otherwise appear before the program's window does.
    bool showWithWindow_ = false;
    // Where the bar was asked to go while the window was not shown yet. The bars are put back
    // one after the other at start-up, and Qt packs each row from its start, so a bar placed
    // later is sorted among the others by the places they were given, not by where they happen
    // to be until the rest have moved. Forgotten once the window shows.
    std::optional<Placement> startUpPlace_;
};

} // namespace vesk
