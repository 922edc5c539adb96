#include "setup/record/uninstall_entry.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "setup/record/checks.h"
#include "setup/record/record.h"

namespace sd {

namespace {

std::optional<std::string> locationOf(const std::string& key) {
  return GetBackend().System().ReadRegistryString(key, "InstallLocation");
}

// Side by side, the list tells the installations apart by their directories.
std::string displayName(const std::string& key, const std::string& location, bool complete) {
  if (key == kUninstallKey) return complete ? kDisplayName : kIncompleteDisplayName;
  return std::string(kDisplayName) + " (" + location +
         (complete ? ")" : ", incomplete installation)");
}

}  // namespace

std::vector<std::string> UninstallKeys() {
  std::vector<std::string> keys{kUninstallKey};
  // The plain key counts as the first installation, so the suffixes start at 2 and the limit
  // covers both.
  for (int n = 2; n <= kMaxInstallations; ++n)
    keys.push_back(std::string(kUninstallKey) + "-" + std::to_string(n));
  return keys;
}

std::optional<std::string> FindUninstallEntry(const std::string& location) {
  for (const std::string& key : UninstallKeys())
    if (auto named = locationOf(key);
        named &&
        (SamePath(*named, location) || (IsPlainPath(*named) && SameFile(*named, location))))
      return key;
  return std::nullopt;
}

RecordRead ReadInstallation(const std::string& location) {
  if (!IsPlainPath(location)) return {std::nullopt, "", location};
  RecordRead read = ReadRecord(location);
  if (read.record) return read;
  std::optional<std::string> named;
  if (auto key = FindUninstallEntry(location)) named = locationOf(*key);
  // The record not there or refused by this spelling is read again by the entry's, which the
  // uninstall then goes by.
  if (!named || *named == location || !IsSpellingOf(*named, location)) return read;
  return ReadRecord(*named);
}

std::string InstallationSpelling(const std::string& location) {
  return ReadInstallation(location).location;
}

std::vector<std::string> ListedLocations() {
  std::vector<std::string> locations;
  for (const std::string& key : UninstallKeys())
    if (auto named = locationOf(key); named && !named->empty()) locations.push_back(*named);
  return locations;
}

std::string UninstallerPath(const std::string& location) {
  return WithTrailingBackslash(location) + kUninstallerName;
}

// The quotes keep a path with blanks together as one argument; the option stays outside them.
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
                                                std::uint64_t bytes, EntryState state,
                                                const std::string& createdDirectory) {
  bool complete = state == EntryState::Complete;
  // The list of installed programs counts in KiB.
  std::uint64_t kib = (bytes + 1023) / 1024;
  std::uint32_t size = kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kib);
  // DisplayName last: the list shows no entry without it, so one that could not be written in
  // full is not offered half-made.
  return {
      {"Publisher", std::string(kPublisher)},
      {"DisplayVersion", std::string(kDisplayVersion)},
      {"DisplayIcon", WithTrailingBackslash(location) + "Drift3d.exe"},
      {kCreatedDirectoryValue, createdDirectory},
      {"InstallLocation", location},
      {"EstimatedSize", size},
      {"NoModify", std::uint32_t{1}},
      {"NoRepair", std::uint32_t{1}},
      {"UninstallString", UninstallCommand(location)},
      {"QuietUninstallString", QuietUninstallCommand(location)},
      {"DisplayName", displayName(key, location, complete)},
  };
}

std::optional<std::string> WriteUninstallEntry(const std::string& location, std::uint64_t bytes,
                                               EntryState state,
                                               const std::string& createdDirectory) {
  std::optional<std::string> key = FindUninstallEntry(location);
  // A key whose InstallLocation is missing was never written in full: it is free. One of
  // another type (not REG_SZ) is neither free nor trusted: kept, as something else's.
  for (const std::string& k : UninstallKeys()) {
    if (key) break;
    if (!GetBackend().System().HasRegistryValue(k, "InstallLocation")) key = k;
  }
  // Flushed, as what it tells of comes after it: a loss of power keeps it.
  if (!key ||
      !GetBackend().System().WriteRegistryValues(
          *key, UninstallEntryValues(*key, location, bytes, state, createdDirectory)) ||
      !GetBackend().System().FlushRegistry())
    return std::nullopt;
  return key;
}

EntryRemoval RemoveUninstallEntry(const std::string& location) {
  EntryRemoval removal;
  auto key = FindUninstallEntry(location);
  if (!key) return removal;
  removal.key = *key;
  removal.result =
      GetBackend().System().DeleteRegistryKey(*key) ? EntryRemoval::Removed : EntryRemoval::Failed;
  // An entry a loss of power brings back would list an installation that is gone.
  if (removal.result == EntryRemoval::Removed) GetBackend().System().FlushRegistry();
  return removal;
}

bool EntryIncomplete(const std::string& location) {
  auto key = FindUninstallEntry(location);
  if (!key) return false;
  auto named = locationOf(*key);
  // The incomplete name is rebuilt from the InstallLocation as stored, not from the caller's
  // `location`: SamePath may match two spellings, while this comparison is exact.
  return named && GetBackend().System().ReadRegistryString(*key, "DisplayName") ==
                      displayName(*key, *named, false);
}

std::vector<std::string> EntryCreatedDirectories(const std::string& location) {
  auto key = FindUninstallEntry(location);
  if (!key) return {};
  auto created = GetBackend().System().ReadRegistryString(*key, kCreatedDirectoryValue);
  if (!created || created->empty()) return {};
  // Outside input: only a level of the entry's own location counts.
  std::vector<std::string> levels = DirectoryLevels(location);
  // The levels run outermost first, so the match and all after it are the installation's: for
  // C:\GAMES\DRIFT3D, a stored C:\GAMES gives both levels, a stored C:\GAMES\DRIFT3D only the
  // last.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (SamePath(levels[i], *created)) return {levels.begin() + static_cast<long>(i), levels.end()};
  return {};
}

}  // namespace sd
