// The Start Menu over Program Manager's DDE conversation.
#include <optional>

#include "platform/backend.h"
#include "platform/ddeman.h"
#include "setup/process/log.h"
#include "setup/progman/commands.h"
#include "setup/progman/start_menu.h"

namespace sd {

namespace {

void logCommand(const std::optional<std::string>& command, bool done) {
  if (command)
    SetupLog().Line("Program Manager: " + *command + (done ? "" : " was not accepted"));
  else
    SetupLog().Line("Program Manager: a name that cannot be sent");
}

class ProgmanGroupMaker : public GroupMaker {
 public:
  explicit ProgmanGroupMaker(TDdeClientConv& conversation) : conversation_(conversation) {}

  bool MakeGroup(const std::string& group) override {
    // The group command goes twice: the second makes sure the group is the current one.
    for (int i = 0; i < 2; ++i) {
      conversation_.OpenLink();
      if (!execute(GroupCommand(group))) return false;
    }
    return true;
  }

  bool AddItem(const std::string& dir, const TProgItem& item) override {
    return execute(ItemCommand(dir, item));
  }

 private:
  bool execute(const std::optional<std::string>& command) {
    // Told apart from a refusal: a server that never answered refused nothing.
    if (command && !conversation_.Connected()) {
      SetupLog().Line("Program Manager did not answer: " + *command + " was not sent");
      return false;
    }
    bool done = command && conversation_.ExecuteMacro(*command, false);
    logCommand(command, done);
    return done;
  }

  TDdeClientConv& conversation_;
};

// One conversation for all commands, connected afresh after one that timed out.
class ProgmanGroupRemover : public GroupRemover {
 public:
  bool ShowGroup(const std::string& group) override { return execute(ShowGroupCommand(group)); }
  bool DeleteItem(const std::string& title) override { return execute(DeleteItemCommand(title)); }
  bool DeleteGroup(const std::string& group) override { return execute(DeleteGroupCommand(group)); }

 private:
  bool execute(const std::optional<std::string>& command) {
    if (!command) return false;
    if (!conversation_ || !conversation_->Connected())
      conversation_ = GetBackend().DdeConnect("PROGMAN", "PROGMAN");
    bool done = conversation_ && conversation_->Execute(*command);
    logCommand(command, done);
    return done;
  }

  std::unique_ptr<DdeConversation> conversation_;
};

}  // namespace

std::unique_ptr<GroupMaker> MakeProgmanGroupMaker(TDdeClientConv& conversation) {
  return std::make_unique<ProgmanGroupMaker>(conversation);
}

std::unique_ptr<GroupRemover> MakeProgmanGroupRemover() {
  return std::make_unique<ProgmanGroupRemover>();
}

}  // namespace sd
