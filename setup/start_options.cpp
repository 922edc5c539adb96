#include "setup/start_options.h"

#include "platform/forms.h"
#include "setup/exit_codes.h"
#include "setup/install.h"
#include "setup/run_log.h"
#include "setup/silent_install.h"
#include "setup/uninstall.h"
#include "setup/uninstall_users.h"

namespace sd {

int ReportUsage(const std::string& error, const SetupOptions& options) {
  std::string text = UsageText(error);
  if (options.silent) {
    // The log may be what is wrong; then the exit code alone tells.
    if (options.log && !SetupLog().IsOpen()) SetupLog().Open(*options.log);
    SetupLog().Line(text);
    SetupLog().ExitCode(kExitUsage);
  } else {
    Application->MessageBox(text, "Setup", 0);
  }
  return kExitUsage;
}

bool OpenRunLog(const SetupOptions& options) {
  return !options.log || SetupLog().Open(*options.log);
}

int RunUninstallMode(const SetupOptions& options) {
  DialogUninstallUser dialogs;
  SilentUninstallUser silent;
  int code = RunUninstall(options.silent ? static_cast<UninstallUser&>(silent) : dialogs);
  SetupLog().ExitCode(code);
  return code;
}

int PagesExitCode() {
  return LastRunOutcome ? ExitCodeFor(*LastRunOutcome) : kExitCancelled;
}

}  // namespace sd
