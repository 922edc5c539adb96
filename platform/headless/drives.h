#pragma once
// The test desktop's drives: each letter stands for a host directory and has a settable amount
// of free space. Program paths (C:\GAMES\DRIFT3D) are mapped onto the host through it.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sd::headless {

class DriveMap {
 public:
  // freeBytes -1: the drive is there but its free space cannot be queried.
  void Map(char letter, const std::string& hostDir, std::int64_t freeBytes = 100'000'000);
  void SetFree(char letter, std::int64_t freeBytes);
  // Another spelling of a folder that the system takes for it, as its short names (C:\STAR~23K)
  // and its case beyond ASCII (C:\ärger for C:\Ärger) are: a path in `other` reaches
  // the same host directory as the one in `folder`.
  void AddSpelling(const std::string& other, const std::string& folder);
  // Drive 1 = A, 2 = B, 3 = C...; -1 for a drive that is not mapped or cannot be queried.
  std::int64_t DiskFree(int drive) const;
  // The host path of a program path: the drive's directory, then the components joined by
  // '/', with repeated separators, "." and ".." resolved as the system does. "" for a path
  // on a drive that is not mapped, so that every file operation on it fails; a path without a
  // drive letter is taken as a host path and given back unchanged.
  std::string HostPath(const std::string& path) const;

 private:
  struct Drive {
    std::string hostDir;
    std::int64_t freeBytes;
  };
  static char key(char letter);
  std::map<char, Drive> drives_;
  std::vector<std::pair<std::string, std::string>> spellings_;
};

}  // namespace sd::headless
