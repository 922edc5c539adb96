/*
 * Builds, writes, reads back and deletes the one registry key that lists the program as installed.
 * The command lines and paths stored there are all derived from the installation's directory. The
 * key is shared by all locations, so the functions that read it first ask namesLocation whether
 * its InstallLocation is the directory in question.
 */
#include "setup/uninstall_entry.h"

#include "setup/install_record.h"

namespace sd {

namespace {

// Adds a backslash only where one is missing: "C:\" gives "C:\Drift3d.exe", and "C:\DRIFT3D" gives
// "C:\DRIFT3D\Drift3d.exe".
std::string inside(const std::string& location, const char* name) {
  std::string path = location;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

}  // namespace

std::string UninstallerPath(const std::string& location) {
  return inside(location, kUninstallerName);
}

std::string UninstallCommand(const std::string& location) {
  // The quotes keep a path with spaces together as one program name; /uninstall must stay outside
  // them.
  std::string command = "\"";
  command += UninstallerPath(location);
  command += "\" /uninstall";
  return command;
}

std::string QuietUninstallCommand(const std::string& location) {
  return UninstallCommand(location) + " /S";
}

std::vector<RegistryValue> UninstallEntryValues(const std::string& location, std::uint64_t bytes,
                                                bool complete,
                                                const std::string& createdDirectory) {
  // The list of installed programs counts in KiB.
  std::uint64_t kib = (bytes + 1023) / 1024;
  // Rounded up above, so 1 byte counts as 1 and 1025 bytes as 2. Capped here, because the value
  // has 32 bits and a larger count would wrap round to a small one.
  std::uint32_t size = kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kib);
  // DisplayName last: the list shows no entry without it, so one that could not be written in
  // full is not offered half-made.
  return {
      {"Publisher", std::string(kPublisher)},
      {"DisplayVersion", std::string(kDisplayVersion)},
      {"DisplayIcon", inside(location, "Drift3d.exe")},
      {kCreatedDirectoryValue, createdDirectory},
      {"InstallLocation", location},
      {"EstimatedSize", size},
      {"NoModify", std::uint32_t{1}},
      {"NoRepair", std::uint32_t{1}},
      {"UninstallString", UninstallCommand(location)},
      {"QuietUninstallString", QuietUninstallCommand(location)},
      {"DisplayName", std::string(complete ? kDisplayName : kIncompleteDisplayName)},
  };
}

bool WriteUninstallEntry(const std::string& location, std::uint64_t bytes, bool complete,
                         const std::string& createdDirectory) {
  return GetBackend().WriteRegistryValues(
      kUninstallKey, UninstallEntryValues(location, bytes, complete, createdDirectory));
}

namespace {

// A key or value that cannot be read names no location, so callers treat it like an entry for
// another directory.
bool namesLocation(const std::string& location) {
  auto named = GetBackend().ReadRegistryString(kUninstallKey, "InstallLocation");
  return named && SamePath(*named, location);
}

}  // namespace

bool DeleteUninstallEntry(const std::string& location) {
  (void)location;  // one entry for every location
  return GetBackend().DeleteRegistryKey(kUninstallKey);
}

// A DisplayName that cannot be read compares unequal, so such an entry does not count as
// incomplete.
bool EntryIncomplete(const std::string& location) {
  return namesLocation(location) &&
         GetBackend().ReadRegistryString(kUninstallKey, "DisplayName") == kIncompleteDisplayName;
}

std::vector<std::string> EntryCreatedDirectories(const std::string& location) {
  if (!namesLocation(location)) return {};
  auto created = GetBackend().ReadRegistryString(kUninstallKey, kCreatedDirectoryValue);
  if (!created || created->empty()) return {};
  std::vector<std::string> levels = DirectoryLevels(location);
  // For "C:\GAMES\DRIFT3D" with "C:\GAMES" recorded, the result is "C:\GAMES", then
  // "C:\GAMES\DRIFT3D"; "C:\" above them is left out, as it was there before.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (SamePath(levels[i], *created)) return {levels.begin() + static_cast<long>(i), levels.end()};
  return {};
}

}  // namespace sd
