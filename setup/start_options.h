#pragma once
// What start-up does with the command line's options before (or instead of) the pages: the
// usage report, the log, the uninstall, and the exit code of a run of the pages.
#include <optional>
#include <string>

#include "setup/command_line.h"
#include "setup/install/run.h"
#include "setup/install/state.h"

namespace sd {

// Reports a wrong command line: in the log of options.log when it may be written (opened here:
// give none where the log itself is what is wrong), and in a message box, or (/S, or when no
// box can be shown) on the standard output when there is one; the exit code.
int ReportUsage(const std::string& error, const SetupOptions& options);
// /?: how setup is started, shown as ReportUsage shows it; exit code 0.
int ShowHelp(const SetupOptions& options);

// Opens the /LOG file, when one was given: why it cannot be (a file setup itself reads or
// writes, or one that cannot be written), "" when it is open or none was given.
std::string OpenRunLog(const SetupOptions& options);

// setup /uninstall, with dialogs or (/S) without; the exit code.
int RunUninstallMode(const SetupOptions& options);

// After the pages: 0 when the page's last installation run completed, else the code for how
// it ended, or kExitCancelled when the user left without a run; the log says which.
int PagesExitCode(const std::optional<RunOutcome>& lastRun);

// The options that choose the installation's settings.
InstallChoices InstallChoicesOf(const SetupOptions& options);

}  // namespace sd
