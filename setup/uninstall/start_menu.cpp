#include "setup/uninstall/start_menu.h"

#include <memory>

#include "platform/backend.h"
#include "platform/files.h"
#include "setup/process/log.h"
#include "setup/progman/commands.h"
#include "setup/progman/start_menu.h"
#include "setup/record/checks.h"

namespace sd {

namespace {

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

void RemoveRecordedGroups(const std::string& location, const InstallRecord& record, bool silent,
                          UninstallReport& report) {
  std::unique_ptr<GroupRemover> menu = UninstallRoute(silent, record) == StartMenuRoute::Links
                                           ? MakeLinkGroupRemover()
                                           : MakeProgmanGroupRemover();
  std::string programs = GetBackend().System().ProgramsFolder();
  for (const RecordGroup& group : record.groups) {
    std::string folder = programs.empty() ? "" : programs + "\\" + ProgmanFileName(group.name);
    // Chosen only when an item is to go: a refusal logged is then always a failure reported.
    std::optional<bool> chosen;
    auto choose = [&] {
      if (!chosen) chosen = menu->ShowGroup(group.name);
      return *chosen;
    };
    RecordGroup left{group.name, {}};
    for (const std::string& item : group.items) {
      std::string named = "the item " + quoted(item) + " in the group " + quoted(group.name);
      std::string link = folder.empty() ? "" : folder + "\\" + ProgmanFileName(item) + ".lnk";
      if (!link.empty() && !FileExists(link)) {
        SetupLog().Line("Start Menu: " + named + " is gone already");
        continue;
      }
      // Another installation's item of the same name (a later one into the same group
      // replaced the link) is that installation's to remove. The same check on either route.
      std::optional<ShellLink> read;
      if (!link.empty()) read = GetBackend().Links().Read(link);
      // A target that is no full path (empty, or a code-page copy with '?' for what it lacks)
      // cannot be judged: the item stays the installation's, as a link that cannot be read.
      std::optional<std::string> target;
      if (read && IsPlainPath(read->target)) target = read->target;
      if (target && !IsPlainInside(*target, location)) {
        report.notes.push_back("The item " + quoted(item) + " in the group " + quoted(group.name) +
                               " was kept: it starts " + *target + ", which is not in " + location +
                               ".");
        continue;
      }
      if (target && choose() && menu->DeleteItem(item)) continue;
      left.items.push_back(item);
      report.failures.push_back(named + (target ? "" : " (its link's target cannot be read)"));
    }
    if (!left.items.empty()) {
      report.remaining.groups.push_back(left);
      continue;
    }
    if (folder.empty()) {
      report.notes.push_back("The group " + quoted(group.name) +
                             " was kept: its Start Menu folder could not be found.");
      continue;
    }
    auto entries = ListDirectory(folder);
    // No folder of that name: the group is gone already, or is not where it was looked for.
    if (!entries) continue;
    if (!entries->empty()) {
      report.notes.push_back("The group " + quoted(group.name) +
                             " was kept: it holds other items.");
      continue;
    }
    if (menu->DeleteGroup(group.name)) continue;
    report.failures.push_back("the group " + quoted(group.name));
    report.remaining.groups.push_back(left);
  }
}

}  // namespace sd
