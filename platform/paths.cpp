#include "platform/paths.h"

#include "platform/ascii_case.h"

namespace sd {

bool SamePath(std::string_view a, std::string_view b) {
  return SameIgnoringCase(a, b);
}

bool ContainsPath(const std::vector<std::string>& list, std::string_view path) {
  for (const std::string& p : list)
    if (SamePath(p, path)) return true;
  return false;
}

std::string WithTrailingBackslash(const std::string& path) {
  return !path.empty() && path.back() == '\\' ? path : path + '\\';
}

std::string WithoutTrailingBackslash(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && (d.back() == '\\' || d.back() == '/')) {
    if (d.size() == 3 && d[1] == ':') break;
    d.pop_back();
  }
  return d;
}

bool StartsAtDriveRoot(std::string_view path) {
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return false;
  char d = path[0];
  return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
}

bool IsFullPath(const std::string& dir) {
  auto sep = [](char c) { return c == '\\' || c == '/'; };
  if (dir.size() >= 3 && dir[1] == ':' && sep(dir[2])) {
    char d = dir[0];
    return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
  }
  return dir.size() > 2 && sep(dir[0]) && sep(dir[1]) && !sep(dir[2]);
}

std::vector<std::string> DirectoryLevels(const std::string& dir) {
  std::string d = WithoutTrailingBackslash(dir);
  std::vector<std::string> levels;
  // Past the drive and its root backslash ("C:\").
  std::size_t start = StartsAtDriveRoot(d) ? 3 : 0;
  for (std::size_t pos = d.find('\\', start); pos != std::string::npos; pos = d.find('\\', pos + 1))
    if (pos > start) levels.push_back(d.substr(0, pos));
  if (d.size() > start) levels.push_back(d);
  return levels;
}

bool IsInside(std::string_view path, std::string_view location) {
  if (location.empty() || path.size() < location.size() ||
      !SamePath(path.substr(0, location.size()), location))
    return false;
  if (path.size() == location.size()) return true;
  return location.back() == '\\' || path[location.size()] == '\\';
}

}  // namespace sd
