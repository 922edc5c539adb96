#pragma once
// The shell's links on the test desktop: a link is a file of the desktop's drives holding the
// path it opens, as the fake Program Manager writes its items (progman_folders.h), so a group
// made either way looks the same on disk. What was saved is kept for tests to look at, and a
// test can make saving fail.
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/shell_links.h"

namespace sd::headless {

struct SavedLink {
  std::string path;
  ShellLink link;
};

class FakeShellLinks : public ShellLinks {
 public:
  explicit FakeShellLinks(FileSystem& files) : files_(files) {}

  void SetSavesFail(bool fail) { savesFail_ = fail; }
  const std::vector<SavedLink>& Saved() const { return saved_; }

  bool Save(const std::string& path, const ShellLink& link) override;
  std::optional<ShellLink> Read(const std::string& path) override;

 private:
  FileSystem& files_;
  bool savesFail_ = false;
  std::vector<SavedLink> saved_;
};

}  // namespace sd::headless
