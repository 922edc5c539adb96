#include "setup/uninstall_cleanup.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/exit_codes.h"
#include "setup/install_record.h"
#include "setup/setup.h"
#include "setup/uninstall_entry.h"

namespace sd {

namespace {

constexpr int kParentWaitMs = 60000;
// The system may hold a program's file a moment after the program has ended.
constexpr int kDeleteAttempts = 50;
constexpr int kDeleteRetryMs = 100;

void removeDirectories(const std::vector<std::string>& dirs) {
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveEmptyDirectory(*it);
}

bool startCopy(const std::string& self, const std::string& uninstaller,
               const std::vector<std::string>& dirs) {
  SystemServices& system = GetBackend().System();
  std::string temp = system.TempDirectory();
  if (temp.empty()) return false;
  std::string copy = temp + "SD3D" + std::to_string(system.ProcessId()) + ".EXE";
  try {
    CopyFileReplacing(self, copy);
  } catch (const EInOutError&) {
    return false;
  }
  std::vector<std::string> args{"/cleanup=" + std::to_string(system.ProcessId()), uninstaller};
  args.insert(args.end(), dirs.begin(), dirs.end());
  if (system.StartProcess(copy, args)) return true;
  RemoveFile(copy);
  return false;
}

}  // namespace

void RemoveUninstallerAndDirectories(const std::string& location,
                                     const std::vector<std::string>& dirs) {
  SystemServices& system = GetBackend().System();
  std::string self = system.ExeName();
  std::string uninstaller = UninstallerPath(location);
  if (!SamePath(self, uninstaller)) {
    RemoveFile(uninstaller);
    removeDirectories(dirs);
    return;
  }
  if (startCopy(self, uninstaller, dirs)) return;
  system.DeleteAtNextStart(uninstaller);
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) system.DeleteAtNextStart(*it);
}

int RunCleanup(int parent, const std::string& uninstaller, const std::vector<std::string>& dirs) {
  SystemServices& system = GetBackend().System();
  system.WaitForProcessExit(parent, kParentWaitMs);
  // A setup started meanwhile owns the directory now.
  if (!system.AcquireSingleInstance(kInstanceLockName)) return kExitAlreadyRunning;
  if (SamePath(ExtractFileName(uninstaller), kUninstallerName)) {
    for (int i = 0; i < kDeleteAttempts; ++i) {
      if (!FileExists(uninstaller) || RemoveFile(uninstaller)) break;
      IdleFor(kDeleteRetryMs);
    }
  }
  removeDirectories(dirs);
  system.DeleteAtNextStart(system.ExeName());
  return kExitOk;
}

}  // namespace sd
