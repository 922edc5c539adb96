/*
 * Splits the group reply into names in one forward scan, from each line's start to its end.
 */
#include "setup/progman/group_list.h"

namespace sd {

std::vector<std::string> ParseGroupList(const std::optional<std::string>& reply) {
  std::vector<std::string> groups;
  if (!reply) return groups;
  std::string text = reply->substr(0, reply->find('\0'));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      groups.push_back(text.substr(start));
      break;
    }
    groups.push_back(text.substr(start, end - start));
    start = end + 1;
    // In "A\r\nB" start moves on from 2 to 3; "A\n\nB" still yields an empty middle item.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return groups;
}

}  // namespace sd
