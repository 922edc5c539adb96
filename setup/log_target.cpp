#include "setup/log_target.h"

#include <cstdint>
#include <string_view>

#include "checksum/sum_list.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysutils.h"
#include "setup/install/files.h"
#include "setup/install/state.h"
#include "setup/record/record.h"
#include "setup/record/uninstall_entry.h"

namespace sd {

namespace {

// The capital of a letter as a file system's case table gives it, for the scripts a folder
// name is commonly written in: Latin (with Latin-1 and Extended-A), Greek and Cyrillic. Paths
// elsewhere fold ASCII only (platform/ascii_case.h); a log is refused on the safe side, whenever
// the system could take it for a kept file.
char32_t upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F))
    return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) ||
                   (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF);
  bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (evenUpper && c % 2 == 1) return c - 1;
  if (oddUpper && c % 2 == 0) return c - 1;
  return c;
}

// UTF-8 in, each code point's capital out (as UTF-32, only ever compared); a byte that is not
// UTF-8 stands for itself.
std::u32string folded(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool whole = i + extra < s.size();
    for (int k = 1; whole && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      whole = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!whole) {
      c = b;
      extra = 0;
    }
    out += upper(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The levels of a path as the system opens them: either separator, no empty level or ".",
// ".." taking the level before it away, each level without its trailing blanks and dots and
// without a stream (":$DATA", ":name").
std::vector<std::string> levelsOf(std::string_view path) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string level(path.substr(start, end - start));
    bool drive = levels.empty() && level.size() == 2 && level[1] == ':';
    if (std::size_t colon = level.find(':'); !drive && colon != std::string::npos)
      level.resize(colon);
    while (!drive && !level.empty() && (level.back() == ' ' || level.back() == '.') &&
           level != "..")
      level.pop_back();
    if (level == "..") {
      if (levels.size() > 1) levels.pop_back();
    } else if (!level.empty()) {
      levels.push_back(level);
    }
    start = end + 1;
  }
  return levels;
}

std::u32string comparable(const std::vector<std::string>& levels) {
  std::u32string out;
  for (const std::string& level : levels) out += folded(level) + U'\\';
  return out;
}

}  // namespace

std::string LogFileProblem(const std::string& log, const std::vector<std::string>& kept) {
  std::string folder = WithoutTrailingBackslash(ExtractFilePath(log));
  std::u32string name = folded(ExtractFileName(log));
  for (const std::string& file : kept) {
    bool same =
        SameFile(log, file) || (!folder.empty() && name == folded(ExtractFileName(file)) &&
                                SameFile(folder, WithoutTrailingBackslash(ExtractFilePath(file))));
    if (same) return "it is " + file + ", which setup itself reads or writes";
  }
  return "";
}

std::vector<std::string> FilesTheLogMustNotBe(const SetupOptions& options) {
  std::string self = GetBackend().System().ExeName();
  std::vector<std::string> kept{self};
  std::string medium = ExtractFilePath(self);
  for (const InstallFile& file : FileList(true)) kept.push_back(SourcePath(medium, file));
  kept.push_back(medium + checksum::kSumListName);
  std::vector<std::string> folders = ListedLocations();
  folders.push_back(options.dir.value_or(kDefaultDirName));
  folders.push_back(medium);
  for (const std::string& folder : folders) {
    for (const InstallFile& file : FileList(true)) kept.push_back(DestPath(folder, file));
    kept.push_back(RecordPath(folder));
    kept.push_back(UninstallerPath(folder));
  }
  return kept;
}

std::string LogNameProblem(const std::string& log, const std::vector<std::string>& kept) {
  std::string_view name = log;
  if (name.rfind("\\\\?\\", 0) == 0 || name.rfind("\\\\.\\", 0) == 0) name.remove_prefix(4);
  bool full = IsFullPath(std::string(name));
  std::vector<std::string> levels = levelsOf(name);
  if (levels.empty()) return "";
  std::u32string wanted = full ? comparable(levels) : comparable({levels.back()});
  for (const std::string& file : kept) {
    std::vector<std::string> fileLevels = levelsOf(file);
    if (fileLevels.empty()) continue;
    if (wanted == (full ? comparable(fileLevels) : comparable({fileLevels.back()})))
      return "it is " + file + ", which setup itself " +
             (full ? "reads or writes" : "reads or writes under that name");
  }
  return "";
}

}  // namespace sd
