/*
 * Picks the items for the group and turns free bytes and a directory's text into the numbers the
 * space check works with.
 */
#include "setup/install/state.h"

#include <limits>

namespace sd {

std::vector<TProgItem> InstallItems(const TInstallState& state) {
  std::vector<TProgItem> items{state.ProgramItem};
  if (state.FullInstall) items.push_back(state.HelpItem);
  return items;
}

TInstallState InstallState;

std::int64_t WholeKbFromFreeBytes(std::int64_t freeBytes) {
  return freeBytes < 0 ? 0 : freeBytes / 1000;
}

std::int32_t KbFromFreeBytes(std::int64_t freeBytes) {
  std::int64_t kb = WholeKbFromFreeBytes(freeBytes);
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // 2,500,000,000,000 bytes are 2,500,000,000 Kb, too many for 32 bits, so 2,147,483,647 is
  // returned.
  return static_cast<std::int32_t>(kb > kMax ? kMax : kb);
}

std::string KbText(std::int64_t kb) {
  return std::to_string(kb) + " Kb";
}

int DriveNumberOf(const std::string& dir) {
  if (dir.empty()) return 0;
  // Only the first character counts: "C:\DRIFT3D" gives 3.
  char c = dir[0];
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  return 0;
}

}  // namespace sd
