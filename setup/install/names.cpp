#include "setup/install/names.h"

#include <cstddef>
#include <string_view>

#include "platform/paths.h"
#include "platform/utf8.h"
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

// A group name's fault, said of "it".
std::string groupFault(NameCheck check) {
  switch (check.fault) {
    case NameFault::None:
      return "";
    case NameFault::Empty:
      return "it is empty";
    case NameFault::NotUtf8:
      return "it holds bytes that are no text (not UTF-8), which the system would take for other "
             "characters";
    case NameFault::OnlyBlanksAndDots:
      return "it holds only blanks and dots";
    case NameFault::Control:
      return "it holds a control character";
    case NameFault::Forbidden:
      return "it holds one of < > : \" / \\ | ? *";
    case NameFault::TrailingBlank:
    case NameFault::TrailingDot:
      return "it ends in a blank or a dot";
    case NameFault::Device:
      return "it is a device name the system reserves";
  }
  return "";
}

// A folder name's fault in a directory, said of that folder.
std::string folderFault(NameCheck check, std::string_view name) {
  std::string quoted = "\"" + std::string(name) + "\"";
  switch (check.fault) {
    case NameFault::None:
      return "";
    case NameFault::Empty:
      return "two backslashes in a row leave a folder without a name";
    case NameFault::NotUtf8:
      // Not quoted: the bytes would show as other characters than the ones meant.
      return "a folder name holds bytes that are no text (not UTF-8), which the system would "
             "take for other characters";
    case NameFault::OnlyBlanksAndDots:
      return "the folder name " + quoted + " is only dots and blanks, which stand for no folder";
    case NameFault::Control:
      return "the folder name " + quoted + " holds a control character";
    case NameFault::Forbidden:
      return "the folder name " + quoted + " holds \"" + std::string(1, check.character) +
             "\", which no folder name may hold";
    case NameFault::TrailingBlank:
      return "the folder name " + quoted + " ends in a blank, which the system would drop";
    case NameFault::TrailingDot:
      return "the folder name " + quoted + " ends in a dot, which the system would drop";
    case NameFault::Device:
      return quoted + " names a device of the system, not a folder";
  }
  return "";
}

}  // namespace

std::string GroupNameProblem(const std::string& name, const std::string& programsFolder) {
  // A group is a folder of the Start Menu: the directory's characters, and its separators.
  std::string why = groupFault(CheckName(name));
  if (!why.empty()) return why;
  if (IsShellFolderName(name))
    return "it is a folder the system keeps in the Start Menu (StartUp would start the game at "
           "every logon)";
  std::size_t folder =
      programsFolder.empty() ? kAssumedProgramsFolder : Utf16Length(programsFolder);
  if (folder + 1 + Utf16Length(name) + 1 + kLongestLinkName > kMaxPath)
    return "it is too long for the Start Menu";
  return "";
}

std::string DirectoryProblem(const std::string& dir) {
  if (!StartsAtDriveRoot(dir))
    return "it is not a full path: it must start with a drive, such as C:\\DRIFT3D";
  std::string_view rest = std::string_view(dir).substr(3);
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  while (!rest.empty()) {
    std::size_t end = rest.find('\\');
    std::string_view level = rest.substr(0, end);
    std::string why = folderFault(CheckName(level), level);
    if (!why.empty()) return why;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (Utf16Length(dir) + 1 + kLongestFileName > kMaxPath)
    return "it is too long: the paths of the game's files in it would pass the system's " +
           std::to_string(kMaxPath) + " characters";
  return "";
}

std::string DirectoryRefusal(const std::string& dir) {
  std::string why = DirectoryProblem(dir);
  return why.empty() ? "" : "The directory " + dir + " cannot be used: " + why + ".";
}

}  // namespace sd
