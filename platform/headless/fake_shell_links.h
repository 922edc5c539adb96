#pragma once
// The shell's links on the test desktop: a link is a file of the desktop's drives holding the
// path it opens, as the fake Program Manager writes its items (progman_folders.h), so a group
// made either way looks the same on disk. Each call draws on the power once and is whole, as an
// execute of the fake Program Manager is: a cut comes before a call or after it. What was saved
// is kept for tests to look at, a test can make saving fail, and it can have targets read back
// as a code-page copy, as Wine's GetPath gives a path the code page cannot hold.
#include <string>
#include <vector>

#include "platform/headless/drives.h"
#include "platform/headless/power_line.h"
#include "platform/shell_links.h"

namespace sd::headless {

struct SavedLink {
  std::string path;
  ShellLink link;
};

class FakeShellLinks : public ShellLinks {
 public:
  FakeShellLinks(DriveMap& drives, PowerLine& power) : drives_(drives), power_(power) {}

  void SetSavesFail(bool fail) { savesFail_ = fail; }
  // Reads give each character above U+00FF of the target as '?'.
  void SetTargetsReadInCodePage(bool codePage) { codePage_ = codePage; }
  const std::vector<SavedLink>& Saved() const { return saved_; }

  bool Save(const std::string& path, const ShellLink& link) override;
  std::optional<ShellLink> Read(const std::string& path) override;

 private:
  DriveMap& drives_;
  PowerLine& power_;
  bool savesFail_ = false;
  bool codePage_ = false;
  std::vector<SavedLink> saved_;
};

}  // namespace sd::headless
