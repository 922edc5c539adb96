#include "setup/uninstall_entry.h"

#include "setup/install_record.h"

namespace sd {

namespace {

std::string inside(const std::string& location, const char* name) {
  std::string path = location;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

std::optional<std::string> locationOf(const std::string& key) {
  return GetBackend().ReadRegistryString(key, "InstallLocation");
}

}  // namespace

std::vector<std::string> UninstallKeys() {
  std::vector<std::string> keys{kUninstallKey};
  for (int n = 2; n <= kMaxInstallations; ++n)
    keys.push_back(std::string(kUninstallKey) + "-" + std::to_string(n));
  return keys;
}

std::optional<std::string> FindUninstallEntry(const std::string& location) {
  for (const std::string& key : UninstallKeys())
    if (auto named = locationOf(key); named && SamePath(*named, location)) return key;
  return std::nullopt;
}

std::vector<std::string> ListedLocations() {
  std::vector<std::string> locations;
  for (const std::string& key : UninstallKeys())
    if (auto named = locationOf(key); named && !named->empty()) locations.push_back(*named);
  return locations;
}

std::string UninstallerPath(const std::string& location) {
  return inside(location, kUninstallerName);
}

std::string UninstallCommand(const std::string& location) {
  std::string command = "\"";
  command += UninstallerPath(location);
  command += "\" /uninstall";
  return command;
}

std::string QuietUninstallCommand(const std::string& location) {
  return UninstallCommand(location) + " /S";
}

std::vector<RegistryValue> UninstallEntryValues(const std::string& key, const std::string& location,
                                                std::uint64_t bytes) {
  // The list of installed programs counts in KiB.
  std::uint64_t kib = (bytes + 1023) / 1024;
  std::uint32_t size = kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kib);
  // Side by side, the list tells the installations apart by their directories.
  std::string name = key == kUninstallKey ? std::string(kDisplayName)
                                          : std::string(kDisplayName) + " (" + location + ")";
  // DisplayName last: the list shows no entry without it, so one that could not be written in
  // full is not offered half-made.
  return {
      {"Publisher", std::string(kPublisher)},
      {"DisplayVersion", std::string(kDisplayVersion)},
      {"DisplayIcon", inside(location, "Drift3d.exe")},
      {"InstallLocation", location},
      {"EstimatedSize", size},
      {"NoModify", std::uint32_t{1}},
      {"NoRepair", std::uint32_t{1}},
      {"UninstallString", UninstallCommand(location)},
      {"QuietUninstallString", QuietUninstallCommand(location)},
      {"DisplayName", name},
  };
}

std::optional<std::string> WriteUninstallEntry(const std::string& location, std::uint64_t bytes) {
  std::optional<std::string> key = FindUninstallEntry(location);
  // A key whose InstallLocation is missing was never written in full: it is free.
  for (const std::string& k : UninstallKeys()) {
    if (key) break;
    if (!locationOf(k)) key = k;
  }
  if (!key || !GetBackend().WriteRegistryValues(*key, UninstallEntryValues(*key, location, bytes)))
    return std::nullopt;
  return key;
}

EntryRemoval RemoveUninstallEntry(const std::string& location) {
  EntryRemoval removal;
  auto key = FindUninstallEntry(location);
  if (!key) return removal;
  removal.key = *key;
  removal.result =
      GetBackend().DeleteRegistryKey(*key) ? EntryRemoval::Removed : EntryRemoval::Failed;
  return removal;
}

}  // namespace sd
