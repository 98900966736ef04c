#pragma once

#include <QString>

// The registration of Vesk+ with the session bus: a per-user D-Bus activation file, so that a
// client's call to org.kestrix.VeskPlus starts the program with its automation switch.
namespace vesk {

// $XDG_DATA_HOME/dbus-1/services/org.kestrix.VeskPlus.service.
QString ActivationFilePath();

// The file's text for the program at that absolute path.
QString ActivationFileText(const QString& programPath);

// Writes the file for the running program, leaving one already up to date untouched. False when
// it cannot be written.
bool WriteActivationFile();

// False when a file that is there cannot be removed.
bool RemoveActivationFile();

// The message of either failure.
inline constexpr const char* kRegistrationError = "Error creating system registry entry";

} // namespace vesk
