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
// The name listed while an installation has not completed: it was stopped, or failed, and
// its uninstall removes what it made. A completed run writes kDisplayName over it.
inline constexpr const char* kIncompleteDisplayName = "Stardrift 3D (incomplete installation)";
// The outermost directory the installation made ("" for none); it and the levels below it
// down to InstallLocation are the installation's. The entry is written before any of them is
// made and the record only once the last is there, so this is what tells them in between.
inline constexpr const char* kCreatedDirectoryValue = "CreatedDirectory";

// The values for an installation in `location` (no trailing backslash but for a root), whose
// files, the installer's copy included, take `bytes`.
std::vector<RegistryValue> UninstallEntryValues(const std::string& location, std::uint64_t bytes,
                                                bool complete = true,
                                                const std::string& createdDirectory = "");

// Writes the entry for an installation in `location`, listed as incomplete until `complete`;
// false when the registry does not take it.
bool WriteUninstallEntry(const std::string& location, std::uint64_t bytes, bool complete,
                         const std::string& createdDirectory);

// Removes the entry of the installation in `location`; true when it is gone.
bool DeleteUninstallEntry(const std::string& location);

// Whether the entry names `location` and is marked incomplete.
bool EntryIncomplete(const std::string& location);

// The levels of `location` that its entry names as made by the installation, outermost
// first: none when the entry names another location, or a CreatedDirectory that is not one of
// location's levels.
std::vector<std::string> EntryCreatedDirectories(const std::string& location);

// "C:\DRIFT3D\UNINSTAL.EXE" and the command lines that start it.
std::string UninstallerPath(const std::string& location);
std::string UninstallCommand(const std::string& location);
std::string QuietUninstallCommand(const std::string& location);

}  // namespace sd
