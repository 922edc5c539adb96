#pragma once
// The record an installation keeps in its target directory, UNINSTAL.LST: what the runs into
// that directory wrote, so that uninstalling removes exactly that. Plain UTF-8 text, one entry a
// line, each line a kind and its fields separated by one blank, CR LF line ends:
//
//   Stardrift 3D installation record 1      what the file is (the format's version)
//   location C:\GAMES\DRIFT3D               the directory it belongs to, where it lies
//   file 9f86d0...0a08 61440 Drift3d.exe    SHA-256, size and name of an installed file
//   dir C:\GAMES                            a directory the installation made, outermost first
//   dir C:\GAMES\DRIFT3D
//   group DirectX Games                     a Program Manager group the items were added to
//   folder made                             its Start Menu folder was made by the installation
//                                           ("folder existed": it was there before)
//   item Stardrift 3D                       an item of the group on the group line above
//   uninstaller 5e88...12ab 522781          SHA-256 and size of UNINSTAL.EXE, the installer's copy
//   end 10                                  the number of lines above: a cut record shows
//
// Reading trusts nothing: a record is taken only whole and only for the directory it lies in,
// with the names the installer makes (see Parse).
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
// The format's name and version, not the product's: a record written by any version of the
// installer is read by every later one, so this stays literal when the product's version or
// name changes (stardrift_version.h), and changes only with the format.
inline constexpr const char* kRecordHeader = "Stardrift 3D installation record 1";
// A record longer than this is not one of ours; nor is a line longer than this.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;
inline constexpr std::size_t kMaxRecordLineBytes = 1100;

// Whether the run made the group's folder in the Start Menu. A record written before this was
// kept says neither (Unknown): its folder is removed only when empty, as it always was, but
// never one of the folders the system keeps there (record/checks.h, IsShellFolderName).
enum class GroupFolder { Unknown, Made, Existed };

struct RecordGroup {
  std::string name;
  std::vector<std::string> items;
  GroupFolder folder = GroupFolder::Unknown;
};

struct InstallRecord {
  std::vector<checksum::FileSum> files;
  std::vector<std::string> dirs;
  std::vector<RecordGroup> groups;
  // The content of UNINSTAL.EXE as the installation wrote it (its name left empty); an
  // uninstaller of any other content is never removed.
  std::optional<checksum::FileSum> uninstaller;

  bool Empty() const { return files.empty() && dirs.empty() && groups.empty(); }
  // The record's text for the installation in `location` (a plain full path).
  std::string Text(const std::string& location) const;
  // The record of `location`, or nullopt with *error saying why it is refused: not whole, not
  // ours, another directory's, a line twice, a file not of the medium, a directory that is not
  // the location or one of its levels, a group or item name the installer cannot make.
  static std::optional<InstallRecord> Parse(std::string_view text, const std::string& location,
                                            std::string* error);
};

// Reading and writing the record of the installation in `location`: nullopt `record` when
// there is none or it is refused, `error` saying which (empty when there is no record). A record
// that names its folder by another spelling of it (IsSpellingOf: a short name, another case) is
// read for the folder so spelled, and `location` gives that spelling: the installation's own,
// which its files, links and entry go by.
struct RecordRead {
  std::optional<InstallRecord> record;
  std::string error;
  std::string location;
};
RecordRead ReadRecord(const std::string& location);
// Whether an installation in the folder `location` may go by the spelling `named` of it: a
// plain path spelled alike, or one the file system takes for the same folder that is that
// folder itself, never a link to it, through which every file would be reached.
bool IsSpellingOf(const std::string& named, const std::string& location);
// Through a temporary file and a rename, so that the record is always whole; raises
// EInOutError, the old record then left as it was.
void WriteRecord(const std::string& location, const InstallRecord& record);
// location\UNINSTAL.LST
std::string RecordPath(const std::string& location);

// The record of a run over an earlier installation in the same directory: what the run wrote,
// and what the earlier record holds that the run did not write again (files of the other mode,
// the directories it made, other groups and items).
InstallRecord MergeRecords(const InstallRecord& earlier, const InstallRecord& run);

}  // namespace sd
