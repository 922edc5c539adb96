// The folder a medium is assembled in: a hidden sibling of OUT_DIR, so that moving it into
// place is a rename on the same file system. It is removed unless committed.
#pragma once

#include <filesystem>
#include <string>

namespace mkmedium {

// A sibling of `target` that does not exist yet: ".NAME.TAG-N" with the first N that is free,
// created as a folder when `create`. Throws MediumError.
std::filesystem::path FreeSibling(const std::filesystem::path& target, const std::string& tag,
                                  bool create);

class StagingDir {
 public:
  // Creates OUT_DIR's missing parent folders and the staging folder; throws MediumError.
  // Unless committed, everything it created goes again.
  explicit StagingDir(const std::filesystem::path& outDir);
  ~StagingDir();
  StagingDir(const StagingDir&) = delete;
  StagingDir& operator=(const StagingDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Puts the staging folder in OUT_DIR's place. An existing OUT_DIR is replaced only with
  // `replace`, and is kept until the new one stands in its place. Returns a warning when
  // the old one could not be removed afterwards, else "".
  std::string Commit(bool replace);

 private:
  std::filesystem::path out_;
  std::filesystem::path path_;
  std::filesystem::path created_;  // the outermost parent folder this made, if any
  bool committed_ = false;
};

}  // namespace mkmedium
