/*
 * Holds the files of a full and of a minimum install with the gauge step each one adds, and builds
 * the paths and the status text for copying them.
 */
#include "setup/install_files.h"

#include <vector>

namespace sd {

namespace {

void addWaves(std::vector<InstallFile>& files) {
  for (int n = 1; n <= 12; ++n) {
    std::string base = "Wave" + std::to_string(n);
    files.push_back({base + ".wa_", base + ".wav", 5});
  }
}

std::vector<InstallFile> makeList(bool full) {
  std::vector<InstallFile> files;
  // The steps add up to 100 in both modes: 15 + 5 * 5 + 12 * 5 for full, 20 + 4 * 5 + 12 * 5 for
  // minimum.
  files.push_back({"Drift3d.ex_", "Drift3d.exe", full ? 15 : 20});
  files.push_back({"File_id.diz", "File_id.diz", 5});
  if (full) files.push_back({"Drift3d.hl_", "Drift3d.hlp", 5});
  files.push_back({"Drift3d.bm_", "Drift3d.bmp", 5});
  files.push_back({"Dsplash.bm_", "Dsplash.bmp", 5});
  files.push_back({"Readme.txt", "Readme.txt", 5});
  addWaves(files);
  return files;
}

}  // namespace

std::span<const InstallFile> FileList(bool fullInstall) {
  // Static, because the returned span only points into these vectors.
  static const std::vector<InstallFile> full = makeList(true);
  static const std::vector<InstallFile> minimum = makeList(false);
  return fullInstall ? full : minimum;
}

std::string SourcePath(const std::string& sourceDir, const InstallFile& file) {
  // No separator is added, so sourceDir must end in one.
  return sourceDir + file.source;
}

std::string DestPath(const std::string& dirName, const InstallFile& file) {
  return dirName + "\\" + file.installed;
}

std::string StatusText(const std::string& sourcePath) {
  return "Copying " + sourcePath;
}

}  // namespace sd
