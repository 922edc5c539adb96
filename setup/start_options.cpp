#include "setup/start_options.h"

#include "platform/backend.h"
#include "platform/forms.h"
#include "setup/install/silent.h"
#include "setup/log_target.h"
#include "setup/process/exit_codes.h"
#include "setup/process/log.h"
#include "setup/uninstall/uninstall.h"
#include "setup/uninstall/users.h"

namespace sd {

namespace {

int tellUsage(const std::string& error, const SetupOptions& options, int code) {
  std::string text = UsageText(error);
  // A log refused here leaves the standard output, or the exit code alone, to tell.
  if (options.log && !SetupLog().IsOpen()) OpenRunLog(options);
  SetupLog().Line(text);
  // A box that cannot be shown (no display) leaves the standard output to tell.
  if (options.silent || Application->MessageBox(text, "Setup", 0) == 0)
    GetBackend().System().WriteStandardOutput(WithCrLf(text + "\n"));
  return code;
}

}  // namespace

int ReportUsage(const std::string& error, const SetupOptions& options) {
  return tellUsage(error, options, kExitUsage);
}

int ShowHelp(const SetupOptions& options) {
  return tellUsage("", options, kExitOk);
}

std::string OpenRunLog(const SetupOptions& options) {
  if (!options.log) return "";
  std::vector<std::string> kept = FilesTheLogMustNotBe(options);
  std::string why = LogNameProblem(*options.log, kept);
  if (why.empty()) why = LogFileProblem(*options.log, kept);
  if (!why.empty()) return "The log cannot be " + *options.log + ": " + why;
  if (!SetupLog().Open(*options.log)) return "The log cannot be written: " + *options.log;
  return "";
}

int RunUninstallMode(const SetupOptions& options) {
  DialogUninstallUser dialogs;
  SilentUninstallUser silent;
  return RunUninstall(options.silent ? static_cast<UninstallUser&>(silent) : dialogs, options.dir);
}

int PagesExitCode(const std::optional<RunOutcome>& lastRun) {
  if (!lastRun) {
    SetupLog().Line("Setup was left without an installation");
    return kExitCancelled;
  }
  SetupLog().Line(*lastRun == RunOutcome::Completed
                      ? "Setup was left after a complete installation"
                      : "Setup was left after an installation that did not complete");
  return ExitCodeFor(*lastRun);
}

InstallChoices InstallChoicesOf(const SetupOptions& options) {
  return {options.dir, options.group, options.minimum};
}

}  // namespace sd
