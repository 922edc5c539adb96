#include "platform/headless/fake_system.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace sd::headless {

namespace {

// Threads that run one at a time in a fixed round: the one whose turn it is runs, the others
// wait, and each hands the turn on to the next one still there.
class Turns {
 public:
  explicit Turns(int threads) : there_(static_cast<std::size_t>(threads), true) {}
  void Await(int self) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return holder_ == self; });
  }
  void Pass(int self) {
    std::unique_lock<std::mutex> lock(mutex_);
    holder_ = after(self);
    changed_.notify_all();
    changed_.wait(lock, [&] { return holder_ == self; });
  }
  void Leave(int self) {
    std::lock_guard<std::mutex> lock(mutex_);
    there_[static_cast<std::size_t>(self)] = false;
    holder_ = after(self);
    changed_.notify_all();
  }

 private:
  int after(int self) const {
    int n = static_cast<int>(there_.size());
    for (int k = 1; k <= n; ++k)
      if (there_[static_cast<std::size_t>((self + k) % n)]) return (self + k) % n;
    return -1;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> there_;
  int holder_ = 0;
};

thread_local int turnOf = -1;

}  // namespace

bool FakeSystem::WriteStandardOutput(const std::string& text) {
  if (hasStandardOutput_) standardOutput_ += text;
  return hasStandardOutput_;
}

bool FakeSystem::AcquireSingleInstance(const std::string& name) {
  // Only a lock held elsewhere blocks; taking one's own lock again succeeds.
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

void FakeSystem::RunSideBySide(int count, const std::function<void(int)>& task) {
  int width = std::min(turnThreads_, count);
  if (width <= 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  // What the threads share is touched only by the one whose turn it is.
  Turns turns(width);
  int next = 0;
  std::exception_ptr fault;
  power_.SetTurn([&turns] { turns.Pass(turnOf); });
  std::vector<std::thread> threads;
  for (int t = 0; t < width; ++t)
    threads.emplace_back([&, t] {
      turnOf = t;
      turns.Await(t);
      // As the system's threads do: a task's exception is kept, and the others go on.
      for (int i = next++; i < count; i = next++) {
        try {
          task(i);
        } catch (...) {
          if (!fault) fault = std::current_exception();
        }
      }
      turns.Leave(t);
    });
  for (std::thread& thread : threads) thread.join();
  power_.SetTurn(nullptr);
  if (fault) std::rethrow_exception(fault);
}

bool FakeSystem::DeleteAtNextStart(const std::string& path) {
  // On Windows a registry value: it draws on the power as the registry does.
  if (!power_.Draw() || !deletesAtNextStart_) return false;
  nextStartDeletes_.push_back(path);
  return true;
}

}  // namespace sd::headless
