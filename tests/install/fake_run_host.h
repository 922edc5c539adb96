#pragma once
// A page, dialogs, file system and Program Manager for the run, all in memory: it records
// what the run did and answers as a case tells it to.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/install_run.h"

namespace sd::testing {

class FakeRunHost : public InstallRunHost {
 public:
  // ---- how the fake answers
  std::string dirName = "C:\\DRIFT3D";
  std::string groupName = "DirectX Games";
  int confirmAnswer = 6;               // Yes
  std::set<std::string> existingDirs;  // before the run
  bool canCreateDirs = true;
  std::map<std::string, std::int32_t> expandResults;  // by source path; default: installed
  std::set<std::string> unopenable;                   // sources whose opening throws
  std::map<std::string, std::string> files;           // other files there are, by path
  std::set<std::string> unreadable;                   // of those, the ones reading throws for
  std::set<std::string> corrupt;     // sources that do not come out as a checksum list says
  std::set<std::string> unwritable;  // paths WriteFile and CopyInstaller fail for
  bool registryWritable = true;
  bool connected = true;          // Program Manager answers
  std::set<std::string> refused;  // commands the server does not acknowledge

  // ---- what happened
  std::vector<std::string> events;
  std::vector<int> gauge;  // every progress value set
  std::vector<std::string> statuses;
  std::vector<std::string> commands;  // acknowledged or not, in order sent
  std::vector<std::pair<std::string, std::string>> expanded;
  // What each expansion was checked against.
  std::vector<std::optional<checksum::FileSum>> expectedSums;
  std::vector<std::string> dialogs;            // "confirm: ...", "inform: ...", "message: ..."
  std::map<std::string, std::string> written;  // by WriteFile, the last data for each path
  std::vector<std::string> installerCopies;
  std::vector<std::string> logLines;  // apart from events, which tell what the page saw
  std::vector<std::vector<RegistryValue>> uninstallEntries;
  int cursor = 0;
  int progress = 0;
  std::string status;
  int result = 0;

  void LeaveTopmost() override { events.push_back("notopmost"); }
  void EnterTopmost() override { events.push_back("topmost"); }
  void SetCursor(int c) override {
    cursor = c;
    events.push_back("cursor " + std::to_string(c));
  }
  void SetStatus(const std::string& text) override {
    status = text;
    statuses.push_back(text);
    events.push_back("status " + text);
  }
  int Progress() const override { return progress; }
  void SetProgress(int p) override {
    progress = p < 0 ? 0 : p > 100 ? 100 : p;
    gauge.push_back(progress);
    events.push_back("gauge " + std::to_string(progress));
  }
  void Repaint() override { events.push_back("repaint"); }
  std::string DirName() const override { return dirName; }
  void SetDirName(const std::string& d) override {
    dirName = d;
    events.push_back("dirname " + d);
  }
  std::string GroupName() const override { return groupName; }
  void SetResult(int r) override {
    result = r;
    events.push_back("result " + std::to_string(r));
  }
  int Confirm(const std::string& text) override {
    dialogs.push_back("confirm: " + text);
    events.push_back(dialogs.back());
    return confirmAnswer;
  }
  void Inform(const std::string& text) override {
    dialogs.push_back("inform: " + text);
    events.push_back(dialogs.back());
  }
  void ShowMessage(const std::string& text) override {
    dialogs.push_back("message: " + text);
    events.push_back(dialogs.back());
  }
  bool DirectoryExists(const std::string& dir) override {
    return existingDirs.count(dir) || createdDirs.count(dir);
  }
  bool ForceDirectories(const std::string& dir) override {
    events.push_back("force " + dir);
    if (canCreateDirs) createdDirs.insert(dir);
    return canCreateDirs;
  }
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  std::string ReadFile(const std::string& path, std::size_t maxBytes) override {
    events.push_back("read " + path);
    if (!files.count(path) || unreadable.count(path)) throw std::runtime_error("Read fault");
    return files.at(path).substr(0, maxBytes);
  }
  std::int32_t ExpandFile(const std::string& source, const std::string& dest,
                          const checksum::FileSum* expected) override {
    events.push_back("expand " + source);
    if (unopenable.count(source)) throw std::runtime_error("File not found");
    expanded.push_back({source, dest});
    expectedSums.push_back(expected ? std::optional(*expected) : std::nullopt);
    if (expected && corrupt.count(source)) return -16;
    auto it = expandResults.find(source);
    return it == expandResults.end() ? 1000 : it->second;
  }
  void WriteFile(const std::string& path, const std::string& data) override {
    events.push_back("write " + path);
    if (unwritable.count(path)) throw std::runtime_error("Access denied");
    written[path] = data;
    files[path] = data;
  }
  std::uint64_t CopyInstaller(const std::string& to) override {
    events.push_back("copy installer " + to);
    if (unwritable.count(to)) throw std::runtime_error("Access denied");
    installerCopies.push_back(to);
    return 100000;
  }
  bool WriteUninstallEntry(const std::vector<RegistryValue>& values) override {
    events.push_back("uninstall entry");
    if (!registryWritable) return false;
    uninstallEntries.push_back(values);
    return true;
  }
  void Log(const std::string& text) override { logLines.push_back(text); }
  void OpenLink() override { events.push_back("openlink"); }
  bool Execute(const std::string& command) override {
    commands.push_back(command);
    events.push_back("execute " + command);
    return connected && !refused.count(command);
  }
  void CloseLink() override { events.push_back("closelink"); }

  std::set<std::string> createdDirs;
};

}  // namespace sd::testing
