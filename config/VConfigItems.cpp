/*
 * Moves the main window's own state to and from the settings store. Each LoadValue reads values
 * whose names derive from the item name, such as "TBMain-Visible", and pushes them into the
 * component; each SaveValue reads the component and writes the same names back. Every body runs as
 * a lambda passed to Guarded, and that call's bool is what the method returns.
 */
#include "config/VConfigItems.h"

#include "config/MRUFList.h"
#include "util/Cp1252.h"

namespace vesk {

bool TKConfigMRUList::LoadValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        std::vector<std::string> files;
        TKConfigStringList::ReadList(key, name, true, files);
        // The component is handed the names only after ReadList has filled the local vector.
        list_.SetItems(files);
    });
}

bool TKConfigMRUList::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { TKConfigStringList::WriteList(key, name, list_.Items(), true); });
}

bool TKConfigSplitter::LoadValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        const int position = key.ReadInteger(name + "-Pos");
        // The stored bool maps to orientation 1 when true and 0 when false.
        const int orientation = key.ReadBool(name + "-Horz") ? 1 : 0;
        // SetOrientation is called only when the orientation differs, since each call lays the
        // panes out again.
        if (splitter_.Orientation() != orientation)
            splitter_.SetOrientation(orientation);
        splitter_.SetPosition(position);
    });
}

bool TKConfigSplitter::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        key.WriteInteger(name + "-Pos", splitter_.Position());
        key.WriteBool(name + "-Horz", splitter_.Orientation() == 1);
    });
}

bool TKConfigToolbar::LoadValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        // Visibility is applied whatever follows, even when a later step returns early or throws.
        toolbar_.SetVisible(key.ReadBool(name + "-Visible"));
        // The store holds UTF-8, while the dock name is handled as cp1252 in memory; saving
        // converts it back.
        const std::string dock = cp1252::fromUtf8(key.ReadString(name + "-Dock"));
        if (!dock.empty()) {
            if (!toolbar_.HasDock(dock))
                return;
            const int line = key.ReadInteger(name + "-Line");
            const int position = key.ReadInteger(name + "-Pos");
            toolbar_.Dock(dock, line, position);
            // A docked bar never reads the floating bounds.
            return;
        }
        const QRect bounds(key.ReadInteger(name + "-Left"), key.ReadInteger(name + "-Top"),
            key.ReadInteger(name + "-Width"), key.ReadInteger(name + "-Height"));
        // A floating bar of no size could not be seen or grabbed again.
        if (bounds.width() <= 0 || bounds.height() <= 0)
            throw ERegistryException("Invalid toolbar size");
        toolbar_.Float(bounds);
    });
}

bool TKConfigToolbar::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        key.WriteBool(name + "-Visible", toolbar_.IsVisible());
        const std::string dock = toolbar_.DockName();
        // The dock name is written even when empty, because an empty name is what marks a floating
        // bar on load.
        key.WriteString(name + "-Dock", cp1252::toUtf8(dock));
        if (!dock.empty()) {
            key.WriteInteger(name + "-Line", toolbar_.DockLine());
            key.WriteInteger(name + "-Pos", toolbar_.DockPos());
        } else {
            const QRect bounds = toolbar_.FloatingBounds();
            key.WriteInteger(name + "-Left", bounds.left());
            key.WriteInteger(name + "-Top", bounds.top());
            key.WriteInteger(name + "-Width", bounds.width());
            key.WriteInteger(name + "-Height", bounds.height());
        }
    });
}

} // namespace vesk
