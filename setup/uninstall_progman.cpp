#include "setup/uninstall_progman.h"

#include <memory>

#include "platform/backend.h"
#include "platform/files.h"
#include "setup/progman_commands.h"
#include "setup/record_checks.h"
#include "setup/run_log.h"

namespace sd {

namespace {

// One conversation for all commands, connected afresh after one that timed out.
class Progman {
 public:
  bool Execute(const std::optional<std::string>& command) {
    if (!command) return false;
    if (!conversation_ || !conversation_->Connected())
      conversation_ = GetBackend().DdeConnect("PROGMAN", "PROGMAN");
    bool done = conversation_ && conversation_->Execute(*command);
    SetupLog().Line("Program Manager: " + *command + (done ? "" : " was not accepted"));
    return done;
  }

 private:
  std::unique_ptr<DdeConversation> conversation_;
};

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

void RemoveRecordedGroups(const std::string& location, const InstallRecord& record,
                          UninstallReport& report) {
  Progman progman;
  std::string programs = GetBackend().System().ProgramsFolder();
  for (const RecordGroup& group : record.groups) {
    std::string folder = programs.empty() ? "" : programs + "\\" + ProgmanFileName(group.name);
    // Chosen only when an item is to go: a refusal logged is then always a failure reported.
    std::optional<bool> chosen;
    auto choose = [&] {
      if (!chosen) chosen = progman.Execute(ShowGroupCommand(group.name));
      return *chosen;
    };
    RecordGroup left{group.name, {}};
    for (const std::string& item : group.items) {
      std::string named = "the item " + quoted(item) + " in the group " + quoted(group.name);
      std::string link = folder.empty() ? "" : folder + "\\" + ProgmanFileName(item) + ".lnk";
      if (!link.empty() && !FileExists(link)) {
        SetupLog().Line("Program Manager: " + named + " is gone already");
        continue;
      }
      // Another installation's item of the same name (a later one into the same group
      // replaced the link) is that installation's to remove.
      std::optional<std::string> target =
          link.empty() ? std::nullopt : GetBackend().System().LinkTarget(link);
      if (target && !IsInside(*target, location)) {
        report.notes.push_back("The item " + quoted(item) + " in the group " + quoted(group.name) +
                               " was kept: it starts " + *target + ", which is not in " + location +
                               ".");
        continue;
      }
      if (target && choose() && progman.Execute(DeleteItemCommand(item))) continue;
      left.items.push_back(item);
      report.failures.push_back(named + (target ? "" : " (its link cannot be read)"));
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
    if (progman.Execute(DeleteGroupCommand(group.name))) continue;
    report.failures.push_back("the group " + quoted(group.name));
    report.remaining.groups.push_back(left);
  }
}

}  // namespace sd
