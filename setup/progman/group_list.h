#pragma once
// The Program Manager group list as the install page shows it.
#include <optional>
#include <string>
#include <vector>

namespace sd {

// One item per line of the "Groups" reply, in the order received. A line ends at CR, LF or
// CR LF; the terminator after the last line adds no empty item, and the reply ends at its
// first NUL. No reply, or an empty one, gives an empty list.
std::vector<std::string> ParseGroupList(const std::optional<std::string>& reply);

}  // namespace sd
