#include "platform/sysutils.h"

#include <filesystem>
#include <system_error>

#include "platform/backend.h"

namespace sd {

namespace fs = std::filesystem;

static fs::path hostPath(const std::string& dir) {
  std::string host = GetBackend().HostPath(dir);
  return fs::path(std::u8string(host.begin(), host.end()));
}

TDateTime Now() {
  return GetBackend().Now();
}

void IdleFor(int milliseconds) {
  GetBackend().Idle(milliseconds);
}

std::string ExtractFilePath(const std::string& path) {
  auto at = path.find_last_of("\\:");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string ExtractFileName(const std::string& path) {
  auto at = path.find_last_of("\\:");
  return at == std::string::npos ? path : path.substr(at + 1);
}

bool DirectoryExists(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  return fs::is_directory(hostPath(dir), ec);
}

bool ForceDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::path p = hostPath(dir);
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

std::int64_t DiskFree(int drive) {
  return GetBackend().DiskFree(drive);
}

}  // namespace sd
