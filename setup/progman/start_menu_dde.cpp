// The Start Menu over Program Manager's DDE conversation.
#include <optional>

#include "setup/progman/commands.h"
#include "setup/progman/conversation.h"
#include "setup/progman/start_menu.h"

namespace sd {

namespace {

class ProgmanGroupMaker : public GroupMaker {
 public:
  explicit ProgmanGroupMaker(ProgmanConversation& conversation) : conversation_(conversation) {}

  bool MakeGroup(const std::string& group) override {
    // The group command goes twice: the second makes sure the group is the current one.
    for (int i = 0; i < 2; ++i) {
      conversation_.Open();
      if (!conversation_.Execute(GroupCommand(group))) return false;
    }
    return true;
  }

  bool AddItems(const std::string& dir, const std::vector<TProgItem>& items) override {
    for (const TProgItem& item : items)
      if (!conversation_.Execute(ItemCommand(dir, item))) return false;
    return true;
  }

 private:
  ProgmanConversation& conversation_;
};

// One conversation for all commands, connected afresh after one that timed out.
class ProgmanGroupRemover : public GroupRemover {
 public:
  bool ShowGroup(const std::string& group) override { return execute(ShowGroupCommand(group)); }
  bool DeleteItem(const std::string& title) override { return execute(DeleteItemCommand(title)); }
  bool DeleteGroup(const std::string& group) override { return execute(DeleteGroupCommand(group)); }

 private:
  bool execute(const std::optional<std::string>& command) {
    if (command) conversation_.Open();
    return conversation_.Execute(command);
  }

  ProgmanConversation conversation_{nullptr, "PROGMAN", "PROGMAN"};
};

}  // namespace

std::unique_ptr<GroupMaker> MakeProgmanGroupMaker(ProgmanConversation& conversation) {
  return std::make_unique<ProgmanGroupMaker>(conversation);
}

std::unique_ptr<GroupRemover> MakeProgmanGroupRemover() {
  return std::make_unique<ProgmanGroupRemover>();
}

}  // namespace sd
