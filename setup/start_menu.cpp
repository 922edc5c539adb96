#include "setup/start_menu.h"

#include <cstdint>

namespace sd {

bool DdeCarries(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Up to U+00FF a character is two bytes, C2 or C3 and one continuation byte.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= text.size()) return false;
    auto next = static_cast<std::uint8_t>(text[i + 1]);
    if ((next & 0xC0) != 0x80) return false;
    i += 2;
  }
  return true;
}

StartMenuRoute StartMenuRouteFor(bool silent, const std::vector<std::string>& names) {
  if (silent) return StartMenuRoute::Links;
  for (const std::string& name : names)
    if (!DdeCarries(name)) return StartMenuRoute::Links;
  return StartMenuRoute::ProgramManager;
}

}  // namespace sd
