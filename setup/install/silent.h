#pragma once
// setup /S: the installation run of the install page, with the same checks in the same order,
// from the settings of the command line and the page's defaults, showing nothing.
#include "setup/install/run.h"

namespace sd {

// Returns the exit code.
int RunSilentInstall(const InstallChoices& choices);

// The exit code for the way a run ended.
int ExitCodeFor(RunOutcome outcome);

}  // namespace sd
