#pragma once

#include "config/VConfigItems.h"

// What the settings store asks of one of the main window's toolbars. The toolbars sit below the
// settings in the build, so it is answered here, where both can be seen.
namespace vesk {

class TXToolBar;

class TToolbarSettings : public IKConfigToolbar {
public:
    explicit TToolbarSettings(TXToolBar& toolbar)
        : toolbar_(toolbar)
    {
    }
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    std::string DockName() const override;
    int DockLine() const override;
    int DockPos() const override;
    QRect FloatingBounds() const override;
    bool HasDock(const std::string& dockName) const override;
    void Dock(const std::string& dockName, int line, int position) override;
    void Float(const QRect& bounds) override;

private:
    TXToolBar& toolbar_;
};

} // namespace vesk
