/*
 * Deletes the recorded Start Menu groups and items, through the links or through Program Manager,
 * and sorts the outcome into the report. Each group is shown, emptied of its recorded items,
 * checked for other contents and only then deleted. What could not be deleted goes both into the
 * failures and into the remaining record; a group kept on purpose gets only a note.
 */
#include "setup/uninstall_progman.h"

#include <memory>

#include "platform/backend.h"
#include "platform/files.h"
#include "setup/progman_commands.h"
#include "setup/start_menu.h"

namespace sd {

namespace {

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

void RemoveRecordedGroups(const InstallRecord& record, bool silent, UninstallReport& report) {
  std::unique_ptr<GroupRemover> menu = UninstallRoute(silent, record) == StartMenuRoute::Links
                                           ? MakeLinkGroupRemover()
                                           : MakeProgmanGroupRemover();
  std::string programs = GetBackend().ProgramsFolder();
  for (const RecordGroup& group : record.groups) {
    // Stays empty when the programs folder is unknown; the checks below then cannot look at the
    // disk, and the group is kept.
    std::string folder = programs.empty() ? "" : programs + "\\" + ProgmanFileName(group.name);
    // When this fails no deletion is tried, and each item of the group is reported and recorded as
    // left.
    bool chosen = menu->ShowGroup(group.name);
    RecordGroup left{group.name, {}};
    for (const std::string& item : group.items) {
      if (chosen) {
        if (menu->DeleteItem(item)) continue;
        // Refused, and the link is not in the group's folder either: the user removed it.
        if (!folder.empty() && !FileExists(folder + "\\" + ProgmanFileName(item) + ".lnk"))
          continue;
      }
      left.items.push_back(item);
      report.failures.push_back("the item " + quoted(item) + " in the group " + quoted(group.name));
    }
    // The group must outlive its items, so it is recorded again with just those that are left.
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
    // `left` has no items here, so a later run has only the group itself to delete.
    report.remaining.groups.push_back(left);
  }
}

}  // namespace sd
