#pragma once
// The game's entries in the system's list of installed programs (HKCU, so no administrator is
// needed): one for each installation, each naming its own directory.
//
// The first installation's key is Stardrift3D, shown as "Stardrift 3D"; an installation into
// another directory while that one is listed gets the first free key of Stardrift3D-2 to
// Stardrift3D-16, shown as "Stardrift 3D (C:\D3B)". An installation's key is the one whose
// InstallLocation names its directory, so a later run into the same directory rewrites its own
// entry and never another's; an uninstall removes only the entry that names its directory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "setup/record/record.h"
#include "stardrift_version.h"

namespace sd {

// The key stays as it is whatever the version: earlier installations are found under it.
inline constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Stardrift3D";
// What the list shows: the project's names and version (cmake/version.cmake).
inline constexpr const char* kDisplayName = STARDRIFT_PRODUCT_NAME;
inline constexpr const char* kPublisher = STARDRIFT_COMPANY_NAME;
inline constexpr const char* kDisplayVersion = STARDRIFT_VERSION_TEXT;
inline constexpr int kMaxInstallations = 16;
// The name listed while an installation has not completed (it was stopped or failed, or its
// uninstall has not finished): its uninstall removes what it made. A completed run writes the
// plain name over it. Beside another installation: "Stardrift 3D (C:\D3B, incomplete
// installation)".
inline constexpr const char* kIncompleteDisplayName =
    STARDRIFT_PRODUCT_NAME " (incomplete installation)";
// The outermost directory the installation made ("" for none); it and the levels below it
// down to InstallLocation are the installation's. The entry is written before any of them is
// made and the record only once the last is there, so this is what tells them in between.
inline constexpr const char* kCreatedDirectoryValue = "CreatedDirectory";

// The keys an installation may have, in order: kUninstallKey, then kUninstallKey + "-2"...
std::vector<std::string> UninstallKeys();

// The listed entry whose InstallLocation names `location`, spelled so or naming the same folder
// for the file system; nullopt when none does.
std::optional<std::string> FindUninstallEntry(const std::string& location);

// How the installation in the folder `location` spells it: the spelling its record, or else its
// entry, gives, where that is another spelling of the folder (IsSpellingOf: a short name,
// another case beyond ASCII, never a link); `location` itself when neither names it otherwise. One
// folder is one installation however it is typed.
std::string InstallationSpelling(const std::string& location);
// The same, with the record read once for that spelling: ReadRecord's answer, whose `location`
// is InstallationSpelling's.
RecordRead ReadInstallation(const std::string& location);

// The directories the entries name, in key order.
std::vector<std::string> ListedLocations();

// Whether the installation's run (or its uninstall) has completed: listed as incomplete until
// it has.
enum class EntryState { Complete, Incomplete };

// The values for an installation in `location` (no trailing backslash but for a root) under
// `key`, whose files, the installer's copy included, take `bytes`, naming the outermost
// directory it made.
std::vector<RegistryValue> UninstallEntryValues(const std::string& key, const std::string& location,
                                                std::uint64_t bytes,
                                                EntryState state = EntryState::Complete,
                                                const std::string& createdDirectory = "");

// Writes the entry of `location`: its own key, or the first free one. The key written, or
// nullopt when it could not be written (or all keys are taken by other directories).
std::optional<std::string> WriteUninstallEntry(const std::string& location, std::uint64_t bytes,
                                               EntryState state = EntryState::Complete,
                                               const std::string& createdDirectory = "");

// What removing the entry of `location` did, and the key it had.
struct EntryRemoval {
  enum { Removed, Gone, Failed } result = Gone;
  std::string key;
};
EntryRemoval RemoveUninstallEntry(const std::string& location);

// Whether the entry that names `location` is marked incomplete.
bool EntryIncomplete(const std::string& location);

// The levels of `location` that its entry names as made by the installation, outermost
// first: none when no entry names it, or its CreatedDirectory is not one of location's levels.
std::vector<std::string> EntryCreatedDirectories(const std::string& location);

// "C:\DRIFT3D\UNINSTAL.EXE" and the command lines that start it.
std::string UninstallerPath(const std::string& location);
std::string UninstallCommand(const std::string& location);
std::string QuietUninstallCommand(const std::string& location);

}  // namespace sd
