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

}  // namespace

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

std::vector<RegistryValue> UninstallEntryValues(const std::string& location, std::uint64_t bytes) {
  // The list of installed programs counts in KiB.
  std::uint64_t kib = (bytes + 1023) / 1024;
  std::uint32_t size = kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kib);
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
      {"DisplayName", std::string(kDisplayName)},
  };
}

}  // namespace sd
