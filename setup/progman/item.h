#pragma once
// One item of a Start Menu group, as the install makes it by either route.
#include <string>

namespace sd {

struct TProgItem {
  std::string FileName;     // without directory, as registered
  std::string Description;  // the item's title in the group
};

}  // namespace sd
