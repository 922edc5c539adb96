#include "setup/setup.h"

#include "platform/backend.h"
#include "platform/forms.h"
#include "setup/command_line.h"
#include "setup/exit_codes.h"
#include "setup/exitset.h"
#include "setup/install.h"
#include "setup/main.h"
#include "setup/uninstall.h"
#include "setup/uninstall_cleanup.h"
#include "setup/uninstall_users.h"
#include "setup/welcome.h"

namespace sd {

const char* const kInstanceLockName = "Stardrift3D.Setup.Instance";

int ProgramMain() {
  PlatformSession session;
  RegisterSetupResources();
  // A fresh process starts with the units' state zero; so does every run in one test process.
  PagesStarted = false;
  LastPage = 0;
  InstallState = {};

  CommandLine cl = ParseCommandLine(GetBackend().CommandLine());
  const SetupOptions& options = cl.options;
  if (!cl.error.empty()) {
    if (!options.silent) Application->MessageBox(UsageText(cl.error), "Setup", 0);
    return kExitUsage;
  }
  if (options.cleanupAfter) {
    std::vector<std::string> dirs(options.cleanupPaths.begin() + 1, options.cleanupPaths.end());
    return RunCleanup(*options.cleanupAfter, options.cleanupPaths.front(), dirs);
  }

  if (!GetBackend().AcquireSingleInstance(kInstanceLockName)) {
    if (!options.silent) Application->MessageBox("Setup is Already Active!!", "Setup", 0);
    return options.any ? kExitAlreadyRunning : kExitOk;
  }
  Application->SetTitle("Setup");
  if (options.uninstall) {
    DialogUninstallUser dialogs;
    SilentUninstallUser silent;
    return RunUninstall(options.silent ? static_cast<UninstallUser&>(silent) : dialogs);
  }
  try {
    Application->CreateForm(SetupForm);
    Application->CreateForm(WelcomeForm);
    Application->CreateForm(InstallForm);
    Application->CreateForm(ExitForm);
    Application->Run();
  } catch (const std::exception& e) {
    // A form that cannot be made (a broken resource) is reported; the exit code stays 0.
    Application->HandleException(e);
  }
  SetupForm = nullptr;
  WelcomeForm = nullptr;
  InstallForm = nullptr;
  ExitForm = nullptr;
  return 0;
}

}  // namespace sd
