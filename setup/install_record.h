#pragma once
// The record a completed installation keeps in its target directory, UNINSTAL.LST: what the
// runs into that directory wrote, so that uninstalling removes exactly that. Plain UTF-8 text,
// one entry a line, each line a kind and its fields separated by one blank, CR LF line ends:
//
//   file 9f86d0...0a08 61440 Drift3d.exe    SHA-256, size and name of an installed file
//   dir C:\GAMES\DRIFT3D                    a directory the installation made, outermost first
//   group DirectX Games                     a Program Manager group the items were added to
//   item Stardrift 3D                       an item of the group on the group line above
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checksum/sum_list.h"

namespace sd {

// In the target directory, beside the game: the record and the installer's own copy.
inline constexpr const char* kRecordName = "UNINSTAL.LST";
inline constexpr const char* kUninstallerName = "UNINSTAL.EXE";
// A record longer than this is not one of ours.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

struct RecordGroup {
  std::string name;
  std::vector<std::string> items;
};

struct InstallRecord {
  std::vector<checksum::FileSum> files;
  std::vector<std::string> dirs;
  std::vector<RecordGroup> groups;

  bool Empty() const { return files.empty() && dirs.empty() && groups.empty(); }
  std::string Text() const;
  // nullopt with *error naming the first bad line.
  static std::optional<InstallRecord> Parse(std::string_view text, std::string* error);
};

// The record of a run over an earlier installation in the same directory: what the run wrote,
// and what the earlier record holds that the run did not write again (files of the other mode,
// the directories it made, other groups and items).
InstallRecord MergeRecords(const InstallRecord& earlier, const InstallRecord& run);

// Writes the record of the installation in `location` (its directory, which is there) in one
// step: a temporary file, then renamed over the old record. Raises EInOutError; the old
// record then stays as it was.
void WriteRecord(const std::string& location, const InstallRecord& record);

// The record's path in `location`.
std::string RecordPath(const std::string& location);

// The levels of a directory below its drive, outermost first: C:\GAMES\DRIFT3D gives C:\GAMES
// and C:\GAMES\DRIFT3D; C:\ gives none.
std::vector<std::string> DirectoryLevels(const std::string& dir);

// Whether two paths name the same file for the system: ASCII letters in either case.
bool SamePath(std::string_view a, std::string_view b);

}  // namespace sd
