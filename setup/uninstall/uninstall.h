#pragma once
// setup /uninstall: removes what the installation's record lists, and no more. The record is in
// the uninstaller's own directory (UNINSTAL.EXE beside UNINSTAL.LST), or where the entry in the
// list of installed programs says. Files go only while their content is the installed one,
// items over Program Manager DDE, a group only when nothing else is in it, the directories the
// installation made only when empty. When everything went, so do the entry, the record and the
// uninstaller; when something could not be removed, they stay, the record listing what remains,
// so that the uninstall can be run again.
#include <optional>
#include <string>

#include "setup/process/answer.h"

namespace sd {

// How an uninstall talks to its user: message dialogs, or (silent) nothing asked and the
// messages written to the log.
class UninstallUser {
 public:
  virtual ~UninstallUser() = default;
  using Answer = sd::Answer;
  virtual Answer Confirm(const std::string& question) = 0;
  virtual void Tell(const std::string& text, bool failed) = 0;
  // True when nothing may be shown: no dialog, and no window of the shell either.
  virtual bool ShowsNothing() const = 0;
};

// Which installation goes: the one in `dir` when given; else the one in the uninstaller's own
// folder; else the only one listed. With several listed, the user chooses in turn, or one
// that asks nothing is given the list and removes none. Returns the exit code.
int RunUninstall(UninstallUser& user, const std::optional<std::string>& dir);

}  // namespace sd
