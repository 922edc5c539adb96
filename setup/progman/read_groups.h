#pragma once
// Reading the Program Manager group list at start-up.
#include <optional>
#include <string>
#include <vector>

namespace sd {

// The groups, over a conversation of its own that is closed again at once: a request on the
// conversation later used for executes would upset the answers to those executes. nullopt
// when Program Manager does not answer; an empty list when it gives no data.
std::optional<std::vector<std::string>> ReadProgmanGroups();

}  // namespace sd
