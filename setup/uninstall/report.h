#pragma once
// What an uninstall did, as it goes: what could not be removed (the failures), what was kept on
// purpose (files changed since the installation, groups that hold other items), and what of the
// installation remains for the record.
#include <string>
#include <vector>

#include "setup/record/record.h"

namespace sd {

struct UninstallReport {
  std::vector<std::string> failures;  // "C:\DRIFT3D\Drift3d.exe (Access denied)"
  std::vector<std::string> changed;   // files kept because their content is not the installed one
  std::vector<std::string> notes;     // other things kept on purpose
  InstallRecord remaining;            // what is still there and still the installation's

  bool Complete() const { return failures.empty(); }
};

// The message for the user (or the log) at the end.
std::string ReportText(const UninstallReport& report);

}  // namespace sd
