#pragma once

#include "config/KConfig.h"

#include <QRect>
#include <string>

// The value kinds of the main window's own items: the recent-files list, the splitter and the
// two toolbars. The splitter and the toolbars are reached through the small interfaces below, so
// that whichever widgets the main window builds them from only has to answer these questions.
namespace vesk {

class TMRUFileList;

// The bar between outline and editor.
class IKConfigSplitter {
public:
    virtual ~IKConfigSplitter() = default;
    // 0: a vertical bar, panes side by side; 1: a horizontal bar, panes one above the other.
    virtual int Orientation() const = 0;
    // Changing the orientation lays the panes out afresh.
    virtual void SetOrientation(int orientation) = 0;
    // The centre of the bar, in pixels from the leading edge.
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
};

// A toolbar that docks in rows along the main window's edges or floats.
class IKConfigToolbar {
public:
    virtual ~IKConfigToolbar() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The name of the dock area the bar is in ("CTopDock" ...), empty while it floats.
    virtual std::string DockName() const = 0;
    // The row in the dock area and the offset along it, pixels.
    virtual int DockLine() const = 0;
    virtual int DockPos() const = 0;
    // Where the floating bar is.
    virtual QRect FloatingBounds() const = 0;
    // Whether the main window has a dock area of that name.
    virtual bool HasDock(const std::string& dockName) const = 0;
    virtual void Dock(const std::string& dockName, int line, int position) = 0;
    virtual void Float(const QRect& bounds) = 0;
};

// Stored as a string list (N-Count, N-1 ...) of file names as the file system spells them. The
// list reaches the component only when it was read whole.
class TKConfigMRUList : public TKConfigType {
public:
    explicit TKConfigMRUList(TMRUFileList& list)
        : list_(list)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    TMRUFileList& list_;
};

// N-Pos (the bar's position) and N-Horz (true for orientation 1). The orientation is applied
// first, since changing it lays the panes out again.
class TKConfigSplitter : public TKConfigType {
public:
    explicit TKConfigSplitter(IKConfigSplitter& splitter)
        : splitter_(splitter)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    IKConfigSplitter& splitter_;
};

// N-Visible and N-Dock; docked bars add N-Line and N-Pos, floating bars (N-Dock empty) N-Left,
// N-Top, N-Width and N-Height. A dock name the window does not have leaves the bar where it is.
class TKConfigToolbar : public TKConfigType {
public:
    explicit TKConfigToolbar(IKConfigToolbar& toolbar)
        : toolbar_(toolbar)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    IKConfigToolbar& toolbar_;
};

} // namespace vesk
