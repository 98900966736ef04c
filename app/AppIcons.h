#pragma once

#include <QIcon>

// Toolbar icons: the desktop's icon theme where it has the icon, otherwise one drawn by the
// program, so the buttons look right on any desktop and at any scale.
namespace vesk {

QIcon AppIcon(const char* themeName);

} // namespace vesk
