#include "setup/install/names.h"

#include <cstddef>
#include <string_view>

#include "platform/ascii_case.h"
#include "setup/record/checks.h"

namespace sd {

namespace {

// The system's paths end at 259 characters (MAX_PATH with its terminating NUL).
constexpr std::size_t kMaxPath = 259;
// The longest names the run puts in the target directory and in the group.
constexpr std::size_t kLongestFileName = 14;  // "UNINSTAL.LST.~"
constexpr std::size_t kLongestLinkName = 18;  // "Stardrift Help.lnk"
// Where the Programs folder is not known: its length under a long user name.
constexpr std::size_t kAssumedProgramsFolder = 100;

bool hasControl(std::string_view s) {
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

// What is wrong with one name of the file system ("" for nothing).
std::string nameProblem(std::string_view name, std::string_view forbidden,
                        const char* forbiddenText) {
  if (name.empty()) return "it is empty";
  if (name.find_last_not_of(" .") == std::string_view::npos) return "it holds only blanks and dots";
  if (hasControl(name)) return "it holds a control character";
  if (name.find_first_of(forbidden) != std::string_view::npos)
    return std::string("it holds ") + forbiddenText;
  if (name.back() == ' ' || name.back() == '.') return "it ends in a blank or a dot";
  if (IsDeviceName(name)) return "it is a device name the system reserves";
  return "";
}

}  // namespace

std::string GroupNameProblem(const std::string& name, const std::string& programsFolder) {
  // A group is a folder of the Start Menu: the directory's characters, and its separators.
  std::string why = nameProblem(name, "<>:\"/\\|?*", "one of < > : \" / \\ | ? *");
  if (!why.empty()) return why;
  if (IsShellFolderName(name))
    return "it is a folder the system keeps in the Start Menu (StartUp would start the game at "
           "every logon)";
  std::size_t folder =
      programsFolder.empty() ? kAssumedProgramsFolder : SystemLength(programsFolder);
  if (folder + 1 + SystemLength(name) + 1 + kLongestLinkName > kMaxPath)
    return "it is too long for the Start Menu";
  return "";
}

std::string DirectoryProblem(const std::string& dir) {
  char d = AsciiUpper(dir.empty() ? '\0' : dir[0]);
  if (dir.size() < 3 || d < 'A' || d > 'Z' || dir[1] != ':' || dir[2] != '\\')
    return "it is not a full path with its drive";
  std::string_view rest = std::string_view(dir).substr(3);
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  while (!rest.empty()) {
    std::size_t end = rest.find('\\');
    std::string why = nameProblem(rest.substr(0, end), "<>:\"/|?*", "one of < > : \" / | ? *");
    if (!why.empty()) return "a level of it: " + why;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (SystemLength(dir) + 1 + kLongestFileName > kMaxPath) return "it is too long";
  return "";
}

}  // namespace sd
