#pragma once
// The two ways an uninstall meets its user: message dialogs, or nothing at all. Both write what
// they ask and tell to the log.
#include "setup/uninstall/uninstall.h"

namespace sd {

class DialogUninstallUser : public UninstallUser {
 public:
  Answer Confirm(const std::string& question) override;
  void Tell(const std::string& text, bool failed) override;
  bool ShowsNothing() const override { return false; }
};

// Asks nothing (the answer is Yes) and shows nothing.
class SilentUninstallUser : public UninstallUser {
 public:
  Answer Confirm(const std::string& question) override;
  void Tell(const std::string& text, bool failed) override;
  bool ShowsNothing() const override { return true; }
};

}  // namespace sd
