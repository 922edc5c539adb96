#include "setup/setup.h"

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/forms.h"
#include "setup/command_line.h"
#include "setup/install/silent.h"
#include "setup/pages/exitset.h"
#include "setup/pages/install.h"
#include "setup/pages/main.h"
#include "setup/pages/welcome.h"
#include "setup/process/exit_codes.h"
#include "setup/process/instance_lock.h"
#include "setup/process/log.h"
#include "setup/start_options.h"
#include "setup/uninstall/cleanup.h"

namespace sd {

namespace {

// The references to the four forms, which die with the application at the end of a run.
void forgetForms() {
  SetupForm = nullptr;
  WelcomeForm = nullptr;
  InstallForm = nullptr;
  ExitForm = nullptr;
}

// The program's state across its units: the four forms and the install page's choices. A
// fresh process starts with it empty; so does every run in one test process. The choices are
// kept after the run, for tests.
void resetProgramState() {
  forgetForms();
  InstallState = {};
}

// A page did not come up: a form could not be made, or its window could not (Wine started
// without a display makes none). That is no choice of the user's, so it has its own exit code;
// and since the message box may not come up either, the log and the standard output say why.
int pagesNotShown(const std::string& reason, const SetupOptions& options) {
  std::string why = "The pages could not be shown: " + reason;
  SetupLog().Line(why);
  GetBackend().System().WriteStandardOutput(why + "\r\n");
  Application->HandleException(Exception(reason));
  return options.any ? kExitNoDisplay : kExitOk;
}

int runPages(const SetupOptions& options) {
  std::optional<std::string> pageNotShown;
  std::optional<RunOutcome> lastRun;
  try {
    Application->CreateForm(SetupForm);
    Application->CreateForm(WelcomeForm);
    Application->CreateForm(InstallForm);
    PresetInstallPage(InstallChoicesOf(options));
    Application->CreateForm(ExitForm);
    Application->Run();
    if (!SetupForm->PageNotShown().empty()) pageNotShown = SetupForm->PageNotShown();
    lastRun = InstallForm->LastRun();
  } catch (const std::exception& e) {
    // Once the first window is up, what its handlers throw stays in Dispatch; what comes out
    // here kept every page from being shown.
    pageNotShown = e.what();
  }
  forgetForms();
  if (pageNotShown) return pagesNotShown(*pageNotShown, options);
  int code = PagesExitCode(lastRun);
  return options.any ? code : kExitOk;
}

// Everything a run does, up to its exit code.
int runSetup(const CommandLine& cl) {
  const SetupOptions& options = cl.options;
  // Asked for, the help is all that is done, whatever else the command line holds.
  if (options.help) return ShowHelp(options);
  if (!cl.error.empty()) return ReportUsage(cl.error, options);
  if (options.cleanupAfter) return RunCleanup(*options.cleanupAfter);
  if (!GetBackend().System().AcquireSingleInstance(kInstanceLockName)) {
    // The log is left alone: it may be the running setup's own. A box that cannot be shown
    // leaves the standard output to tell.
    if (options.silent || Application->MessageBox("Setup is Already Active!!", "Setup", 0) == 0)
      GetBackend().System().WriteStandardOutput("Setup is Already Active!!\r\n");
    return options.any ? kExitAlreadyRunning : kExitOk;
  }
  if (std::string why = OpenRunLog(options); !why.empty()) {
    // The log is what is wrong: the report does not try it again.
    SetupOptions withoutLog = options;
    withoutLog.log.reset();
    return ReportUsage(why, withoutLog);
  }
  Application->SetTitle("Setup");
  if (options.uninstall) return RunUninstallMode(options);
  if (options.silent) return RunSilentInstall(InstallChoicesOf(options));
  return runPages(options);
}

}  // namespace

int ProgramMain() {
  PlatformSession session;
  RegisterSetupResources();
  resetProgramState();
  struct LogCloser {
    ~LogCloser() { SetupLog().Close(); }
  } logCloser;

  // With no option at all, every path ends with 0 (exit_codes.h).
  CommandLine cl = ParseCommandLine(GetBackend().System().CommandLine());
  SetupLog().SetFailuresToStandardOutput(cl.options.silent);
  int code = runSetup(cl);
  // Whichever way the run went, the log's last line.
  SetupLog().ExitCode(code);
  return code;
}

}  // namespace sd
