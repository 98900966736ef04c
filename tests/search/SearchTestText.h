#pragma once

#include "util/Cp1252.h"

#include <string>

// Test texts are written in UTF-8 for reading and searched as the Windows-1252 bytes the model
// holds.
inline std::string Ansi(const char* utf8)
{
    return vesk::cp1252::fromUtf8(utf8);
}
