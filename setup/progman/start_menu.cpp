/*
 * Picks one route for a whole run by scanning the names involved. A silent run, or a single name
 * that DDE cannot carry, sends the group and all its items through the links.
 */
#include "setup/progman/start_menu.h"

#include <cstdint>

namespace sd {

bool DdeCarries(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, as a negative char would pass the test below as ASCII.
    auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Up to U+00FF a character is two bytes, C2 or C3 and one continuation byte.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= text.size()) return false;
    auto next = static_cast<std::uint8_t>(text[i + 1]);
    // C3 A9 (U+00E9) passes, while C3 41 is refused because 41 is no continuation byte.
    if ((next & 0xC0) != 0x80) return false;
    i += 2;
  }
  return true;
}

namespace {

StartMenuRoute routeFor(bool silent, bool carried) {
  return silent || !carried ? StartMenuRoute::Links : StartMenuRoute::ProgramManager;
}

bool itemCarried(const std::string& dir, const TProgItem& item) {
  // The joined path is tested, so a character above U+00FF in the directory alone also rules out
  // DDE.
  return DdeCarries(dir + item.FileName) && DdeCarries(item.Description);
}

}  // namespace

StartMenuRoute InstallRoute(bool silent, const std::string& group, const std::string& dir,
                            const std::vector<TProgItem>& items) {
  bool carried = DdeCarries(group);
  for (const TProgItem& item : items) carried = carried && itemCarried(dir, item);
  return routeFor(silent, carried);
}

StartMenuRoute UninstallRoute(bool silent, const InstallRecord& record) {
  // A record without groups stays carried, which leaves the choice to silent.
  bool carried = true;
  for (const RecordGroup& group : record.groups) {
    carried = carried && DdeCarries(group.name);
    for (const std::string& item : group.items) carried = carried && DdeCarries(item);
  }
  return routeFor(silent, carried);
}

}  // namespace sd
