#include "setup/progman/read_groups.h"

#include "platform/forms.h"
#include "setup/progman/conversation.h"
#include "setup/progman/group_list.h"

namespace sd {

std::optional<std::vector<std::string>> ReadProgmanGroups() {
  // Owned by the application as the page's own conversation is, but freed here.
  ProgmanConversation progman(Application, "PROGMAN", "PROGMAN");
  if (!progman.Open()) return std::nullopt;
  std::optional<std::string> reply = progman.Request("Groups");
  progman.Close();
  return ParseGroupList(reply);
}

}  // namespace sd
