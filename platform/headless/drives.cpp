#include "platform/headless/drives.h"

#include <vector>

#include "platform/ascii_case.h"
#include "platform/paths.h"

namespace sd::headless {

char DriveMap::key(char letter) {
  return AsciiUpper(letter);
}

void DriveMap::Map(char letter, const std::string& hostDir, std::int64_t freeBytes) {
  drives_[key(letter)] = {hostDir, freeBytes};
}

void DriveMap::SetFree(char letter, std::int64_t freeBytes) {
  auto it = drives_.find(key(letter));
  if (it != drives_.end()) it->second.freeBytes = freeBytes;
}

std::int64_t DriveMap::DiskFree(int drive) const {
  if (drive < 1 || drive > 26) return -1;
  // The range check above keeps this within the letters: drive 3 gives 'A' + 2, so 'C'.
  auto it = drives_.find(static_cast<char>('A' + drive - 1));
  return it == drives_.end() ? -1 : it->second.freeBytes;
}

void DriveMap::AddSpelling(const std::string& other, const std::string& folder) {
  spellings_.emplace_back(other, folder);
}

std::string DriveMap::HostPath(const std::string& given) const {
  std::string path = given;
  for (const auto& [other, folder] : spellings_)
    if (IsInside(path, other)) path = folder + path.substr(other.size());
  // A host path given as it is (tests that work on host directories directly).
  if (path.size() < 2 || path[1] != ':') return path;
  auto it = drives_.find(key(path[0]));
  if (it == drives_.end()) return {};
  std::vector<std::string> parts;
  std::size_t pos = 2;
  while (pos <= path.size()) {
    std::size_t end = path.find_first_of("\\/", pos);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string host = it->second.hostDir;
  for (const auto& p : parts) host += "/" + p;
  return host;
}

}  // namespace sd::headless
