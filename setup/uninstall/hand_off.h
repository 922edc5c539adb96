#pragma once
// What an uninstall hands its temporary copy: SD3D<pid>.TXT beside SD3D<pid>.EXE in the
// temporary folder, a framed file (record/framed_file.h) naming the uninstaller process `parent`
// runs, its content, and the directories to remove once it has ended. Read back only whole, for
// that parent, with an uninstaller and directories an installation can have.
#include <optional>
#include <string>
#include <vector>

#include "checksum/sum_list.h"

namespace sd {

struct HandOff {
  int parent = 0;
  std::string image;  // the uninstaller, which process `parent` runs
  checksum::FileSum uninstaller;
  std::vector<std::string> dirs;

  std::string Text() const;
  static std::optional<HandOff> Parse(const std::string& text, int parent);
};

// The copy and the hand-off of the uninstall in process `parent`, in the temporary folder
// `temp` (with its trailing backslash).
std::string CleanupCopyPath(const std::string& temp, int parent);
std::string HandOffPath(const std::string& temp, int parent);
// Where the uninstaller in process `parent` moves its own running file to.
std::string MovedUninstallerPath(const std::string& temp, int parent);
// Writes the hand-off and starts the copy; true once the copy has taken the hand-off, or is
// running and may still take it; false too when the copy ended without taking it. Both are given to
// the next start to remove before they are written: whatever stops this process or the copy,
// neither stays in the temporary folder.
bool HandOver(const HandOff& work);
// A hand-off longer than this is not one an uninstall wrote.
inline constexpr std::size_t kMaxHandOffBytes = 16 * 1024;

}  // namespace sd
