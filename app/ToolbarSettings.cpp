/*
 * Passes each call of the settings store straight to one wrapped toolbar, so its visibility, dock
 * place and floating bounds can be saved and restored.
 */
#include "app/ToolbarSettings.h"

#include "widgets/XToolBar.h"

namespace vesk {

bool TToolbarSettings::IsVisible() const
{
    return toolbar_.IsVisible();
}

void TToolbarSettings::SetVisible(bool visible)
{
    toolbar_.SetVisible(visible);
}

std::string TToolbarSettings::DockName() const
{
    return toolbar_.DockName();
}

int TToolbarSettings::DockLine() const
{
    return toolbar_.DockLine();
}

int TToolbarSettings::DockPos() const
{
    return toolbar_.DockPos();
}

QRect TToolbarSettings::FloatingBounds() const
{
    return toolbar_.FloatingBounds();
}

bool TToolbarSettings::HasDock(const std::string& dockName) const
{
    // A static check on the toolbar class, independent of this toolbar.
    return TXToolBar::HasDock(dockName);
}

void TToolbarSettings::Dock(const std::string& dockName, int line, int position)
{
    toolbar_.Dock(dockName, line, position);
}

void TToolbarSettings::Float(const QRect& bounds)
{
    toolbar_.Float(bounds);
}

} // namespace vesk
