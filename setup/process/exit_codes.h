#pragma once
// The process exit codes. Started with no option at all, setup ends with 0 on every path, which
// is what callers that pass none expect; with any option the code tells how the run went.
namespace sd {

enum ExitCode : int {
  kExitOk = 0,              // installed, or uninstalled
  kExitUsage = 1,           // an unknown option, or an option's value that cannot be used
  kExitAlreadyRunning = 2,  // another setup is running
  kExitNoSpace = 3,         // not enough space (the question is answered No)
  kExitDirectory = 4,       // the target directory could not be made
  kExitFile = 5,            // a file could not be installed, or the checksum list not read
  kExitGroup = 6,           // the group could not be made (or its name cannot be used)
  kExitItem = 7,            // an item could not be made
  kExitRegistration = 8,    // the uninstall record, copy or entry could not be written
  kExitNotInstalled = 9,    // uninstall: no installation record, or one that cannot be read
  kExitNotAllRemoved = 10,  // uninstall: something could not be removed (and is still listed)
  kExitCancelled = 11,      // the user left without installing, or said No to uninstalling
  kExitNoDisplay = 12,      // a page or a question could not be shown (no display, no window)
};

}  // namespace sd
