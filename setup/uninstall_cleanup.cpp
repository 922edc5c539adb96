#include "setup/uninstall_cleanup.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/exit_codes.h"
#include "setup/file_digest.h"
#include "setup/install_record.h"
#include "setup/record_checks.h"
#include "setup/run_log.h"
#include "setup/setup.h"
#include "setup/uninstall_entry.h"

namespace sd {

namespace {

constexpr const char* kHandOffHeader = "Stardrift 3D cleanup 1";
constexpr std::size_t kMaxHandOffBytes = 16 * 1024;
// How long the uninstaller stays for its copy to take the hand-off: the copy checks that the
// uninstaller is still running.
constexpr int kHandOffWaitMs = 30000;
constexpr int kPollMs = 100;
// The system may hold a program's file a moment after the program has ended.
constexpr int kDeleteAttempts = 50;

struct HandOff {
  int parent = 0;
  std::string image;  // the uninstaller, which process `parent` runs
  checksum::FileSum uninstaller;
  std::vector<std::string> dirs;

  std::string Text() const {
    std::vector<std::string> lines{kHandOffHeader, "parent " + std::to_string(parent),
                                   "image " + image,
                                   "uninstaller " + checksum::FormatFileSum(uninstaller)};
    for (const std::string& d : dirs) lines.push_back("dir " + d);
    lines.push_back("end " + std::to_string(lines.size()));
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // Only what Text writes, for this parent, with an uninstaller and directories that an
  // installation can have.
  static std::optional<HandOff> Parse(const std::string& text, int parent) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) return std::nullopt;
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 2;
    }
    if (lines.size() < 5 || lines[0] != kHandOffHeader ||
        lines[1] != "parent " + std::to_string(parent) || lines[2].rfind("image ", 0) != 0 ||
        lines[3].rfind("uninstaller ", 0) != 0 ||
        lines.back() != "end " + std::to_string(lines.size() - 1))
      return std::nullopt;
    HandOff h;
    h.parent = parent;
    h.image = lines[2].substr(6);
    std::string location = WithoutBackslash(ExtractFilePath(h.image));
    if (!IsPlainPath(h.image) || !SamePath(ExtractFileName(h.image), kUninstallerName) ||
        !IsPlainPath(location))
      return std::nullopt;
    auto sum = checksum::ParseFileSum(lines[3].substr(12), nullptr);
    if (!sum || !SamePath(sum->name, kUninstallerName)) return std::nullopt;
    h.uninstaller = *sum;
    std::vector<std::string> levels = DirectoryLevels(location);
    for (std::size_t n = 4; n + 1 < lines.size(); ++n) {
      if (lines[n].rfind("dir ", 0) != 0) return std::nullopt;
      std::string dir = lines[n].substr(4);
      bool level = false;
      for (const std::string& l : levels) level = level || SamePath(l, dir);
      if (!level) return std::nullopt;
      h.dirs.push_back(dir);
    }
    return h;
  }

  static std::string WithoutBackslash(std::string dir) {
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    return dir;
  }
};

std::string tempName(int process, const char* extension) {
  return "SD3D" + std::to_string(process) + extension;
}

bool sameContent(const std::string& path, const checksum::FileSum& expected) {
  auto now = FileDigest(path);
  return now && now->size == expected.size && now->sha256 == expected.sha256;
}

void removeDirectories(const std::vector<std::string>& dirs) {
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveEmptyDirectory(*it);
}

void removeAtNextStart(const std::string& uninstaller, const std::vector<std::string>& dirs) {
  Backend& backend = GetBackend();
  backend.DeleteAtNextStart(uninstaller);
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) backend.DeleteAtNextStart(*it);
}

// Writes the hand-off and starts the copy; true once the copy has taken the hand-off, or is
// running and may still take it.
bool handOver(const HandOff& work) {
  Backend& backend = GetBackend();
  std::string temp = backend.TempDirectory();
  if (temp.empty()) return false;
  std::string copy = temp + tempName(work.parent, ".EXE");
  std::string handOff = temp + tempName(work.parent, ".TXT");
  try {
    WriteFileReplacing(handOff, work.Text());
    CopyFileReplacing(work.image, copy);
  } catch (const EInOutError&) {
    RemoveFile(handOff);
    RemoveFile(copy);
    return false;
  }
  if (!backend.StartProcess(copy, {"/cleanup=" + std::to_string(work.parent)})) {
    RemoveFile(handOff);
    RemoveFile(copy);
    return false;
  }
  // A copy that comes later than this finds the uninstaller gone, removes nothing and goes at
  // the next start.
  for (int waited = 0; waited < kHandOffWaitMs && FileExists(handOff); waited += kPollMs)
    IdleFor(kPollMs);
  return true;
}

}  // namespace

void RemoveUninstallerAndDirectories(const std::string& location,
                                     const std::vector<std::string>& dirs,
                                     const std::optional<checksum::FileSum>& uninstaller,
                                     UninstallReport& report) {
  Backend& backend = GetBackend();
  std::string self = backend.ExeName();
  std::string path = UninstallerPath(location);
  if (FileExists(path) && !(uninstaller && sameContent(path, *uninstaller))) {
    report.notes.push_back(path + " was kept: it is not the uninstaller this installation wrote.");
    removeDirectories(dirs);
    return;
  }
  if (!SamePath(self, path)) {
    RemoveFile(path);
    removeDirectories(dirs);
    return;
  }
  HandOff work{backend.ProcessId(), path, *uninstaller, dirs};
  work.uninstaller.name = kUninstallerName;
  if (handOver(work)) return;
  removeAtNextStart(path, dirs);
}

int RunCleanup(int parent) {
  Backend& backend = GetBackend();
  std::string self = backend.ExeName();
  std::string temp = backend.TempDirectory();
  // Only the copy an uninstall made acts, and only on what that uninstall handed it.
  if (temp.empty() || !SamePath(self, temp + tempName(parent, ".EXE"))) return kExitUsage;
  std::string handOffPath = temp + tempName(parent, ".TXT");
  std::optional<HandOff> work;
  try {
    if (FileExists(handOffPath))
      work = HandOff::Parse(ReadWholeFile(handOffPath, kMaxHandOffBytes), parent);
  } catch (const EInOutError&) {
  }
  if (!work) return kExitUsage;
  std::optional<std::string> running = backend.ProcessImage(parent);
  if (!running || !SamePath(*running, work->image)) {
    // Handed the work by an uninstaller that is gone: this copy is ours, nothing else is sure.
    RemoveFile(handOffPath);
    backend.DeleteAtNextStart(self);
    return kExitUsage;
  }
  if (!RemoveFile(handOffPath)) return kExitUsage;

  bool ended = backend.WaitForProcessExit(parent, -1);
  // A setup started meanwhile owns the directory now.
  if (ended && !backend.AcquireSingleInstance(kInstanceLockName)) {
    backend.DeleteAtNextStart(self);
    return kExitAlreadyRunning;
  }
  bool removed = !FileExists(work->image);
  if (!removed && sameContent(work->image, work->uninstaller)) {
    for (int i = 0; ended && i < kDeleteAttempts && !removed; ++i) {
      removed = RemoveFile(work->image) || !FileExists(work->image);
      if (!removed) IdleFor(kPollMs);
    }
    // Given up on: whatever holds it, the system removes it at its next start.
    if (!removed) removeAtNextStart(work->image, work->dirs);
  }
  removeDirectories(work->dirs);
  backend.DeleteAtNextStart(self);
  return kExitOk;
}

}  // namespace sd
