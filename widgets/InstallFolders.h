#pragma once

#include <QString>

// Where Vesk+ finds its data: relative to its own executable, which sits in bin/ of an install
// prefix or in a folder of the build tree, beside the share/ folder of either.
namespace vesk {

// <prefix>/share: the desktop's folders (icons, applications, mime) as installed with Vesk+.
QString ShareFolder();

// <prefix>/share/vesk: the program's own data.
QString DataFolder();

} // namespace vesk
