/*
 * Forwards each request of an installation run to the file layer, the running program's own file
 * or the registry, and keeps no state between calls.
 */
#include "setup/system_run_host.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/install_expand.h"
#include "setup/install_record.h"
#include "setup/uninstall_entry.h"

namespace sd {

bool SystemRunHost::DirectoryExists(const std::string& dir) {
  // The sd:: prefix reaches the free function; the bare name would find this method again and
  // recurse without end. The same holds for the other calls written with it.
  return sd::DirectoryExists(dir);
}

bool SystemRunHost::ForceDirectories(const std::string& dir) {
  return sd::ForceDirectories(dir);
}

bool SystemRunHost::FileExists(const std::string& path) {
  return sd::FileExists(path);
}

std::string SystemRunHost::ReadFile(const std::string& path, std::size_t maxBytes) {
  return ReadWholeFile(path, maxBytes);
}

std::int32_t SystemRunHost::ExpandFile(const std::string& source, const std::string& dest,
                                       const checksum::FileSum* expected) {
  // ExpandFile reports through this reference argument, so 0 is what the caller gets unless the
  // call stores another value.
  std::int32_t result = 0;
  sd::ExpandFile(source, dest, result, expected);
  return result;
}

void SystemRunHost::WriteFile(const std::string& path, const std::string& data) {
  WriteFileReplacing(path, data);
}

// A result of 0 means that nothing was copied because source and destination are the same file;
// otherwise it is the value CopyFileReplacing gives.
std::uint64_t SystemRunHost::CopyInstaller(const std::string& to) {
  std::string self = GetBackend().ExeName();
  // Run from that very copy: it is in place already, and a running program cannot be replaced.
  if (SamePath(self, to)) return 0;
  return static_cast<std::uint64_t>(CopyFileReplacing(self, to));
}

bool SystemRunHost::WriteUninstallEntry(const std::vector<RegistryValue>& values) {
  return GetBackend().WriteRegistryValues(kUninstallKey, values);
}

}  // namespace sd
