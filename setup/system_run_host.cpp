#include "setup/system_run_host.h"

#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/install_expand.h"

namespace sd {

bool SystemRunHost::DirectoryExists(const std::string& dir) {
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
  std::int32_t result = 0;
  sd::ExpandFile(source, dest, result, expected);
  return result;
}

}  // namespace sd
