#include "medium/medium_files.h"

#include <algorithm>
#include <cstdint>

namespace medium {

std::span<const MediumFile> MediumFiles() {
  // Static, because the returned span only points at the array. Names ending in '_' follow
  // CompressedName's rule for three-character extensions; File_id.diz and Readme.txt keep their
  // names.
  static const MediumFile files[] = {
      {"Drift3d.exe", "Drift3d.ex_", 15, 20}, {"File_id.diz", "File_id.diz", 5, 5},
      {"Drift3d.hlp", "Drift3d.hl_", 5, 0},   {"Drift3d.bmp", "Drift3d.bm_", 5, 5},
      {"Dsplash.bmp", "Dsplash.bm_", 5, 5},   {"Readme.txt", "Readme.txt", 5, 5},
      {"Wave1.wav", "Wave1.wa_", 5, 5},       {"Wave2.wav", "Wave2.wa_", 5, 5},
      {"Wave3.wav", "Wave3.wa_", 5, 5},       {"Wave4.wav", "Wave4.wa_", 5, 5},
      {"Wave5.wav", "Wave5.wa_", 5, 5},       {"Wave6.wav", "Wave6.wa_", 5, 5},
      {"Wave7.wav", "Wave7.wa_", 5, 5},       {"Wave8.wav", "Wave8.wa_", 5, 5},
      {"Wave9.wav", "Wave9.wa_", 5, 5},       {"Wave10.wav", "Wave10.wa_", 5, 5},
      {"Wave11.wav", "Wave11.wa_", 5, 5},     {"Wave12.wav", "Wave12.wa_", 5, 5},
  };
  return files;
}

std::int32_t SpaceAskedKb(bool fullInstall, std::uint64_t filesBytes) {
  std::int32_t stated = fullInstall ? kFullInstallKb : kMinimumInstallKb;
  std::uint64_t kb = std::min<std::uint64_t>(filesBytes / 1000, INT32_MAX);
  return std::max(stated, static_cast<std::int32_t>(kb));
}

}  // namespace medium
