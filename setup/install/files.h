#pragma once
// The files of each kind of installation, and where each one comes from and goes to.
#include <span>
#include <string>

namespace sd {

struct InstallFile {
  std::string source;     // name in the installer's directory ("_" at the end: compressed)
  std::string installed;  // name in the target directory
  int step;               // percent added to the gauge once the file is installed
};

// In installation order; the steps of each list add up to 100.
std::span<const InstallFile> FileList(bool fullInstall);

// SourceDir already ends in a backslash.
std::string SourcePath(const std::string& sourceDir, const InstallFile& file);
// A backslash always goes between, so C:\ gives C:\\Drift3d.exe.
std::string DestPath(const std::string& dirName, const InstallFile& file);
// "Copying " and the source path.
std::string StatusText(const std::string& sourcePath);

}  // namespace sd
