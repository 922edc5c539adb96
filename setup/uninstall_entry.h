#pragma once
// The game's entry in the system's list of installed programs (HKCU, so no administrator is
// needed): the values a completed installation registers and that uninstalling removes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace sd {

inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Stardrift3D";
inline constexpr const char* kDisplayName = "Stardrift 3D";
inline constexpr const char* kPublisher = "LUMINARY media";
inline constexpr const char* kDisplayVersion = "1.0";

// The values for an installation in `location` (no trailing backslash but for a root), whose
// files, the installer's copy included, take `bytes`.
std::vector<RegistryValue> UninstallEntryValues(const std::string& location, std::uint64_t bytes);

// "C:\DRIFT3D\UNINSTAL.EXE" and the command lines that start it.
std::string UninstallerPath(const std::string& location);
std::string UninstallCommand(const std::string& location);
std::string QuietUninstallCommand(const std::string& location);

}  // namespace sd
