/*
 * Derives the full and minimum file lists from the medium's table and builds the paths and status
 * text for their entries.
 */
#include "setup/install/files.h"

#include <vector>

#include "medium/medium_files.h"

namespace sd {

namespace {

std::vector<InstallFile> makeList(bool full) {
  std::vector<InstallFile> files;
  for (const medium::MediumFile& f : medium::MediumFiles()) {
    // A file with fullStep 5 and minimumStep 0 goes into the full list only.
    int step = full ? f.fullStep : f.minimumStep;
    if (step > 0) files.push_back({f.source, f.installed, step});
  }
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
  return sourceDir + file.source;
}

std::string DestPath(const std::string& dirName, const InstallFile& file) {
  return dirName + "\\" + file.installed;
}

std::string StatusText(const std::string& sourcePath) {
  return "Copying " + sourcePath;
}

}  // namespace sd
