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

std::optional<int> FakeSystem::StartProcess(const std::string& program,
                                            const std::vector<std::string>& args) {
  std::string line = "start " + program;
  for (const auto& a : args) line += " " + a;
  note_(line + (processesStart_ ? "" : ": refused"));
  if (!processesStart_) return std::nullopt;
  processStarts_.push_back({program, args});
  int id = kFirstStartedId + static_cast<int>(processStarts_.size()) - 1;
  if (startedRun_) running_[id] = program;
  return id;
}

bool FakeSystem::WaitForProcessExit(int processId, int timeoutMs) {
  processWaits_.push_back(processId);
  processWaitTimes_.push_back(timeoutMs);
  return timeoutMs < 0 || !running_.count(processId);
}

void FakeSystem::SetRunningProcess(int processId, const std::string& image) {
  if (image.empty())
    running_.erase(processId);
  else
    running_[processId] = image;
}

std::optional<std::string> FakeSystem::ProcessImage(int processId) {
  std::optional<std::string> image;
  if (auto it = running_.find(processId); it != running_.end())
    image = it->second;
  else if (processId == kProcessId)
    image = exeName_;
  if (meanwhile_) meanwhile_();
  return image;
}

bool FakeSystem::DeleteAtNextStart(const std::string& path) {
  // On Windows a registry value: it draws on the power as the registry does.
  if (!power_.Draw() || !deletesAtNextStart_) return false;
  nextStartDeletes_.push_back(path);
  return true;
}

}  // namespace sd::headless
