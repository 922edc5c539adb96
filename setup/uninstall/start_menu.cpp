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

// What was not removed and why, in the log and for the report.
std::string said(const std::string& path, int code) {
  SetupLog().Line("Start Menu: not removed: " + path + ": " + SysErrorMessage(code));
  return path + ": " + SysErrorMessage(code);
}

// Why neither route may remove what stands under the name: Program Manager, too, would delete
// what a link names. "" when it is no link.
std::string refusal(const std::string& path) {
  NameInfo info;
  try {
    info = ExamineName(path);
  } catch (const EInOutError& e) {
    return e.what();
  }
  int code = LinkRefusal(info);
  return code == 0 ? std::string() : said(path, code);
}

// A delete either route reported done is done once the name is gone.
bool gone(const std::string& path) {
  try {
    return ExamineName(path).kind == NameKind::None;
  } catch (const EInOutError&) {
    return false;
  }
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
      std::string refused = link.empty() ? "" : refusal(link);
      if (target && refused.empty() && choose() && menu->DeleteItem(item)) {
        if (link.empty() || gone(link)) continue;
        refused = said(link, kErrorStillThere);
      }
      left.items.push_back(item);
      report.failures.push_back(named + (!refused.empty() ? " (" + refused + ")"
                                         : target         ? ""
                                                          : " (its link's target cannot be read)"));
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
    if (std::string refused = refusal(folder); !refused.empty()) {
      report.failures.push_back("the group " + quoted(group.name) + " (" + refused + ")");
      report.remaining.groups.push_back(left);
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
    // Only a folder this installation made goes; one of the system's own never does.
    if (group.folder == GroupFolder::Existed || IsShellFolderName(group.name)) {
      SetupLog().Line("Start Menu: kept the folder of the group " + quoted(group.name) +
                      ": it was there before the installation");
      continue;
    }
    bool deleted = menu->DeleteGroup(group.name);
    if (deleted && gone(folder)) continue;
    report.failures.push_back("the group " + quoted(group.name) +
                              (deleted ? " (" + said(folder, kErrorStillThere) + ")" : ""));
    report.remaining.groups.push_back(left);
  }
}

}  // namespace sd
