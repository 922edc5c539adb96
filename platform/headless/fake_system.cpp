#include "platform/headless/fake_system.h"

namespace sd::headless {

bool FakeSystem::WriteStandardOutput(const std::string& text) {
  if (hasStandardOutput_) standardOutput_ += text;
  return hasStandardOutput_;
}

bool FakeSystem::AcquireSingleInstance(const std::string& name) {
  if (foreignLocks_.count(name)) return false;
  ownLocks_.insert(name);
  return true;
}

bool FakeSystem::StartProcess(const std::string& program, const std::vector<std::string>& args) {
  std::string line = "start " + program;
  for (const auto& a : args) line += " " + a;
  note_(line + (processesStart_ ? "" : ": refused"));
  if (!processesStart_) return false;
  processStarts_.push_back({program, args});
  return true;
}

bool FakeSystem::WaitForProcessExit(int processId, int timeoutMs) {
  (void)timeoutMs;
  processWaits_.push_back(processId);
  return true;
}

bool FakeSystem::DeleteAtNextStart(const std::string& path) {
  if (!deletesAtNextStart_) return false;
  nextStartDeletes_.push_back(path);
  return true;
}

}  // namespace sd::headless
