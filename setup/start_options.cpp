/*
 * Turns parsed options into the actions around the pages: usage or help text, the run log, the
 * uninstall and the final exit code. Both text reports go through tellUsage, which picks a message
 * box or, when silent, the log and standard output. The functions that end a run hand back its
 * exit code, and the silent usage report and the uninstall also log theirs.
 */
#include "setup/start_options.h"

#include "platform/backend.h"
#include "platform/forms.h"
#include "setup/install/silent.h"
#include "setup/pages/install.h"
#include "setup/process/exit_codes.h"
#include "setup/process/log.h"
#include "setup/uninstall/uninstall.h"
#include "setup/uninstall/users.h"

namespace sd {

namespace {

int tellUsage(const std::string& error, const SetupOptions& options, int code) {
  std::string text = UsageText(error);
  if (options.silent) {
    // The log may be what is wrong; then the standard output, or the exit code alone, tells.
    if (options.log && !SetupLog().IsOpen()) SetupLog().Open(*options.log);
    SetupLog().Line(text);
    SetupLog().ExitCode(code);
    std::string lines;
    // The added newline ends the last line, and each \n gains a \r before it: "a\nb" goes out as
    // "a\r\nb\r\n".
    for (char c : text + "\n") {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    GetBackend().System().WriteStandardOutput(lines);
  } else {
    Application->MessageBox(text, "Setup", 0);
  }
  return code;
}

}  // namespace

int ReportUsage(const std::string& error, const SetupOptions& options) {
  return tellUsage(error, options, kExitUsage);
}

int ShowHelp(const SetupOptions& options) {
  return tellUsage("", options, kExitOk);
}

bool OpenRunLog(const SetupOptions& options) {
  return !options.log || SetupLog().Open(*options.log);
}

int RunUninstallMode(const SetupOptions& options) {
  DialogUninstallUser dialogs;
  SilentUninstallUser silent;
  // The cast gives both branches the type UninstallUser&; without it the two unrelated classes
  // have no common type.
  int code = RunUninstall(options.silent ? static_cast<UninstallUser&>(silent) : dialogs);
  SetupLog().ExitCode(code);
  return code;
}

int PagesExitCode() {
  return LastRunOutcome ? ExitCodeFor(*LastRunOutcome) : kExitCancelled;
}

InstallChoices InstallChoicesOf(const SetupOptions& options) {
  return {options.dir, options.group, options.minimum};
}

}  // namespace sd
