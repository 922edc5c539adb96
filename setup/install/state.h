#pragma once
// The settings of one installation, kept for the life of the process, and the small rules
// that turn what the system reports into them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "medium/medium_files.h"
#include "setup/progman/item.h"

namespace sd {

constexpr std::int32_t kFullRequiredKb = medium::kFullInstallKb;
constexpr std::int32_t kMinRequiredKb = medium::kMinimumInstallKb;
inline const char* const kDefaultDirName = medium::kDefaultDirectory;
inline const char* const kDefaultGroupName = medium::kDefaultGroup;

// The target directory and the group name are not here: they live in the install page's
// DirName and GroupsComboBox and are read from there. A fresh value holds what the install page
// starts with.
struct TInstallState {
  bool FullInstall = true;
  std::int32_t RequiredKb = kFullRequiredKb;
  std::int32_t AvailableKb = 0;  // what the space check compares: saturated at 32 bits
  std::int64_t FreeKb = 0;       // the same free space in full, for the page and the log
  std::string SourceDir;         // ends in a backslash (or colon)
  std::string BrowseDir = "C:\\";
  TProgItem ProgramItem{medium::kProgramLink.target, medium::kProgramLink.title};
  TProgItem HelpItem{medium::kHelpLink.target, medium::kHelpLink.title};
};

extern TInstallState InstallState;

// What the command line chose for an installation (/D, /GROUP, /MIN); what it leaves open
// takes the page's defaults.
struct InstallChoices {
  std::optional<std::string> dir;
  std::optional<std::string> group;
  bool minimum = false;
};

// The items the installation adds to its group: the program, and its help with a full install.
std::vector<TProgItem> InstallItems(const TInstallState& state);

// Free bytes (64 bits, -1 when the drive cannot be queried) in units of 1000 bytes, 0 for a
// drive that cannot be queried.
std::int64_t WholeKbFromFreeBytes(std::int64_t freeBytes);
// The same as a 32-bit count: drives with more free space than it holds give the largest count
// rather than wrapping.
std::int32_t KbFromFreeBytes(std::int64_t freeBytes);

// "1300 Kb"
std::string KbText(std::int64_t kb);

// The drive number (1 = A, 2 = B, 3 = C...) named by the first character of a directory
// text, in either case; 0 when the text does not begin with a drive letter.
int DriveNumberOf(const std::string& dir);

}  // namespace sd
