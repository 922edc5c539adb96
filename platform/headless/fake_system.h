#pragma once
// The process and the system around it on the test desktop: the program's file, arguments and
// standard output as a test sets them, single-instance locks (some held by another process),
// the registry, the user's folders, and the processes started, waited for and the paths to be
// removed at the next start, recorded instead of done.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/fake_registry.h"
#include "platform/headless/power_line.h"
#include "platform/system_services.h"

namespace sd::headless {

struct ProcessStart {
  std::string program;
  std::vector<std::string> args;
};

class FakeSystem final : public SystemServices {
 public:
  // note writes a line to the desktop's log. The registry and removal at the next start draw on
  // power.
  FakeSystem(std::function<void(const std::string&)> note, PowerLine& power)
      : note_(std::move(note)), power_(power) {}

  // ---- how it answers
  void SetExeName(const std::string& path) { exeName_ = path; }
  void SetCommandLine(std::vector<std::string> args) { commandLine_ = std::move(args); }
  // Whether the program has a standard output (none by default, as a GUI program started from
  // a shortcut), and what was written to it.
  void SetStandardOutput(bool has) { hasStandardOutput_ = has; }
  const std::string& StandardOutput() const { return standardOutput_; }
  // Another process holds the single-instance lock of that name.
  void HoldLockElsewhere(const std::string& name) { foreignLocks_.insert(name); }
  const std::set<std::string>& LocksHeld() const { return ownLocks_; }
  FakeRegistry& Registry() { return registry_; }
  // Program paths of the user's folders ("" for unknown). The desktop's SetProgramsFolder sets
  // the Programs folder here and for its Program Manager at once.
  void SetTempDirectory(const std::string& dir) { tempDir_ = dir; }
  void SetProgramsFolder(const std::string& dir) { programsFolder_ = dir; }
  // Whether StartProcess and DeleteAtNextStart succeed.
  void SetProcessesStart(bool start) { processesStart_ = start; }
  // Whether a process started runs until the test ends it (SetRunningProcess), or ends at once,
  // having done nothing.
  void SetStartedProcessesRun(bool run) { startedRun_ = run; }
  void SetDeletesAtNextStart(bool arranged) { deletesAtNextStart_ = arranged; }
  // Another process that is running, with its program file; an empty path ends it.
  void SetRunningProcess(int processId, const std::string& image);
  // How RunSideBySide runs its tasks: in order on the calling thread (1, the default), or on
  // this many threads that take turns at every call drawing on the power line, in a fixed
  // round. Only one of them runs at a time, so the calls come in one order every time, but a
  // cut then finds several tasks half-done, as the system's threads leave them.
  void SetTasksInTurns(int threads) { turnThreads_ = threads; }
  // What another process does while this one asks for a process's program file, after the
  // answer: it may act between two steps of this one.
  void SetWhenAskedForAProcess(std::function<void()> meanwhile) {
    meanwhile_ = std::move(meanwhile);
  }

  // ---- what happened
  const std::vector<ProcessStart>& ProcessStarts() const { return processStarts_; }
  // The processes waited for, and the paths to be removed at the next start.
  const std::vector<int>& ProcessWaits() const { return processWaits_; }
  // The time each of those waits allowed, in milliseconds (negative: for as long as it runs).
  const std::vector<int>& ProcessWaitTimes() const { return processWaitTimes_; }
  const std::vector<std::string>& DeletesAtNextStart() const { return nextStartDeletes_; }

  // The id the program under test runs as.
  static constexpr int kProcessId = 4242;
  static constexpr int kFirstStartedId = 5000;

  // ---- SystemServices
  std::string ExeName() override { return exeName_; }
  std::vector<std::string> CommandLine() override { return commandLine_; }
  bool WriteStandardOutput(const std::string& text) override;
  bool AcquireSingleInstance(const std::string& name) override;
  bool WriteRegistryValues(const std::string& key,
                           const std::vector<RegistryValue>& values) override {
    return power_.Draw() && registry_.Write(key, values);
  }
  std::optional<std::string> ReadRegistryString(const std::string& key,
                                                const std::string& name) override {
    if (!power_.Draw()) return std::nullopt;
    return registry_.ReadString(key, name);
  }
  bool HasRegistryValue(const std::string& key, const std::string& name) override {
    return power_.Draw() && registry_.Value(key, name).has_value();
  }
  bool DeleteRegistryKey(const std::string& key) override {
    return power_.Draw() && registry_.Delete(key);
  }
  bool FlushRegistry() override {
    if (!power_.Draw()) return false;
    registry_.Flush();
    return true;
  }
  std::string TempDirectory() override { return tempDir_; }
  std::string ProgramsFolder() override { return programsFolder_; }
  int ProcessId() override { return kProcessId; }
  // The started process's id is kFirstStartedId and up, in the order of the starts.
  std::optional<int> StartProcess(const std::string& program,
                                  const std::vector<std::string>& args) override;
  // Records the wait. A wait for a time ends with it while the process runs; a wait for as long
  // as it runs ends at once, as if it had.
  bool WaitForProcessExit(int processId, int timeoutMs) override;
  bool DeleteAtNextStart(const std::string& path) override;
  std::optional<std::string> ProcessImage(int processId) override;
  void RunSideBySide(int count, const std::function<void(int)>& task) override;

 private:
  std::function<void(const std::string&)> note_;
  PowerLine& power_;
  std::string exeName_ = "D:\\SETUP.EXE";
  std::vector<std::string> commandLine_;
  bool hasStandardOutput_ = false;
  std::string standardOutput_;
  std::set<std::string> foreignLocks_;
  std::set<std::string> ownLocks_;
  FakeRegistry registry_;
  std::string tempDir_ = "C:\\TEMP\\";
  std::string programsFolder_;
  int turnThreads_ = 1;
  bool processesStart_ = true;
  bool startedRun_ = true;
  bool deletesAtNextStart_ = true;
  std::vector<ProcessStart> processStarts_;
  std::map<int, std::string> running_;
  std::function<void()> meanwhile_;
  std::vector<int> processWaits_;
  std::vector<int> processWaitTimes_;
  std::vector<std::string> nextStartDeletes_;
};

}  // namespace sd::headless
