#include "setup/uninstall/hand_off.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/replacing_file.h"
#include "platform/sysutils.h"
#include "platform/whole_files.h"
#include "setup/record/checks.h"
#include "setup/record/framed_file.h"
#include "setup/record/record.h"

namespace sd {

namespace {

// Read by the uninstaller's copy: literal, as the record's header is.
constexpr FrameFormat kHandOffFormat{"Stardrift 3D cleanup 1", "a cleanup hand-off",
                                     kMaxHandOffBytes, kMaxRecordLineBytes};

// How long the uninstaller stays for its copy to take the hand-off: the copy checks that the
// uninstaller is still running. It waits for the copy's end, in steps that start short beside
// the copy's start and grow, between which it looks whether the hand-off was taken.
constexpr int kHandOffWaitMs = 30000;
constexpr int kFirstStepMs = 5;
constexpr int kLongestStepMs = 100;

std::string tempName(const std::string& temp, int process, const char* extension) {
  return temp + "SD3D" + std::to_string(process) + extension;
}

}  // namespace

std::string CleanupCopyPath(const std::string& temp, int parent) {
  return tempName(temp, parent, ".EXE");
}

std::string HandOffPath(const std::string& temp, int parent) {
  return tempName(temp, parent, ".TXT");
}

std::string MovedUninstallerPath(const std::string& temp, int parent) {
  return tempName(temp, parent, ".OLD");
}

std::string HandOff::Text() const {
  std::vector<FramedLine> lines{{"parent", std::to_string(parent)},
                                {"image", image},
                                {"uninstaller", checksum::FormatFileSum(uninstaller)}};
  for (const std::string& d : dirs) lines.push_back({"dir", d});
  return FramedText(kHandOffFormat, lines);
}

std::optional<HandOff> HandOff::Parse(const std::string& text, int parent) {
  std::optional<std::vector<FramedLine>> lines = ReadFramed(kHandOffFormat, text, nullptr);
  if (!lines || lines->size() < 3) return std::nullopt;
  const FramedLine &parentLine = (*lines)[0], &imageLine = (*lines)[1], &sumLine = (*lines)[2];
  if (parentLine.kind != "parent" || parentLine.value != std::to_string(parent) ||
      imageLine.kind != "image" || sumLine.kind != "uninstaller")
    return std::nullopt;
  HandOff h;
  h.parent = parent;
  h.image = imageLine.value;
  std::string location = WithoutTrailingBackslash(ExtractFilePath(h.image));
  if (!IsPlainPath(h.image) || !SamePath(ExtractFileName(h.image), kUninstallerName) ||
      !IsPlainPath(location))
    return std::nullopt;
  auto sum = ParseWrittenSum(sumLine.value, nullptr);
  if (!sum || sum->name != kUninstallerName) return std::nullopt;
  h.uninstaller = *sum;
  std::vector<std::string> levels = DirectoryLevels(location);
  for (std::size_t n = 3; n < lines->size(); ++n) {
    if ((*lines)[n].kind != "dir" || !ContainsPath(levels, (*lines)[n].value)) return std::nullopt;
    h.dirs.push_back((*lines)[n].value);
  }
  return h;
}

bool HandOver(const HandOff& work) {
  SystemServices& system = GetBackend().System();
  std::string temp = system.TempDirectory();
  if (temp.empty()) return false;
  std::string copy = CleanupCopyPath(temp, work.parent);
  std::string handOff = HandOffPath(temp, work.parent);
  for (const std::string& path : {TemporaryNameFor(handOff), handOff, TemporaryNameFor(copy), copy})
    if (!system.DeleteAtNextStart(path)) return false;
  try {
    WriteFileReplacing(handOff, work.Text());
    CopyFileReplacing(work.image, copy);
  } catch (const EInOutError&) {
    RemoveFile(handOff);
    RemoveFile(copy);
    return false;
  }
  std::optional<int> started =
      system.StartProcess(copy, {"/cleanup=" + std::to_string(work.parent)});
  if (!started) {
    RemoveFile(handOff);
    RemoveFile(copy);
    return false;
  }
  // A copy that comes later than this finds the uninstaller gone, removes nothing and goes at
  // the next start.
  for (int waited = 0, step = kFirstStepMs; waited < kHandOffWaitMs;
       waited += step, step = std::min(2 * step, kLongestStepMs)) {
    if (!FileExists(handOff)) return true;
    if (system.WaitForProcessExit(*started, step)) {
      // Ended without it: it refused the work, which nobody does then.
      if (!FileExists(handOff)) return true;
      RemoveFile(handOff);
      RemoveFile(copy);
      return false;
    }
  }
  return true;
}

}  // namespace sd
