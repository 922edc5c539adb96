#include "setup/progman/read_groups.h"

#include <memory>

#include "platform/ddeman.h"
#include "platform/forms.h"
#include "setup/progman/group_list.h"

namespace sd {

std::optional<std::vector<std::string>> ReadProgmanGroups() {
  // Owned by the application as the page's own conversation is, but freed here.
  std::unique_ptr<TDdeClientConv> conv = std::make_unique<TDdeClientConv>(Application);
  conv->SetConnectMode(ddeManual);
  conv->SetLink("PROGMAN", "PROGMAN");
  if (!conv->OpenLink()) return std::nullopt;
  std::optional<std::string> reply;
  try {
    reply = conv->RequestData("Groups");
  } catch (const std::exception&) {
    // A failed request is a reply without data.
  }
  conv->CloseLink();
  return ParseGroupList(reply);
}

}  // namespace sd
