#include "setup/uninstall/cleanup.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/process/exit_codes.h"
#include "setup/process/instance_lock.h"
#include "setup/uninstall/final_steps.h"
#include "setup/uninstall/hand_off.h"

namespace sd {

namespace {

// The system may hold a program's file a moment after the program has ended: the delete is
// tried again after a wait that starts short and grows, for some 5 seconds in all.
constexpr int kFirstRetryMs = 5;
constexpr int kLongestRetryMs = 100;
constexpr int kDeleteAttempts = 55;

}  // namespace

int RunCleanup(int parent) {
  SystemServices& system = GetBackend().System();
  std::string self = system.ExeName();
  std::string temp = system.TempDirectory();
  // The copy itself goes at the next start: the uninstall had it removed then before it wrote
  // it. Only the copy an uninstall made acts, and only on what that uninstall handed it.
  if (temp.empty() || !SameFile(self, CleanupCopyPath(temp, parent))) return kExitUsage;
  std::string handOffPath = HandOffPath(temp, parent);
  std::optional<HandOff> work;
  try {
    if (FileExists(handOffPath))
      work = HandOff::Parse(ReadWholeFile(handOffPath, kMaxHandOffBytes), parent);
  } catch (const EInOutError&) {
  }
  if (!work) return kExitUsage;
  std::optional<std::string> running = system.ProcessImage(parent);
  if (!running || !SameFile(*running, work->image)) {
    // Handed the work by an uninstaller that is gone: nothing is sure.
    RemoveFile(handOffPath);
    return kExitUsage;
  }
  // Taken by this copy alone: another that removed it first has the work.
  if (RemoveFile(handOffPath) != Removal::Removed) return kExitUsage;

  bool ended = system.WaitForProcessExit(parent, -1);
  // A setup started meanwhile owns the directory now.
  if (ended && !system.AcquireSingleInstance(kInstanceLockName)) return kExitAlreadyRunning;
  std::string location = WithoutTrailingBackslash(ExtractFilePath(work->image));
  UninstallReport report;
  bool removed = !FileExists(work->image);
  if (!removed && SameContent(work->image, work->uninstaller)) {
    for (int i = 0, retry = kFirstRetryMs; ended && i < kDeleteAttempts && !removed; ++i) {
      removed = RemoveFile(work->image) != Removal::Failed;
      if (!removed) IdleFor(retry);
      retry = std::min(2 * retry, kLongestRetryMs);
    }
    // Given up on: the record and the entry stay, so that the next uninstall finds it. It is
    // not given to the next start, which would remove a later installation's uninstaller.
    if (!removed) report.failures.push_back(work->image + " (it cannot be deleted)");
  }
  if (removed) RemoveRest(location, work->dirs, report);
  return report.Complete() ? kExitOk : kExitNotAllRemoved;
}

}  // namespace sd
