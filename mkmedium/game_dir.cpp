#include "mkmedium/game_dir.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "mkmedium/medium_error.h"
#include "mkmedium/medium_list.h"

namespace fs = std::filesystem;

namespace mkmedium {
namespace {

std::string Folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string FileName(const fs::path& p) {
  auto u8 = p.filename().u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

bool SameFileName(const std::string& a, const std::string& b) {
  return Folded(a) == Folded(b);
}

std::string Shown(const fs::path& path) {
  auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

GameDir FindGameFiles(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    throw MediumError("the game folder " + Shown(dir) + " does not exist or is not a folder");
  }
  std::map<std::string, std::vector<std::string>> byFolded;
  fs::directory_iterator it(dir, ec), end;
  if (ec) throw MediumError("cannot read the game folder " + Shown(dir) + ": " + ec.message());
  for (; it != end; it.increment(ec)) {
    std::string name = FileName(it->path());
    byFolded[Folded(name)].push_back(name);
  }
  if (ec) throw MediumError("cannot read the game folder " + Shown(dir) + ": " + ec.message());

  GameDir found;
  std::vector<std::string> taken;
  for (const GameFile& file : GameFiles()) {
    const std::vector<std::string>& names = byFolded[Folded(file.installed)];
    std::string name;
    if (std::find(names.begin(), names.end(), file.installed) != names.end()) {
      name = file.installed;
    } else if (names.size() == 1) {
      name = names.front();
    } else if (names.size() > 1) {
      std::string list;
      for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
      found.problems.push_back(file.installed +
                               ": more than one file differs from it only in case (" + list + ")");
    } else {
      found.problems.push_back(file.installed + ": missing");
    }
    fs::path path = dir / FromUtf8(name);
    if (!name.empty()) {
      taken.push_back(name);
      if (!fs::is_regular_file(path, ec)) {
        found.problems.push_back(name + ": not a regular file");
      }
    }
    found.paths.push_back(path);
  }
  for (const auto& [folded, names] : byFolded) {
    for (const std::string& name : names) {
      if (std::find(taken.begin(), taken.end(), name) == taken.end()) found.unused.push_back(name);
    }
  }
  return found;
}

}  // namespace mkmedium
