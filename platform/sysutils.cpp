#include "platform/sysutils.h"

#include "platform/backend.h"
#include "platform/paths.h"

namespace sd {

namespace {

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// The part of a program path that names no directory to make: C:\ or C: or \ or
// \\server\share\ at its start.
std::size_t rootLength(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    std::size_t at = 2;
    for (int parts = 0; parts < 2 && at < path.size(); ++parts) {
      while (at < path.size() && !isSeparator(path[at])) ++at;
      if (at < path.size()) ++at;
    }
    return at;
  }
  return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

}  // namespace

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
  return !dir.empty() && GetBackend().Files().IsDirectory(dir);
}

bool ForceDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  FileSystem& files = GetBackend().Files();
  // Every directory from the root down. One that is there already refuses, which is fine: only
  // the whole path being there at the end counts.
  for (std::size_t at = rootLength(dir); at <= dir.size(); ++at) {
    bool end = at == dir.size() || isSeparator(dir[at]);
    if (end && at > 0 && !isSeparator(dir[at - 1])) files.MakeDirectory(dir.substr(0, at));
  }
  return files.IsDirectory(dir);
}

std::vector<std::string> MissingLevels(const std::string& dir) {
  std::vector<std::string> missing;
  for (const std::string& level : DirectoryLevels(dir))
    if (!DirectoryExists(level)) missing.push_back(level);
  return missing;
}

std::int64_t DiskFree(int drive) {
  return GetBackend().Files().DiskFree(drive);
}

}  // namespace sd
