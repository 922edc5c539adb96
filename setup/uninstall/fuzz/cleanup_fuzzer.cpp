// Fuzz target: any bytes as the cleanup's hand-off (C:\TEMP\SD3D4242.TXT). A hand-off that is
// read gives the same text written again. Then setup runs as the uninstaller's temporary copy
// with /cleanup=4242 while process 4242 runs C:\GAMES\DRIFT3D\UNINSTAL.EXE. Unless the
// hand-off is exactly what an uninstall writes for that process (its header, parent, image,
// uninstaller, directory levels of the image's folder and the end line counting them), nothing
// is removed but the hand-off, nothing is given to the next start, and the exit code says the
// copy had no work. When it is, only the uninstaller, its record and the named directories may
// go; the user's files and other folders stay.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "checksum/sum_list.h"
#include "platform/headless/desktop.h"
#include "platform/paths.h"
#include "setup/process/exit_codes.h"
#include "setup/record/checks.h"
#include "setup/record/record.h"
#include "setup/setup.h"
#include "setup/uninstall/hand_off.h"

namespace fs = std::filesystem;

namespace {

constexpr int kParent = 4242;
const char* const kImage = "C:\\GAMES\\DRIFT3D\\UNINSTAL.EXE";

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "cleanup_fuzzer: %s\n", what);
  std::abort();
}

const fs::path& root() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "cleanup-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    return fs::path(pattern);
  }();
  return dir;
}

void write(const fs::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

// Every path under drive C, relative, with its content ("/" for a folder).
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> tree;
  fs::path c = root() / "C";
  for (const auto& e : fs::recursive_directory_iterator(c)) {
    std::ostringstream content;
    if (!e.is_directory()) content << std::ifstream(e.path(), std::ios::binary).rdbuf();
    tree[fs::relative(e.path(), c).string()] = e.is_directory() ? "/" : content.str();
  }
  return tree;
}

// The lines of a framed file, each ended in LF with or without a CR before it; false when the
// text does not end in a line end.
bool framedLines(const std::string& text, std::vector<std::string>& lines) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) return false;
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = end + 1;
  }
  return true;
}

std::string withCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Whether the text is one an uninstall writes for process kParent running kImage, its line
// ends aside.
bool handedByTheUninstall(const std::string& text) {
  std::vector<std::string> lines;
  if (!framedLines(text, lines)) return false;
  if (lines.size() < 5 || lines[0] != "Stardrift 3D cleanup 1" ||
      lines[1] != "parent " + std::to_string(kParent) || lines[2].rfind("image ", 0) != 0 ||
      !sd::SamePath(lines[2].substr(6), kImage) || lines[3].rfind("uninstaller ", 0) != 0 ||
      lines.back() != "end " + std::to_string(lines.size() - 1))
    return false;
  auto sum = checksum::ParseFileSum(lines[3].substr(12), nullptr);
  if (!sum || checksum::FormatFileSum(*sum) != lines[3].substr(12) ||
      sum->name != sd::kUninstallerName)
    return false;
  for (std::size_t n = 4; n + 1 < lines.size(); ++n) {
    if (lines[n].rfind("dir ", 0) != 0) return false;
    std::string dir = lines[n].substr(4);
    if (!sd::SamePath(dir, "C:\\GAMES") && !sd::SamePath(dir, "C:\\GAMES\\DRIFT3D")) return false;
  }
  return true;
}

// A hand-off read is one an uninstall wrote: written again it is the same text, line ends made
// CR LF.
void checkReadBack(const std::string& text) {
  std::optional<sd::HandOff> read = sd::HandOff::Parse(text, kParent);
  if (!read) return;
  std::vector<std::string> lines;
  check(framedLines(text, lines), "a hand-off without its last line end was read");
  check(read->Text() == withCrLf(lines), "written again, the hand-off is another text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string handOff(reinterpret_cast<const char*>(data), size);
  checkReadBack(handOff);
  fs::remove_all(root() / "C");
  fs::path c = root() / "C";
  fs::create_directories(c / "TEMP");
  fs::create_directories(c / "GAMES" / "DRIFT3D");
  fs::create_directories(c / "GAMES" / "OTHER");
  fs::create_directories(c / "VICTIM");
  write(c / "GAMES" / "DRIFT3D" / "UNINSTAL.EXE", "MZ stand-in uninstaller");
  write(c / "GAMES" / "DRIFT3D" / "UNINSTAL.LST", "the record");
  write(c / "GAMES" / "SAVED.SAV", "the user's");
  write(c / "TEMP" / "SD3D4242.EXE", "MZ stand-in uninstaller");
  write(c / "TEMP" / "SD3D4242.TXT", handOff);
  auto before = snapshot();

  auto desktop = std::make_unique<sd::headless::Desktop>();
  sd::headless::Desktop& d = *desktop;
  sd::SetBackend(std::move(desktop));
  d.Drives().Map('C', c.string());
  d.System().SetExeName("C:\\TEMP\\SD3D4242.EXE");
  d.System().SetTempDirectory("C:\\TEMP\\");
  d.System().SetCommandLine({"/cleanup=" + std::to_string(kParent)});
  d.System().SetRunningProcess(kParent, kImage);
  int code = -1;
  try {
    code = sd::ProgramMain();
  } catch (const sd::BackendAbort&) {
    check(false, "the backend stopped the cleanup");
  }
  std::vector<std::string> scheduled = d.System().DeletesAtNextStart();
  sd::SetBackend(nullptr);

  auto after = snapshot();
  std::set<std::string> mayGo{"TEMP/SD3D4242.TXT"};
  if (handedByTheUninstall(handOff)) {
    check(code == sd::kExitOk || code == sd::kExitNotAllRemoved, "handed its work, it did not act");
    for (const char* p :
         {"GAMES/DRIFT3D/UNINSTAL.EXE", "GAMES/DRIFT3D/UNINSTAL.LST", "GAMES/DRIFT3D"})
      mayGo.insert(p);
  } else {
    check(code == sd::kExitUsage, "not handed its work, it did not say so");
    check(scheduled.empty(), "not handed its work, it gave something to the next start");
  }
  for (const auto& [path, content] : before) {
    auto now = after.find(path);
    if (now == after.end())
      check(mayGo.count(path) == 1, "it removed what was not handed to it");
    else
      check(now->second == content, "it changed a file");
  }
  check(after.size() <= before.size(), "it made something");
  return 0;
}
