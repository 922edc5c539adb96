#include "setup/progman/start_menu.h"

#include "platform/utf8.h"

namespace sd {

bool DdeCarries(const std::string& text) {
  // Up to U+00FF a character is one byte, or two that begin with C2 or C3.
  if (!IsUtf8(text)) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0xC4) return false;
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
