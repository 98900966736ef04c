#pragma once

#include "registry/KRegistry.h"

#include <string>
#include <string_view>

// The text of the settings file: the layout of a registry export, so that the file holds exactly
// what the registry held (key paths, value names, strings and 32-bit numbers) and reads like the
// exports users already know:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Kestrix\Vesk\2.0]
//   "Header"="&l&f"
//   "Timestamp"=dword:00000002
//
// Strings are bytes between double quotes with \\ and \" escaped as the exports do, and besides
// them \n, \r, \t and \xHH for the other control characters, so every value stays on one line.
// Values of any other kind ("hex:...", "hex(2):...", continued over lines ending in "\") are
// kept as their text. Lines starting with ";" are comments.
namespace vesk {

// Damaged text; the message names the line and what is wrong with it.
class ERegFileError : public ERegistryException {
public:
    using ERegistryException::ERegistryException;
};

// Every input either gives a hive or raises ERegFileError.
TRegHive ParseRegFile(std::string_view text);

// Reading this text gives the same hive back.
std::string RegFileText(const TRegHive& hive);

} // namespace vesk
