// Fuzz target: a game folder as a publisher might give it. The input is the folder's entries,
// separated by NUL bytes; an entry starting with '/' is a folder (the rest its name), any
// other a file. Each game file is found by its exact name, or by the one entry that differs
// from it only in case; it is never a folder, never taken twice, and what is not found is a
// problem that names it. Every other entry is listed as unused, once.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "mkmedium/game_dir.h"
#include "mkmedium/medium_list.h"

namespace fs = std::filesystem;

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "game_dir_fuzzer: %s\n", what);
  std::abort();
}

std::string folded(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

const fs::path& folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "game-dir-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    return fs::path(pattern);
  }();
  return dir;
}

struct Entry {
  std::string name;
  bool isFolder;
};

// The entries a file system can hold: no empty name, no "." or "..", no '/', none twice.
std::vector<Entry> entries(const std::uint8_t* data, std::size_t size) {
  std::vector<Entry> out;
  std::set<std::string> seen;
  std::string part;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != 0) {
      part += static_cast<char>(data[i]);
      continue;
    }
    bool isFolder = !part.empty() && part[0] == '/';
    std::string name = isFolder ? part.substr(1) : part;
    part.clear();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.size() > 200 || !seen.insert(name).second || out.size() >= 64)
      continue;
    out.push_back({name, isFolder});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = folder();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  std::vector<Entry> made = entries(data, size);
  for (const Entry& e : made) {
    fs::path p = dir / e.name;
    if (e.isFolder)
      fs::create_directory(p);
    else
      std::ofstream(p) << e.name;
  }
  mkmedium::GameDir found = mkmedium::FindGameFiles(dir);
  const auto& files = mkmedium::GameFiles();
  check(found.paths.size() == files.size(), "not one path per game file");
  std::set<std::string> taken;
  std::size_t missing = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& installed = files[i].installed;
    std::string name = found.paths[i].filename().string();
    auto entry =
        std::find_if(made.begin(), made.end(), [&](const Entry& e) { return e.name == name; });
    bool exact =
        std::any_of(made.begin(), made.end(), [&](const Entry& e) { return e.name == installed; });
    std::size_t spellings = std::count_if(made.begin(), made.end(), [&](const Entry& e) {
      return folded(e.name) == folded(installed);
    });
    if (entry == made.end()) {
      check(!exact && spellings != 1, "a game file there was not found");
      ++missing;
      continue;
    }
    check(folded(name) == folded(installed), "a file taken for a game file of another name");
    check(!exact || name == installed, "another spelling taken over the exact name");
    check(taken.insert(name).second, "one entry taken for two game files");
    if (entry->isFolder) ++missing;
  }
  check((missing == 0) == found.problems.empty(), "problems that do not match what is missing");
  std::multiset<std::string> listed(found.unused.begin(), found.unused.end());
  for (const Entry& e : made)
    check(listed.count(e.name) == (taken.count(e.name) ? 0u : 1u),
          "an entry neither taken nor listed unused once");
  check(listed.size() + taken.size() == made.size(), "unused names that are not in the folder");
  return 0;
}
