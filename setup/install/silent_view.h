#pragma once
// The installation run's view in silent mode (/S): nothing is shown and no question is asked,
// each answered No; what the run tells goes only to the log, which the run writes. Its
// conversation with Program Manager stays closed, since a silent run makes its group and items
// as links (setup/progman/start_menu.h); the run closes it all the same at its end.
#include "setup/install/run.h"
#include "setup/progman/conversation.h"

namespace sd {

class SilentRunView : public InstallRunView {
 public:
  void Busy(bool busy) override { (void)busy; }
  void Step(const std::string& status, int percent) override { (void)status, (void)percent; }
  void GroupMade(const std::string& dir) override { (void)dir; }
  void Done(const std::string& status) override { (void)status; }
  Answer Ask(const std::string& question) override;
  void Tell(const std::string& message) override { (void)message; }
  void Fail(const std::string& message, Notice notice) override { (void)message, (void)notice; }
  ProgmanConversation& Progman() override { return progman_; }

 private:
  ProgmanConversation progman_{nullptr, "ProgMan", ""};
};

}  // namespace sd
